/*
 * Puts a password prompt over the app and hides it again once the map library confirms the
 * password or the user logs off. setHidden is the common reset: in both directions it restores the
 * verify button and empties the field. The button and the keyboard's return key both end up in
 * onVerify. The subviews exist only after commonInit, so the methods that use them check for null
 * first.
 */
#include "app/root/ZuLockScreenView.h"

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "app/ZuLokari.h"
#include "app/root/ZuAppDelegate.h"
#include "ui/ZuDropdownNotification.h"
#include "library/MapLibraryManager.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

std::shared_ptr<MapLibraryManager> lockedLibrary() {
  auto root = ZuStatic::lokari();
  return root ? root->getMapLibraryManager() : nullptr;
}

// Continues after the inserted value, so a value that itself contains the placeholder is not
// expanded again and the loop ends. With "Hi {UserCode}" and "ab", the match at 3 is replaced and
// the search resumes at 5. The placeholder must not be empty.
std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

}  // namespace

std::shared_ptr<ZuLockScreenView> ZuLockScreenView::initWithFrame(CGRect frame) {
  auto view = std::make_shared<ZuLockScreenView>(Passkey{}, frame);
  // Runs after make_shared because commonInit calls shared_from_this, which needs an owning
  // pointer and would fail inside the constructor.
  view->commonInit();
  return view;
}

void ZuLockScreenView::commonInit() {
  auto self = std::static_pointer_cast<ZuLockScreenView>(shared_from_this());
  // Read once: the controls get fixed frames from it, so a width of 320 gives controls 280 wide
  // with margins of 20. Only the background is tied to the view's edges by constraints.
  const CGFloat width = bounds().size.width;
  auto content = std::make_shared<UIView>(bounds());
  content->setBackgroundColor(KemColor::appBackgroundColor());
  // Without this the background's initial frame would become constraints of its own and conflict
  // with the four below.
  content->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(content);
  NSLayoutConstraint::activateConstraints({
      NSLayoutConstraint::constraintWithItem(content, NSLayoutAttribute::Left, this, NSLayoutAttribute::Left),
      NSLayoutConstraint::constraintWithItem(content, NSLayoutAttribute::Right, this, NSLayoutAttribute::Right),
      NSLayoutConstraint::constraintWithItem(content, NSLayoutAttribute::Top, this, NSLayoutAttribute::Top),
      NSLayoutConstraint::constraintWithItem(content, NSLayoutAttribute::Bottom, this, NSLayoutAttribute::Bottom),
  });

  auto description = std::make_shared<UILabel>(CGRect{20, 120, width - 40, 60});
  description->setNumberOfLines(0);
  description->setTextColor(KemColor::appForegroundColor());
  content->addSubview(description);

  auto password = std::make_shared<UITextField>(CGRect{20, 200, width - 40, 40});
  password->setPlaceholder(ZuVapraSettings::localizedString("LoginPassword"));
  password->inputTraits().secureTextEntry = true;
  // Makes the return key arrive in textFieldShouldReturn.
  password->setDelegate(self);
  content->addSubview(password);

  auto verify = UIButton::buttonWithType(UIButtonType::Custom);
  verify->setFrame({20, 260, width - 40, 44});
  verify->setBackgroundColor(KemColor::appForegroundColor());
  verify->setTitleColorForState(KemColor::appBackgroundColor(), UIControlStateNormal);
  verify->addTargetActionForControlEvents(self, &ZuLockScreenView::onVerify, UIControlEventTouchUpInside);
  content->addSubview(verify);

  auto logoff = UIButton::buttonWithType(UIButtonType::Custom);
  logoff->setFrame({20, 320, width - 40, 44});
  logoff->setTitleForState(ZuVapraSettings::localizedString("LockScreenNotYourAccount"), UIControlStateNormal);
  logoff->setTitleColorForState(KemColor::appForegroundColor(), UIControlStateNormal);
  logoff->addTargetActionForControlEvents(self, &ZuLockScreenView::onLogoff, UIControlEventTouchUpInside);
  content->addSubview(logoff);

  backgroundView_ = content;
  descriptionLabel_ = description;
  passwordTextField_ = password;
  verifyButton_ = verify;
  logoffButton_ = logoff;
  // Gives the verify button its first title. It must follow the assignments, since it returns
  // early while the button is unset.
  setLoggingIn(false);
}

void ZuLockScreenView::setHidden(bool hidden) {
  setLoggingIn(false);
  if (auto field = passwordTextField()) field->setText("");
  if (!hidden) {
    // The user code is looked up at each showing, so a change of account shows. Without a library
    // the placeholder becomes empty text.
    auto lib = lockedLibrary();
    auto userCode = lib ? lib->userCode().value_or("") : std::string();
    if (auto label = descriptionLabel()) {
      label->setText(replaced(ZuVapraSettings::localizedString("LockScreenDescription"), "{UserCode}", userCode));
    }
  }
  UIView::setHidden(hidden);
}

void ZuLockScreenView::setLoggingIn(bool loggingIn) {
  auto button = verifyButton();
  if (!button) return;
  button->setTitleForState(ZuVapraSettings::localizedString(loggingIn ? "LockScreenLoggingIn" : "LockScreenVerify"),
                           UIControlStateNormal);
  button->setEnabled(!loggingIn);
}

void ZuLockScreenView::onVerify() {
  endEditing(true);
  auto field = passwordTextField();
  // An empty field ends here, before the button changes and without an error message.
  if (!field || field->text().empty()) return;
  setLoggingIn(true);
  auto lib = lockedLibrary();
  if (lib && lib->isVerifiedPassword(field->text())) {
    // Also resets the button and clears the password, so success needs no further clean-up.
    setHidden(true);
    return;
  }
  // Reached for a wrong password and also when there is no library to ask. The screen stays up and
  // the field keeps its text.
  ZuDropdownNotification::showDescriptionNotificationWithDescription(
      ZuVapraSettings::localizedString("ErrorDescriptionOldPasswordWrong"));
  setLoggingIn(false);
}

void ZuLockScreenView::onLogoff() {
  ZuAppDelegate::logoff();
  // Also discards a password that was typed but not verified.
  setHidden(true);
}

bool ZuLockScreenView::textFieldShouldReturn(UITextField& textField) {
  textField.resignFirstResponder();
  onVerify();
  return true;
}
