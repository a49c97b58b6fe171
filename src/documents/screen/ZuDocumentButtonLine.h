#pragma once
// ZuDocumentButtonLine: the line a flat button draws: its title on the left
// and, at the right end, its right items (the arrow, and a state icon before
// it), each centred in the line's height and `itemSpacing` apart. The title
// takes the room the right items leave.
//
//   auto line = std::make_shared<ZuDocumentButtonLine>(CGRect{0, 0, 320, 44}, title);
//   line->setRightItems({icon, ZuDocumentButtonLine::arrowView()});
//   line->layoutLine();
//
// Main thread only.

#include <memory>
#include <vector>

#include "platform/uikit/UIView.h"

class UIImageView;
class UILabel;

class ZuDocumentButtonLine : public UIView {
 public:
  // Left and right of the items.
  static constexpr CGFloat kMargin = 8;

  ZuDocumentButtonLine(CGRect frame, std::shared_ptr<UILabel> title);

  // The right arrow of a row that leads on, drawn at half its artwork's size.
  static std::shared_ptr<UIImageView> arrowView();

  const std::shared_ptr<UILabel>& title() const { return title_; }
  const std::vector<std::shared_ptr<UIView>>& rightItems() const { return rightItems_; }
  // The items replace the earlier ones on the line; layoutLine places them.
  void setRightItems(std::vector<std::shared_ptr<UIView>> items);
  CGFloat itemSpacing() const { return itemSpacing_; }
  void setItemSpacing(CGFloat spacing) { itemSpacing_ = spacing; }
  void layoutLine();

 private:
  std::shared_ptr<UILabel> title_;
  std::vector<std::shared_ptr<UIView>> rightItems_;
  CGFloat itemSpacing_ = 4;
};
