#pragma once
// TextViewValidator: the multi-line text view of the document screen that
// checks its own text with the same checks as TextFieldValidator
// (ZuValidatedInput). Its error mark stands in an indicator area beside
// it: `createRightView`, once the view is in its row, covers the row's
// right-most 50 points; a failure puts an error button there and keeps the
// text clear of it; tapping the button shows the message in a bubble.
//
// The assigned delegate is reached through the view's companion
// (TextViewValidatorSupport), which adds the checks while typing and when
// editing ends. Callbacks set on the view answer "should begin" and hear
// "did end" in place of the delegate.
//
//   auto view = std::make_shared<TextViewValidator>(CGRect{15, 1, 260, 86});
//   view->setDelegate(editor);
//   view->addRegxWithMsg("^.{20,10020}$", "20 characters or more");
//   row->addSubview(view);
//   view->createRightView();
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "documents/components/ZuValidatedInput.h"
#include "ui/ZuTextView.h"

class UIButton;

class TextViewValidator : public ZuTextView, public ZuValidatedInput {
 public:
  static constexpr CGFloat kRightViewWidth = 50;
  static constexpr CGFloat kErrorIconSize = 35;

  explicit TextViewValidator(CGRect frame = CGRectZero);

  // The assigned delegate hears every editing message through the
  // companion; kept weakly, as every delegate is.
  void setDelegate(std::weak_ptr<UITextViewDelegate> delegate);
  // In place of the delegate's answer or message when set.
  void setBkShouldBeginEditingBlock(std::function<bool(UITextView&)> block);
  void setBkDidEndEditingBlock(std::function<void(UITextView&)> block);

  // The indicator area beside the view, in its superview; nothing before
  // the view has one.
  void createRightView();
  const std::shared_ptr<UIView>& rightView() const { return rightView_; }
  const std::shared_ptr<UIButton>& btnError() const { return btnError_; }

  std::string debugAttributes() const override;

 protected:
  UIView& validatedView() override { return *this; }
  std::string validatedText() const override { return text(); }
  void drawErrorMark() override;
  void removeErrorMark() override;
  CGRect errorMarkRectInView(const UIView& host) override;
  bool isTextViewPopup() const override { return true; }

 private:
  class Support;

  std::shared_ptr<UIView> rightView_;
  std::shared_ptr<UIButton> btnError_;
  std::shared_ptr<Support> support_;
};
