#pragma once
// ZuTextView: a multi-line text input with a placeholder and the code of the
// document property it edits. The placeholder shows in a label (tag 999)
// behind the text while the view is empty and fades in 0.25 s as the text
// comes and goes, whether a person types or code sets the text.
//
//   auto answer = std::make_shared<ZuTextView>(CGRect{10, 10, 300, 100});
//   answer->setPropertyCode("Remarks");
//   answer->setPlaceholder("Your remarks");
//   form->addSubview(answer);              // starts following text changes
//
// A view follows the text changes of every text view (a change elsewhere
// makes it check its own text) from the moment it is first added to a view.
// The placeholder label is made at the first layout. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/NSNotification.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"

class ZuTextView : public UITextView {
 public:
  static constexpr std::int64_t kPlaceholderTag = 999;
  static constexpr double kFadeDuration = 0.25;

  explicit ZuTextView(CGRect frame = CGRectZero);
  ~ZuTextView() override;

  const std::string& propertyCode() const { return propertyCode_; }
  void setPropertyCode(std::string code) { propertyCode_ = std::move(code); }
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  const std::shared_ptr<UIColor>& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(std::shared_ptr<UIColor> color);
  // Empty until the first layout with a placeholder.
  const std::shared_ptr<UILabel>& placeHolderLabel() const { return placeHolderLabel_; }

  // With a placeholder: fades the placeholder in while the text is empty
  // and out otherwise.
  void textChanged(const NSNotification& notification);
  // Sets the text and updates the placeholder as typing does.
  void setText(std::string text) override;

  // Makes the placeholder label when there is none and a placeholder to
  // show, gives it the placeholder, and shows it while the text is empty.
  void layoutSubviews() override;

 protected:
  void didMoveToSuperview() override;

 private:
  std::string propertyCode_;
  std::string placeholder_;
  std::shared_ptr<UIColor> placeholderColor_;
  std::shared_ptr<UILabel> placeHolderLabel_;
  bool observing_ = false;
};
