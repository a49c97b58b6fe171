/*
 * Sets a wrapped label inside a fixed inset and then sizes the view around it, so the height of
 * the caller's frame is ignored.
 */
#include "ui/ZuTableViewFooterView.h"

#include "platform/uikit/UILabel.h"

namespace {

constexpr CGFloat kInset = 30;

}  // namespace

ZuTableViewFooterView::ZuTableViewFooterView(CGRect frame, const std::string& text, NSTextAlignment textAlignment)
    : UIView(frame) {
  const CGFloat labelWidth = frame.width() - 2 * kInset;
  auto label = std::make_shared<UILabel>(CGRect{kInset, kInset, labelWidth, 0});
  label->setText(text);
  label->setFont(UIFont::systemFontOfSize(16));
  label->setTextColor(UIColor::colorWithWhiteAlpha(0.718, 1));
  label->setNumberOfLines(0);
  label->setTextAlignment(textAlignment);
  label->sizeToFit();
  // sizeToFit may narrow the label to its text; centring needs the full width back, 260 for a
  // 320-point frame.
  label->setFrame({kInset, kInset, labelWidth, label->frame().height()});
  addSubview(label);
  setFrame({frame.origin, {frame.width(), label->frame().height() + 2 * kInset}});
}
