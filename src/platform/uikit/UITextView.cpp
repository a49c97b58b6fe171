#include "platform/uikit/UITextView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIWindow.h"

UITextView::UITextView(CGRect frame)
    : UIScrollView(frame), font_(UIFont::systemFontOfSize(12)), textColor_(UIColor::blackColor()) {}

void UITextView::setText(std::string text) { setAttributedText(NSAttributedString(std::move(text))); }

void UITextView::setAttributedText(const NSAttributedString& text) {
  textStorage_->setAttributedString(text);
  selectedRange_ = {textStorage_->length(), 0};
}

NSRange UITextView::selectedRange() const {
  const std::size_t size = textStorage_->length();
  const std::size_t location = std::min(selectedRange_.location, size);
  return {location, std::min(selectedRange_.length, size - location)};
}

void UITextView::setFont(std::shared_ptr<UIFont> font) {
  font_ = font ? std::move(font) : UIFont::systemFontOfSize(12);
}

void UITextView::setEditable(bool editable) {
  editable_ = editable;
  if (!editable) resignFirstResponder();
}

void UITextView::setSelectedRange(NSRange range) {
  selectedRange_ = range;
  selectedRange_ = selectedRange();
  if (auto watcher = delegate()) watcher->textViewDidChangeSelection(*this);
}

void UITextView::setDelegate(std::weak_ptr<UITextViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  UIScrollView::setDelegate(delegate_.lock());
}

bool UITextView::canBecomeFirstResponder() const { return editable_ && window() != nullptr; }

bool UITextView::becomeFirstResponder() {
  if (editing_) return true;
  if (!canBecomeFirstResponder()) return false;
  auto keep = shared_from_this();
  auto watcher = delegate();
  if (watcher && !watcher->textViewShouldBeginEditing(*this)) return false;
  if (!window()->takeFocusFor(keep)) return false;
  editing_ = true;
  if (watcher) watcher->textViewDidBeginEditing(*this);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("UITextViewTextDidBeginEditingNotification",
                                                                            keep);
  return true;
}

bool UITextView::resignFirstResponder() {
  if (!editing_) return true;
  auto keep = shared_from_this();
  auto watcher = delegate();
  if (watcher && !watcher->textViewShouldEndEditing(*this)) return false;
  editing_ = false;
  if (auto w = window()) w->releaseFocusOf(this);
  if (watcher) watcher->textViewDidEndEditing(*this);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("UITextViewTextDidEndEditingNotification",
                                                                            keep);
  return true;
}

void UITextView::replace(NSRange range, const std::string& text) {
  if (!editing_) return;
  auto keep = shared_from_this();
  auto watcher = delegate();
  if (watcher && !watcher->textViewShouldChangeTextInRangeReplacementText(*this, range, text)) return;
  textStorage_->replaceCharactersInRangeWithString(range, text);
  selectedRange_ = {range.location + text.size(), 0};
  if (watcher) watcher->textViewDidChange(*this);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("UITextViewTextDidChangeNotification",
                                                                            keep);
}

void UITextView::insertText(const std::string& text) {
  const std::string typed = ZuUTF8::keyboardText(text, true);
  if (!typed.empty()) replace(selectedRange(), typed);
}

void UITextView::deleteBackward() {
  const NSRange selected = selectedRange();
  if (selected.length > 0) return replace(selected, "");
  if (selected.location == 0) return;
  const std::size_t start = ZuUTF8::previousPosition(text(), selected.location);
  replace({start, selected.location - start}, "");
}

CGSize UITextView::sizeThatFits(CGSize size) const {
  const CGSize fitted = NSString::boundingRectWithSizeFont(text(), {size.width, 0}, *font_).size;
  const CGFloat height = std::max(fitted.height, font_->lineHeight());
  return {size.width, std::ceil(height + textContainerInset_.top + textContainerInset_.bottom)};
}

void UITextView::touchesEnded(UITouch& /*touch*/) { becomeFirstResponder(); }

std::string UITextView::debugAttributes() const {
  return " \"" + text() + "\"" + (editing_ ? " editing" : "") + UIScrollView::debugAttributes();
}
