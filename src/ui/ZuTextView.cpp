/*
 * Keeps a placeholder label in step with the text of its view. The placeholder setters store a
 * value and ask for a layout, and the layout makes the label once and then refreshes its font,
 * colour, text and size. Text changes go another way: typing, through a notification, and setText
 * both end in textChanged, which fades the label in or out.
 */
#include "ui/ZuTextView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "settings/KemColor.h"

ZuTextView::ZuTextView(CGRect frame) : UITextView(frame), placeholderColor_(KemColor::placeholderColor()) {}

ZuTextView::~ZuTextView() { NSNotificationCenter::defaultCenter()->removeObserver(this); }

void ZuTextView::didMoveToSuperview() {
  UITextView::didMoveToSuperview();
  // This runs again whenever the view changes parent, and with no superview when it is removed;
  // the flag keeps it to one registration.
  if (observing_ || !superview()) return;
  observing_ = true;
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(
      std::static_pointer_cast<ZuTextView>(shared_from_this()), &ZuTextView::textChanged,
      "UITextViewTextDidChangeNotification");
}

void ZuTextView::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsLayout();
}

void ZuTextView::setPlaceholderColor(std::shared_ptr<UIColor> color) {
  placeholderColor_ = std::move(color);
  setNeedsLayout();
}

void ZuTextView::textChanged(const NSNotification& /*notification*/) {
  if (placeholder_.empty()) return;
  // The block holds a weak reference, so a running fade does not keep the view alive.
  std::weak_ptr<UIView> weak = weak_from_this();
  UIView::animateWithDurationAnimations(kFadeDuration, [weak] {
    auto self = std::static_pointer_cast<ZuTextView>(weak.lock());
    if (!self) return;
    // Only a subview: the view itself may carry the same tag.
    for (const auto& subview : self->subviews()) {
      if (subview->tag() == kPlaceholderTag) subview->setAlpha(self->text().empty() ? 1 : 0);
    }
  });
}

void ZuTextView::setText(std::string text) {
  UITextView::setText(std::move(text));
  textChanged({});
}

void ZuTextView::layoutSubviews() {
  UITextView::layoutSubviews();
  if (placeholder_.empty()) return;
  if (!placeHolderLabel_) {
    placeHolderLabel_ = std::make_shared<UILabel>(CGRect{4, 8, width() - 4, 0});
    placeHolderLabel_->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    placeHolderLabel_->setNumberOfLines(0);
    placeHolderLabel_->setBackgroundColor(UIColor::clearColor());
    placeHolderLabel_->setAlpha(0);
    placeHolderLabel_->setTag(kPlaceholderTag);
    addSubview(placeHolderLabel_);
  }
  placeHolderLabel_->setFont(font());
  placeHolderLabel_->setTextColor(placeholderColor_);
  placeHolderLabel_->setText(placeholder_);
  placeHolderLabel_->sizeToFit();
  sendSubviewToBack(placeHolderLabel_);
  // Only ever shows the label. Hiding is left to textChanged, and a label made while there is text
  // keeps the alpha of 0 it was given.
  if (text().empty()) placeHolderLabel_->setAlpha(1);
}
