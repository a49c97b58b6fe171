#pragma once
// ZuLoadFailureView: what a screen that loads before anything else shows
// when its load failed: a centred text saying what went wrong and what
// happens next, over a button to try again, under a band of the edition's
// navigation bar colour behind the status bar. It covers its frame; the
// screen adds the button's action and sets the text for each failure.
//
//   auto failure = std::make_shared<ZuLoadFailureView>(view()->bounds());
//   failure->retryButton()->addTargetActionForControlEvents(self, &Screen::tryAgain, UIControlEventTouchUpInside);
//   view()->addSubview(failure);
//   failure->setMessage("The organisation could not be reached.");

#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

class ZuLoadFailureView : public UIView {
 public:
  // The button's title is the localised "Retry".
  explicit ZuLoadFailureView(CGRect frame);

  // Replaces the text and lays text and button out again.
  void setMessage(const std::string& message);

  const std::shared_ptr<UILabel>& messageLabel() const { return message_; }
  const std::shared_ptr<UIButton>& retryButton() const { return retry_; }

 private:
  std::shared_ptr<UILabel> message_;
  std::shared_ptr<UIButton> retry_;
};
