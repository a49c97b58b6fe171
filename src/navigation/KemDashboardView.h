#pragma once
// KemDashboardView: the list-style dashboard tile of the menus that stack
// their entries in a column: the item's image in grey (tinted when the item
// asks for it) and its title on the default item background, a count badge
// at the right, a light shadow and, optionally, rounded corners, so that a
// column of tiles reads as one rounded group: the first tile rounded at the
// top (1), the middle ones square (0), the last at the bottom (2), a single
// tile all round (3).
//
//   auto tile = KemDashboardView::initWithFrameDashboardItemOnSelected({0, 0, 320, 56}, item, open);
//   tile->setRoundedCorners(1);
//   tile->setUnreadItemCount(5);
//
// The corner shape is applied at every layout pass. Main loop only.

#include <cstdint>
#include <memory>

#include "navigation/KemDashboardTileView.h"

class NSLayoutConstraint;
class UIImageView;
class UILabel;

class KemDashboardView : public KemDashboardTileView {
  struct Passkey {};

 public:
  static constexpr CGFloat kCornerRadius = 3;

  KemDashboardView(Passkey, CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected);
  static std::shared_ptr<KemDashboardView> initWithFrameDashboardItemOnSelected(CGRect frame,
                                                                               std::shared_ptr<KemDashboardItem> item,
                                                                               OnSelected onSelected);
  // No item and no block.
  static std::shared_ptr<KemDashboardView> initWithFrame(CGRect frame);

  // 0 or less collapses the badge container to width 0; above 0 shows one
  // count badge.
  void setUnreadItemCount(std::int64_t count);
  // 0 none, 1 top corners, 2 bottom corners, 3 all; any other value none.
  void setRoundedCorners(std::int32_t roundedCorners);
  std::int32_t roundedCorners() const { return roundedCorners_; }
  // Black at 0.1 opacity straight under the tile, not clipped.
  void setShadow();

  void layoutSubviews() override;

  // The content, filling the tile.
  std::shared_ptr<UIView> mainView() const { return contentButton(); }
  const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UIView>& badgeContainerView() const { return badgeContainerView_; }
  const std::shared_ptr<NSLayoutConstraint>& badgeContainerViewWidthConstraint() const {
    return badgeContainerViewWidthConstraint_;
  }
  // The strip that squares the main view's edge opposite its rounded
  // corners; hidden unless the corners are 1 or 2.
  const std::shared_ptr<UIView>& cornerStripView() const { return cornerStripView_; }

 private:
  void setUp();
  void setupView();

  std::int32_t roundedCorners_ = 0;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIView> badgeContainerView_;
  std::shared_ptr<NSLayoutConstraint> badgeContainerViewWidthConstraint_;
  std::shared_ptr<UIView> cornerStripView_;
};
