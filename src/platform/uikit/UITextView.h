#pragma once
// UITextView: a scrollable, multi-line text that may be editable.
//
// Typing goes through insertText() and deleteBackward(), which replace the
// selected range (the insertion point when its length is 0) and leave the
// insertion point after the change. Each accepted change tells the delegate
// (textViewDidChange) and posts "UITextViewTextDidChangeNotification".
// "\n" typed on the keyboard arrives through insertText like any text.
//
// A text view that is not editable but selectable finds the links of its
// data detector types in its text; a person's tap on one asks the delegate
// (textViewShouldInteractWithURLInRange) and, when it agrees, the system
// opens the address (UIApplication::openURL). The links are drawn with the
// link text attributes (colour, underline) over the text's own.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/NSRange.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/NSTextAlignment.h"
#include "platform/uikit/UIDataDetectorTypes.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextInputTraits.h"
#include "platform/uikit/UITextViewDelegate.h"
#include "platform/uikit/ZuDetectedLink.h"

class UITextView : public UIScrollView {
 public:
  explicit UITextView(CGRect frame = CGRectZero);

  const std::string& text() const { return textStorage_->string(); }
  // Sets the text without asking the delegate; the insertion point goes to
  // the end.
  virtual void setText(std::string text);
  // The text with its attributes (a copy); setting it is as setText.
  NSAttributedString attributedText() const { return *textStorage_; }
  void setAttributedText(const NSAttributedString& text);
  // The text itself, changed in place without asking the delegate; the view
  // shows every change and keeps the selection within the text.
  const std::shared_ptr<NSMutableAttributedString>& textStorage() const { return textStorage_; }
  const std::shared_ptr<UIFont>& font() const { return font_; }
  void setFont(std::shared_ptr<UIFont> font);
  const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
  void setTextColor(std::shared_ptr<UIColor> color) { textColor_ = std::move(color); }
  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }
  bool isEditable() const { return editable_; }
  void setEditable(bool editable);
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool selectable) { selectable_ = selectable; }
  UIEdgeInsets textContainerInset() const { return textContainerInset_; }
  void setTextContainerInset(UIEdgeInsets insets) { textContainerInset_ = insets; }
  UITextInputTraits& inputTraits() { return traits_; }
  UIDataDetectorTypes dataDetectorTypes() const { return dataDetectorTypes_; }
  void setDataDetectorTypes(UIDataDetectorTypes types) { dataDetectorTypes_ = types; }

  // The colour and underline of the links; what is not set follows the text.
  const NSAttributes& linkTextAttributes() const { return linkTextAttributes_; }
  void setLinkTextAttributes(NSAttributes attributes) { linkTextAttributes_ = std::move(attributes); }

  // The links a tap opens now, in text order: none while editable or not
  // selectable.
  std::vector<ZuDetectedLink> links() const;
  // A piece of a shown line, cut where a link starts or ends: its text, its
  // top left in the view's coordinates, and whether it belongs to a link.
  struct ShownRun {
    std::string text;
    CGPoint origin;
    bool link;

    bool operator==(const ShownRun&) const = default;
  };
  // The shown lines as they are drawn, in text order.
  std::vector<ShownRun> shownRuns() const;
  // The byte of the character drawn at the point (in the view's
  // coordinates), or none beside the lines.
  std::optional<std::size_t> characterIndexAtPoint(CGPoint point) const;
  // Where the range's first line part is drawn, in the view's coordinates;
  // zero when it is not drawn.
  CGRect firstRectForRange(NSRange range) const;

  // Bytes of the UTF-8 text; kept within the text.
  NSRange selectedRange() const;
  void setSelectedRange(NSRange range);

  std::shared_ptr<UITextViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<UITextViewDelegate> delegate);

  // Keyboard focus: only when editable, in a window, and the delegate agrees.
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

  // The text fitted to the given width, plus the container insets.
  CGSize sizeThatFits(CGSize size) const override;
  // A tap starts editing, or in a text that cannot be edited opens the
  // link under it.
  void touchesEnded(UITouch& touch) override;
  std::string debugAttributes() const override;

 private:
  void replace(NSRange range, const std::string& text);
  void interactWithLinkAtIndex(std::size_t index);
  struct ShownLine {
    std::size_t start;  // the byte where the line starts in the text
    std::string text;
  };
  std::vector<ShownLine> shownLines() const;

  std::shared_ptr<NSMutableAttributedString> textStorage_ = std::make_shared<NSMutableAttributedString>();
  std::shared_ptr<UIFont> font_;
  std::shared_ptr<UIColor> textColor_;
  NSTextAlignment textAlignment_ = NSTextAlignment::Natural;
  bool editable_ = true;
  bool selectable_ = true;
  UIEdgeInsets textContainerInset_{8, 0, 8, 0};
  UITextInputTraits traits_;
  UIDataDetectorTypes dataDetectorTypes_ = UIDataDetectorTypeNone;
  NSAttributes linkTextAttributes_;
  NSRange selectedRange_;
  std::weak_ptr<UITextViewDelegate> delegate_;
  bool editing_ = false;
  std::shared_ptr<UIView> inputAccessoryView_;
};
