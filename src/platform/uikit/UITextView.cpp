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

void UITextView::setText(std::string text) {
  text_ = std::move(text);
  selectedRange_ = {text_.size(), 0};
}

void UITextView::setFont(std::shared_ptr<UIFont> font) {
  font_ = font ? std::move(font) : UIFont::systemFontOfSize(12);
}

void UITextView::setEditable(bool editable) {
  editable_ = editable;
  if (!editable) resignFirstResponder();
}

void UITextView::setSelectedRange(NSRange range) {
  const std::size_t location = std::min(range.location, text_.size());
  selectedRange_ = {location, std::min(range.length, text_.size() - location)};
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
  text_.replace(range.location, range.length, text);
  selectedRange_ = {range.location + text.size(), 0};
  if (watcher) watcher->textViewDidChange(*this);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("UITextViewTextDidChangeNotification",
                                                                            keep);
}

void UITextView::insertText(const std::string& text) { replace(selectedRange_, text); }

void UITextView::deleteBackward() {
  if (selectedRange_.length > 0) return replace(selectedRange_, "");
  if (selectedRange_.location == 0) return;
  const std::size_t start = ZuUTF8::previousPosition(text_, selectedRange_.location);
  replace({start, selectedRange_.location - start}, "");
}

CGSize UITextView::sizeThatFits(CGSize size) const {
  const CGSize text = NSString::boundingRectWithSizeFont(text_, {size.width, 0}, *font_).size;
  const CGFloat height = std::max(text.height, font_->lineHeight());
  return {size.width, std::ceil(height + textContainerInset_.top + textContainerInset_.bottom)};
}

void UITextView::touchesEnded(UITouch& /*touch*/) { becomeFirstResponder(); }

std::string UITextView::debugAttributes() const {
  return " \"" + text_ + "\"" + (editing_ ? " editing" : "") + UIScrollView::debugAttributes();
}
