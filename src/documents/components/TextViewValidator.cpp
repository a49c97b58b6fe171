/*
 * Gives a multi-line text view its error button and lets it listen to its own editing. An inner
 * companion acts as the delegate UITextView sees; it prefers a callback where one is set, then the
 * assigned delegate, and otherwise answers yes. It also tells the view when the text is about to
 * change and when editing ended. The button lives in a separate area in the superview, so
 * createRightView has to run after the view is added to its row and before a failure is to be
 * shown there.
 */
#include "documents/components/TextViewValidator.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"

// TextViewValidatorSupport: the view's real delegate. It asks or tells the
// assigned delegate (or the callbacks set in its place) and adds the
// view's checks.
class TextViewValidator::Support : public UITextViewDelegate {
 public:
  explicit Support(TextViewValidator& view) : view_(view) {}

  std::weak_ptr<UITextViewDelegate> delegate;
  std::function<bool(UITextView&)> shouldBeginEditingBlock;
  std::function<void(UITextView&)> didEndEditingBlock;

  // The error button's target: the view itself may live on the stack.
  void tapOnError() { view_.tapOnError(); }

  bool textViewShouldBeginEditing(UITextView& textView) override {
    // A set callback decides alone; the delegate isn't asked at all.
    if (shouldBeginEditingBlock) return shouldBeginEditingBlock(textView);
    auto d = delegate.lock();
    return !d || d->textViewShouldBeginEditing(textView);
  }
  void textViewDidBeginEditing(UITextView& textView) override {
    if (auto d = delegate.lock()) d->textViewDidBeginEditing(textView);
  }
  bool textViewShouldEndEditing(UITextView& textView) override {
    auto d = delegate.lock();
    return !d || d->textViewShouldEndEditing(textView);
  }
  void textViewDidEndEditing(UITextView& textView) override {
    if (didEndEditingBlock) {
      didEndEditingBlock(textView);
    } else if (auto d = delegate.lock()) {
      d->textViewDidEndEditing(textView);
    }
    // Runs whichever of the two was told, and after it, so the check sees any change they made to
    // the text.
    view_.editingDidEnd();
  }
  bool textViewShouldChangeTextInRangeReplacementText(UITextView& textView, NSRange range,
                                                      const std::string& text) override {
    // Comes before the delegate's answer, so a refused edit triggers it too.
    view_.textWillChange();
    auto d = delegate.lock();
    return !d || d->textViewShouldChangeTextInRangeReplacementText(textView, range, text);
  }
  void textViewDidChange(UITextView& textView) override {
    if (auto d = delegate.lock()) d->textViewDidChange(textView);
  }

 private:
  TextViewValidator& view_;
};

TextViewValidator::TextViewValidator(CGRect frame)
    : ZuTextView(frame), ZuValidatedInput("TextViewValidator"), support_(std::make_shared<Support>(*this)) {}

void TextViewValidator::setDelegate(std::weak_ptr<UITextViewDelegate> delegate) {
  support_->delegate = std::move(delegate);
  UITextView::setDelegate(support_);
}

void TextViewValidator::setBkShouldBeginEditingBlock(std::function<bool(UITextView&)> block) {
  support_->shouldBeginEditingBlock = std::move(block);
  // Installs the companion here as well, so a callback works on a view that was never given a
  // delegate.
  UITextView::setDelegate(support_);
}

void TextViewValidator::setBkDidEndEditingBlock(std::function<void(UITextView&)> block) {
  support_->didEndEditingBlock = std::move(block);
  UITextView::setDelegate(support_);
}

void TextViewValidator::createRightView() {
  auto parent = superview();
  if (!parent) return;
  // Calling this again replaces the area, for instance after the row has changed size; the frame
  // is measured once and taken from the parent as it is now.
  if (rightView_) rightView_->removeFromSuperview();
  // In a row 320 wide and 88 high the area is 50 wide, starts at x = 270 and fills the full
  // height.
  rightView_ = std::make_shared<UIView>(CGRect{parent->width() - kRightViewWidth, 0, kRightViewWidth, parent->height()});
  parent->addSubview(rightView_);
}

void TextViewValidator::drawErrorMark() {
  // Keeps a repeated failure from leaving two buttons in the area.
  if (btnError_) btnError_->removeFromSuperview();
  const CGFloat areaHeight = rightView_ ? rightView_->height() : height();
  // Centred vertically: an area 88 high puts the button at y = (88 - 35) / 2 = 26.5.
  btnError_ = std::make_shared<UIButton>(CGRect{0, (areaHeight - kErrorIconSize) / 2, kErrorIconSize, kErrorIconSize});
  btnError_->setImageForState(UIImage::imageNamed("IconErrorExclamationMark"), UIControlStateNormal);
  btnError_->setImageEdgeInsets({5, 5, 5, 5});
  btnError_->addTargetActionForControlEvents(support_, &Support::tapOnError, UIControlEventTouchUpInside);
  if (rightView_) rightView_->addSubview(btnError_);
  // The text keeps clear of the button.
  setTextContainerInset({6, 0, 6, kErrorIconSize});
}

void TextViewValidator::removeErrorMark() {
  if (btnError_) btnError_->removeFromSuperview();
  btnError_.reset();
  if (!rightView_) return;
  // A copy, because removing a mark changes the area's own list during the loop. Whatever else was
  // put in the area goes too.
  const auto marks = rightView_->subviews();
  for (const auto& mark : marks) mark->removeFromSuperview();
  setTextContainerInset({6, 0, 6, 0});
}

CGRect TextViewValidator::errorMarkRectInView(const UIView& host) {
  // The button stands in the indicator area, which does not scroll with
  // the text.
  if (btnError_ && rightView_) return rightView_->convertRectToView(btnError_->frame(), &host);
  // Without a button in an area, the view's own top right corner is used.
  return convertRectToView({width() - kErrorIconSize, 0, kErrorIconSize, kErrorIconSize}, &host);
}

std::string TextViewValidator::debugAttributes() const {
  return ZuTextView::debugAttributes() + (strMsg() ? " error=\"" + *strMsg() + "\"" : "");
}
