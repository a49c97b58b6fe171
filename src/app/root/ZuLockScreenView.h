#pragma once
// ZuLockScreenView: covers the whole window after the app was away too long
// and lets the signed-in user go on only after typing the account's password
// again; a second button logs the account off.
//
//   auto lock = ZuLockScreenView::initWithFrame(window->bounds());
//   window->addSubview(lock);
//   lock->setHidden(false);          // composes its text for the user now
//   lock->passwordTextField()->setText("secret");
//   lock->verifyButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
//
// The password is checked by the library, locally and at once. Main thread
// only.

#include <memory>

#include "platform/uikit/UITextFieldDelegate.h"
#include "platform/uikit/UIView.h"

class UIButton;
class UILabel;
class UITextField;

class ZuLockScreenView : public UIView, public UITextFieldDelegate {
  struct Passkey {};

 public:
  // The view with its content pinned to its four edges, wired and coloured.
  static std::shared_ptr<ZuLockScreenView> initWithFrame(CGRect frame);
  ZuLockScreenView(Passkey, CGRect frame) : UIView(frame) {}

  // Showing composes the description with the library's user code of that
  // moment; either way logging in ends and the field is emptied first.
  void setHidden(bool hidden) override;
  // The verify button reads "LockScreenLoggingIn" and is disabled while YES.
  void setLoggingIn(bool loggingIn);
  // Nothing for an empty field; the right password hides the view, a wrong
  // one leaves the text and enables the button again.
  void onVerify();
  // Logs the account off (the library's log-off event clears the rest) and
  // hides the view.
  void onLogoff();
  bool textFieldShouldReturn(UITextField& textField) override;

  std::shared_ptr<UIView> backgroundView() const { return backgroundView_.lock(); }
  std::shared_ptr<UILabel> descriptionLabel() const { return descriptionLabel_.lock(); }
  std::shared_ptr<UITextField> passwordTextField() const { return passwordTextField_.lock(); }
  std::shared_ptr<UIButton> verifyButton() const { return verifyButton_.lock(); }
  std::shared_ptr<UIButton> logoffButton() const { return logoffButton_.lock(); }

 private:
  void commonInit();

  std::weak_ptr<UIView> backgroundView_;
  std::weak_ptr<UILabel> descriptionLabel_;
  std::weak_ptr<UITextField> passwordTextField_;
  std::weak_ptr<UIButton> verifyButton_;
  std::weak_ptr<UIButton> logoffButton_;
};
