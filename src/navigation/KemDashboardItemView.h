#pragma once
// KemDashboardItemView: the button-style dashboard tile of the menus that lay
// their entries out side by side: the item's image over its title, both in
// the menu-button foreground colour (the image always tinted) on the
// menu-button background, and a count badge at the top right.
//
//   auto tile = KemDashboardItemView::initWithFrameDashboardItemOnSelected({0, 0, 100, 100}, item, open);
//   tile->updateBadgeWithUnreadCount(3);   // from any thread; shows on the main loop
//
// No shadow and no corner shaping. Main loop only, but for the badge.

#include <cstdint>
#include <memory>

#include "navigation/KemDashboardTileView.h"

class UIImageView;
class UILabel;

class KemDashboardItemView : public KemDashboardTileView {
 protected:
  struct Passkey {};

 public:
  KemDashboardItemView(Passkey, CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected);
  static std::shared_ptr<KemDashboardItemView> initWithFrameDashboardItemOnSelected(
      CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected);
  // No item and no block.
  static std::shared_ptr<KemDashboardItemView> initWithFrame(CGRect frame);

  // Run at the end of the set-up, for the tiles that count unread items;
  // nothing here.
  virtual void updateUnreadCount() {}
  // Queued to the main loop: shows the badge background, with one count
  // badge above 0 and empty otherwise.
  void updateBadgeWithUnreadCount(std::int32_t count);

  const std::shared_ptr<UIView>& dashboardItemBackgroundView() const { return dashboardItemBackgroundView_; }
  const std::shared_ptr<UIImageView>& dashboardItemImageView() const { return dashboardItemImageView_; }
  const std::shared_ptr<UILabel>& dashboardItemTitleLabel() const { return dashboardItemTitleLabel_; }
  const std::shared_ptr<UIView>& dashboardItemBadgeBackgroundView() const { return dashboardItemBadgeBackgroundView_; }
  const std::shared_ptr<UIButton>& dashboardItemButton() const { return contentButton(); }

 protected:
  // Builds the tile's views once it is shared.
  void setUp();
  // The card's colour, and the title's and the image's.
  virtual std::shared_ptr<UIColor> cardColor() const;
  virtual std::shared_ptr<UIColor> foregroundColor() const;
  // The image's tint; the title's colour here.
  virtual std::shared_ptr<UIColor> iconColor() const { return foregroundColor(); }

 private:
  void setupView();
  void showBadge(std::int32_t count);

  std::shared_ptr<UIView> dashboardItemBackgroundView_;
  std::shared_ptr<UIImageView> dashboardItemImageView_;
  std::shared_ptr<UILabel> dashboardItemTitleLabel_;
  std::shared_ptr<UIView> dashboardItemBadgeBackgroundView_;
};
