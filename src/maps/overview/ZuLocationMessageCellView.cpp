#include "maps/overview/ZuLocationMessageCellView.h"

#include "maps/ZuLocationMessage.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

namespace {

constexpr CGFloat kCellMargin = 15;
constexpr CGFloat kCellLineHeight = 24;

std::shared_ptr<UILabel> cellLine(CGFloat y, CGFloat width, const char* font, CGFloat grey, const std::string& text) {
  auto label = std::make_shared<UILabel>(CGRect(kCellMargin, y, width - 2 * kCellMargin, kCellLineHeight));
  label->setFont(UIFont::fontWithNameSize(font, 16));
  label->setTextColor(UIColor::colorWithRedGreenBlueAlpha(grey, grey, grey, 1));
  // Each line of the row keeps to one line, shortened at its end.
  label->setNumberOfLines(1);
  label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
  label->setText(text);
  label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return label;
}

}  // namespace

ZuLocationMessageCellView::ZuLocationMessageCellView(CGRect frame,
                                                     const std::shared_ptr<ZuLocationMessage>& locationMessage)
    : UIView(frame) {
  const CGFloat width = frame.size.width;
  title_ = cellLine(15, width, "HelveticaNeue", 0.502, locationMessage ? locationMessage->locationMessageName() : "");
  description_ = cellLine(39, width, "HelveticaNeue-Light", 0.8,
                          locationMessage ? locationMessage->locationMessageDescription() : "");
  addSubview(title_);
  addSubview(description_);
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
}

void ZuLocationMessageCellView::didMoveToSuperview() {
  // The row's lines end inside the cell's content view, which its chevron
  // narrows, not at the table's width the view was made with; from here on
  // they follow that view's width.
  UIView::didMoveToSuperview();
  auto content = superview();
  if (!content) return;
  const CGRect frame = this->frame();
  setFrame({frame.minX(), frame.minY(), content->bounds().width() - frame.minX(), frame.height()});
}
