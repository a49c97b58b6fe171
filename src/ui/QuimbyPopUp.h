#pragma once
// QuimbyPopUp: the validation bubble. Laid transparent over the whole view a
// form shows in, it draws a small arrow under the field's error indicator
// and below it a rounded box with the message, its right edge on the
// field's. The next touch anywhere on that view removes it and goes on to
// whatever lies below. The text-view variant puts the arrow near the right
// edge.
//
//   auto bubble = std::make_shared<QuimbyPopUp>();
//   bubble->setStrMsg("Fill in a number");
//   bubble->setPopUpColor(UIColor::redColor());
//   bubble->setShowOnRect(indicatorFrame);     // both in `form` coordinates
//   bubble->setFieldFrame(field->frame());
//   bubble->setBackgroundColor(UIColor::clearColor());
//   form->addSubview(bubble);
//   bubble->setTranslatesAutoresizingMaskIntoConstraints(false);
//   // ... pinned to the four edges of `form`
//
// The arrow, box and message are built at each layout, from the properties
// then. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class QuimbyPopUp : public UIView {
 public:
  static constexpr CGFloat kArrowWidth = 30;
  static constexpr CGFloat kArrowHeight = 13;

  using UIView::UIView;

  bool isTextViewPopup() const { return isTextViewPopup_; }
  void setIsTextViewPopup(bool textView) { isTextViewPopup_ = textView; }
  // Kept for the caller; the bubble does not use it.
  std::int32_t popWidth() const { return popWidth_; }
  void setPopWidth(std::int32_t width) { popWidth_ = width; }
  const std::shared_ptr<UIColor>& popUpColor() const { return popUpColor_; }
  void setPopUpColor(std::shared_ptr<UIColor> color) { popUpColor_ = std::move(color); }
  const std::string& strMsg() const { return strMsg_; }
  void setStrMsg(std::string message) { strMsg_ = std::move(message); }
  // The error indicator's frame and the field's, in the covered view's
  // coordinates.
  CGRect showOnRect() const { return showOnRect_; }
  void setShowOnRect(CGRect rect) { showOnRect_ = rect; }
  CGRect fieldFrame() const { return fieldFrame_; }
  void setFieldFrame(CGRect rect) { fieldFrame_ = rect; }

  // Builds the arrow, the box and the message.
  void layoutSubviews() override;
  // A touch that reaches the bubble removes it and passes on: it answers
  // none, so the views below take the touch.
  std::shared_ptr<UIView> hitTest(CGPoint point) override;

 private:
  bool isTextViewPopup_ = false;
  std::int32_t popWidth_ = 0;
  std::shared_ptr<UIColor> popUpColor_;
  std::string strMsg_;
  CGRect showOnRect_;
  CGRect fieldFrame_;
};
