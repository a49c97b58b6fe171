/*
 * Implements the editing life of a one-line text field: taking and giving up focus, changing the
 * text by keyboard and drawing it masked. A tap asks for focus, and once editing, typed and
 * deleted text both pass through replace, where the delegate may refuse the change. Each accepted
 * step is reported in the same order: delegate method if there is one, then control event, then
 * notification.
 */
#include "platform/uikit/UITextField.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIWindow.h"

UITextField::UITextField(CGRect frame)
    : UIControl(frame), font_(UIFont::systemFontOfSize(17)), textColor_(UIColor::blackColor()) {}

void UITextField::setText(std::string text) { text_ = std::move(text); }

void UITextField::setFont(std::shared_ptr<UIFont> font) {
  // A null font restores the 17-point system font, so font_ is not left empty.
  font_ = font ? std::move(font) : UIFont::systemFontOfSize(17);
}

CGRect UITextField::textRectForBounds(CGRect bounds) const {
  constexpr CGFloat kBorderInset = 7;
  return borderStyle_ == UITextBorderStyle::None ? bounds : CGRectInset(bounds, kBorderInset, 0);
}

bool UITextField::canBecomeFirstResponder() const { return isEnabled() && window() != nullptr; }

bool UITextField::becomeFirstResponder() {
  if (editing_) return true;
  if (!canBecomeFirstResponder()) return false;
  // Callbacks below may drop the last outside reference to the field; this one keeps it alive
  // until the method returns.
  auto keep = shared_from_this();
  auto watcher = delegate();
  if (watcher && !watcher->textFieldShouldBeginEditing(*this)) return false;
  // The window may still refuse. editing_ is set only after it agrees, so a refusal leaves the
  // field unchanged and sends nothing.
  if (!window()->takeFocusFor(keep)) return false;
  editing_ = true;
  if (watcher) watcher->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(UIControlEventEditingDidBegin);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(
      "UITextFieldTextDidBeginEditingNotification", keep);
  return true;
}

bool UITextField::resignFirstResponder() {
  if (!editing_) return true;
  auto keep = shared_from_this();
  auto watcher = delegate();
  if (watcher && !watcher->textFieldShouldEndEditing(*this)) return false;
  // Cleared before the window and the delegate are told, so a nested call to resign returns at
  // once instead of reporting the end twice.
  editing_ = false;
  if (auto w = window()) w->releaseFocusOf(this);
  if (watcher) watcher->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(UIControlEventEditingDidEnd);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("UITextFieldTextDidEndEditingNotification",
                                                                            keep);
  return true;
}

// The range counts bytes of UTF-8, not characters.
void UITextField::replace(NSRange range, const std::string& string) {
  if (!editing_) return;
  auto keep = shared_from_this();
  if (auto watcher = delegate();
      watcher && !watcher->textFieldShouldChangeCharactersInRangeReplacementString(*this, range, string)) {
    return;
  }
  text_.replace(range.location, range.length, string);
  sendActionsForControlEvents(UIControlEventEditingChanged);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("UITextFieldTextDidChangeNotification",
                                                                            keep);
}

void UITextField::insertText(const std::string& text) {
  const std::string typed = ZuUTF8::keyboardText(text, false);
  if (!typed.empty()) replace({text_.size(), 0}, typed);
}

void UITextField::deleteBackward() {
  if (text_.empty()) return;
  // Steps back over a whole character: for a final "é", two bytes long, the range covers both, so
  // no half character remains. The check for editing is left to replace.
  const std::size_t start = ZuUTF8::previousPosition(text_, text_.size());
  replace({start, text_.size() - start}, "");
}

void UITextField::returnKeyPressed() {
  if (!editing_ || (traits_.enablesReturnKeyAutomatically && text_.empty())) return;
  auto keep = shared_from_this();
  auto watcher = delegate();
  // The keyboard offers the line break as a change first, as the phone does;
  // a one-line field never takes it.
  if (watcher && !watcher->textFieldShouldChangeCharactersInRangeReplacementString(*this, {text_.size(), 0}, "\n")) {
    return;
  }
  // Without a delegate the key goes straight to the event. The key itself does not clear editing_.
  if (watcher && !watcher->textFieldShouldReturn(*this)) return;
  sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
}

void UITextField::touchesEnded(UITouch& touch) {
  UIControl::touchesEnded(touch);
  becomeFirstResponder();
}

std::string UITextField::debugAttributes() const {
  std::string out = text_.empty() && placeholder_ ? " [" + *placeholder_ + "]" : " \"" + text_ + "\"";
  if (editing_) out += " editing";
  return out + UIControl::debugAttributes();
}

std::string UITextField::shownText() const {
  if (!traits_.secureTextEntry) return text_;
  std::string bullets;
  for (char c : text_) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) gives one
    // bullet, not two.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) bullets += "\u2022";
  }
  return bullets;
}
