#pragma once
// KemDashboardTileView: what the two dashboard tiles share (KemDashboardView,
// KemDashboardItemView): the item, its title and bundle image taken once at
// creation, the selection block, and the tile's content: one button filling
// the tile, pinned to its edges, whose tap calls onSelect.
//
//   auto tile = KemDashboardView::initWithFrameDashboardItemOnSelected(frame, item, [](const auto& item) { ... });
//   ZuUIDriver::tap(tile->contentButton());   // the block gets the item
//
// Main loop only.

#include <functional>
#include <memory>
#include <string>

#include "navigation/KemDashboardItem.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

class KemDashboardTileView : public UIView {
 public:
  using OnSelected = std::function<void(const std::shared_ptr<KemDashboardItem>&)>;

  const std::shared_ptr<KemDashboardItem>& dashboardItem() const { return dashboardItem_; }
  const std::string& title() const { return title_; }
  const std::shared_ptr<UIImage>& image() const { return image_; }
  void setOnSelected(OnSelected onSelected) { onSelected_ = std::move(onSelected); }

  // Calls the selection block with the item; nothing without a block.
  void onSelect();

  // The tile's content, filling it.
  const std::shared_ptr<UIButton>& contentButton() const { return contentButton_; }

 protected:
  // Without an item, no title and no image.
  KemDashboardTileView(CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected);
  // Adds the content button pinned to the tile's edges and lets its tap
  // select; the tile must be shared by then.
  void addContentButton();
  // A view inside the content that leaves its touches to the button.
  static void addToContent(UIView& parent, const std::shared_ptr<UIView>& view);
  // "view.attribute = to.toAttribute + constant", and a fixed width or height.
  static std::shared_ptr<NSLayoutConstraint> pin(const std::shared_ptr<UIView>& view, NSLayoutAttribute attribute,
                                                 UIView* to, NSLayoutAttribute toAttribute, CGFloat constant = 0);
  static std::shared_ptr<NSLayoutConstraint> fixed(const std::shared_ptr<UIView>& view, NSLayoutAttribute attribute,
                                                   CGFloat constant);

 private:
  std::shared_ptr<KemDashboardItem> dashboardItem_;
  std::string title_;
  std::shared_ptr<UIImage> image_;
  OnSelected onSelected_;
  std::shared_ptr<UIButton> contentButton_;
};
