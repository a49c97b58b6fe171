#pragma once
// ZuDocumentTextInputUnit: the editor of a text input (kind 6): a
// multi-line text view in a row 88 points high, whose text scrolls inside
// it, checked against the settings' character counts ("TextType") and,
// when mandatory, for emptiness. It shows the answer's text, or the default
// value without an answer;
// a user-defaults value overrides both. Ending the edit stores the whole
// text, then the screen may close after a save, runs its rules and the
// input's refresh rule.
//
//   auto editor = ZuDocumentTextInputUnit::addInputTextToViewElementProperty(element, property, *screen, 320);
//   ZuUIDriver::typeText(editor->textView(), "Remarks");
//
// Main thread only.

#include "documents/screen/ZuDocumentInputUnit.h"
#include "platform/uikit/UITextViewDelegate.h"

class TextViewValidator;

class ZuDocumentTextInputUnit : public ZuDocumentInputUnit, public UITextViewDelegate {
 public:
  static std::shared_ptr<ZuDocumentTextInputUnit> addInputTextToViewElementProperty(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width);

  // Use addInputTextToViewElementProperty, which also makes the unit the
  // text view's delegate.
  ZuDocumentTextInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                          const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                          CGFloat width);

  std::shared_ptr<UIView> control() const override;
  const std::shared_ptr<TextViewValidator>& textView() const { return textView_; }

  bool textViewShouldBeginEditing(UITextView& textView) override;
  void textViewDidEndEditing(UITextView& textView) override;

 private:
  std::shared_ptr<TextViewValidator> textView_;
};
