#pragma once
// UITextField: a one-line editable text.
//
// Typing goes through the keyboard entry points that the UI driver uses:
// insertText() for each typed character (the delegate may refuse it),
// deleteBackward() and returnKeyPressed(). Each accepted change sends
// EditingChanged and posts "UITextFieldTextDidChangeNotification"; editing
// starts with becomeFirstResponder() (EditingDidBegin) and ends with
// resignFirstResponder() (EditingDidEnd). The insertion point is always at
// the end of the text.
//
//   field->setDelegate(screen);
//   ZuUIDriver::typeText(field, "hello");

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/NSTextAlignment.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "platform/uikit/UITextInputTraits.h"

enum class UITextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class UITextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

class UITextField : public UIControl {
 public:
  explicit UITextField(CGRect frame = CGRectZero);

  const std::string& text() const { return text_; }
  // The text as the screen shows it: a bullet for each character of a
  // secure entry.
  std::string shownText() const;
  // Sets the text without asking the delegate or sending events.
  void setText(std::string text);
  const std::optional<std::string>& placeholder() const { return placeholder_; }
  void setPlaceholder(std::optional<std::string> placeholder) { placeholder_ = std::move(placeholder); }

  const std::shared_ptr<UIFont>& font() const { return font_; }
  void setFont(std::shared_ptr<UIFont> font);
  const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
  void setTextColor(std::shared_ptr<UIColor> color) { textColor_ = std::move(color); }
  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }
  UITextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(UITextBorderStyle style) { borderStyle_ = style; }
  UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(UITextFieldViewMode mode) { clearButtonMode_ = mode; }
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSizeToFitWidth_ = adjusts; }
  UITextInputTraits& inputTraits() { return traits_; }
  const UITextInputTraits& inputTraits() const { return traits_; }

  std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UITextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  bool isEditing() const { return editing_; }

  // Where the text goes within the bounds, while shown and while edited:
  // 7 points in from the sides with a border, the bounds without.
  virtual CGRect textRectForBounds(CGRect bounds) const;
  virtual CGRect editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }

  // Keyboard focus: only in a window, when enabled and the delegate agrees.
  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override { return editing_; }
  std::shared_ptr<UIView> inputAccessoryView() const override { return inputAccessoryView_; }
  // Takes effect the next time the input takes the focus.
  void setInputAccessoryView(std::shared_ptr<UIView> view) { inputAccessoryView_ = std::move(view); }

  // Keyboard entry points; nothing unless editing.
  void insertText(const std::string& text);
  void deleteBackward();
  // The return key: offers "\n" as a change at the end (never inserted),
  // then asks the delegate to return and sends EditingDidEndOnExit; a
  // delegate that refuses either stops it. A key enabled only with text
  // does nothing on an empty field.
  void returnKeyPressed();

  // A tap starts editing.
  void touchesEnded(UITouch& touch) override;
  // The text in quotes (the placeholder in brackets while empty).
  std::string debugAttributes() const override;

 private:
  void replace(NSRange range, const std::string& string);

  std::string text_;
  std::optional<std::string> placeholder_;
  std::shared_ptr<UIFont> font_;
  std::shared_ptr<UIColor> textColor_;
  NSTextAlignment textAlignment_ = NSTextAlignment::Natural;
  UITextBorderStyle borderStyle_ = UITextBorderStyle::None;
  UITextFieldViewMode clearButtonMode_ = UITextFieldViewMode::Never;
  bool adjustsFontSizeToFitWidth_ = false;
  UITextInputTraits traits_;
  std::weak_ptr<UITextFieldDelegate> delegate_;
  bool editing_ = false;
  std::shared_ptr<UIView> inputAccessoryView_;
};
