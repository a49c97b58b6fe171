/*
 * Draws a row with a title at the left and a run of small views at the right end. Setting the
 * right items or their spacing moves nothing by itself: layoutLine must run afterwards, and again
 * after a change of size.
 */
#include "documents/screen/ZuDocumentButtonLine.h"

#include <algorithm>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

constexpr CGFloat kArrowSize = 12;

}  // namespace

ZuDocumentButtonLine::ZuDocumentButtonLine(CGRect frame, std::shared_ptr<UILabel> title)
    : UIView(frame), title_(std::move(title)) {
  title_->setFrame({kMargin, 0, frame.size.width - 2 * kMargin, frame.size.height});
  addSubview(title_);
}

std::shared_ptr<UIImageView> ZuDocumentButtonLine::arrowView() {
  auto arrow = std::make_shared<UIImageView>(CGRect{0, 0, kArrowSize, kArrowSize});
  arrow->setImageNamed("IconArrowRight");
  return arrow;
}

void ZuDocumentButtonLine::setRightItems(std::vector<std::shared_ptr<UIView>> items) {
  for (const auto& item : rightItems_) item->removeFromSuperview();
  rightItems_ = std::move(items);
  for (const auto& item : rightItems_) addSubview(item);
}

// Places the items from the last to the first, moving left from the margin. On a 320 wide line a
// lone 12 wide arrow lands at 300, x ends at 296, and the title, which starts at 8, becomes 288
// wide.
void ZuDocumentButtonLine::layoutLine() {
  CGFloat x = width() - kMargin;
  for (auto item = rightItems_.rbegin(); item != rightItems_.rend(); ++item) {
    x -= (*item)->width();
    (*item)->setOrigin({x, (height() - (*item)->height()) / 2});
    x -= itemSpacing_;
  }
  if (rightItems_.empty()) x = width() - kMargin;
  title_->setWidth(std::max<CGFloat>(0, x - title_->originX()));
}
