/*
 * Builds the password form in code and carries the change from typing to the next sign-on. On
 * loading, the API user is made first, then the controls, then their texts and final positions;
 * the last step needs the controls to exist. Editing the new password repaints the strength bar,
 * while Save checks the two entries and sends them with the old password set beforehand by the
 * caller. The answer arrives in one of two callbacks: success signs the library on with the new
 * password and goes to the root screen, failure shows the reason and lets the user try again.
 */
#include "app/signin/ZuChangePasswordViewController.h"

#include "app/ZuMapApiUser.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/signin/ZuSignInSupport.h"
#include "library/MapLibraryManager.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/KemColor.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr CGFloat kFormMargin = 16;
// Below where the bars end.
constexpr CGFloat kFormTop = 20;
constexpr CGFloat kLabelHeight = 21;
// With this height a row comes to 21 + 4 + 36 + 12 = 73 points, so buildForm starts the rows at 0,
// 73 and 146 and the strength bar at 219.
constexpr CGFloat kFieldHeight = 36;
// A caption, its field and the space below.
constexpr CGFloat kRowHeight = kLabelHeight + 4 + kFieldHeight + 12;

using Rule = ZuPasswordStrengthValidator::Rule;
using Strength = ZuPasswordStrengthValidator::Strength;

// The width is that of the parent; the margin comes off on both sides, so 320 gives a label 288
// wide.
std::shared_ptr<UILabel> caption(UIView& form, CGFloat y, CGFloat width) {
  auto label = std::make_shared<UILabel>(CGRect{kFormMargin, y, width - 2 * kFormMargin, kLabelHeight});
  form.addSubview(label);
  return label;
}

// The field hides what is typed. Its tag numbers it from top to bottom, 1 for the current
// password, 2 for the new one and 3 for the confirmation.
std::shared_ptr<UITextField> secureField(UIView& form, CGFloat y, CGFloat width, std::int64_t tag) {
  auto field = std::make_shared<UITextField>(CGRect{kFormMargin, y, width - 2 * kFormMargin, kFieldHeight});
  field->setBorderStyle(UITextBorderStyle::RoundedRect);
  field->inputTraits().secureTextEntry = true;
  field->setTag(tag);
  form.addSubview(field);
  return field;
}

}  // namespace

// The user code and the old password are first read when saving, so setting them after
// construction is early enough. They must be there before Save is tapped: with an empty old
// password save() sends nothing.
std::shared_ptr<ZuChangePasswordViewController> ZuChangePasswordViewController::makePasswordReset(
    const std::string& userCode, const std::string& password) {
  auto change = std::make_shared<ZuChangePasswordViewController>();
  change->setForcedPasswordReset(true);
  change->setUserCode(userCode);
  change->setOldPassword(password);
  return change;
}

// These rules steer the strength indicator alone. save() does not ask the validator, so a password
// that breaks them can still be sent.
ZuChangePasswordViewController::ZuChangePasswordViewController()
    : passwordStrengthValidator_({Rule::length(6, 85), Rule::lowerCase(), Rule::upperCase(), Rule::symbol(),
                                  Rule::digit()}) {}

void ZuChangePasswordViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // shared_from_this() needs a shared_ptr that already owns the object, so this wiring cannot move
  // into the constructor.
  auto self = std::dynamic_pointer_cast<ZuChangePasswordViewController>(shared_from_this());
  mapApiUser_ = ZuSignInSupport::mapApiUserWithDelegateConnection(self, ZuStatic::quorvelConnection());
  buildForm();
  setupView();
}

void ZuChangePasswordViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // Paired with restoreAfter in viewWillDisappear; without that call the bar would stay visible in
  // a flow that hides it.
  navigationBar_.showFor(*this);
}

// The height of the bars is known at layout time, so the form gets its final top here. With a
// guide of 64 it moves to 64 + 20 = 84; its other measures stay as buildForm made them.
void ZuChangePasswordViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  CGRect form = formView_->frame();
  form.origin.y = topLayoutGuideLength() + kFormTop;
  formView_->setFrame(form);
}

void ZuChangePasswordViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  navigationBar_.restoreAfter(*this);
}

// The form: the current password (hidden here), the new one, its
// confirmation and the strength bar with its text.
void ZuChangePasswordViewController::buildForm() {
  const CGFloat width = view()->bounds().size.width;
  // The 40 points after the three rows hold the strength bar and its text: the text starts at 219
  // + 8 = 227 and ends at 248, within the height of 259.
  formView_ = std::make_shared<UIView>(CGRect{0, kFormTop, width, 3 * kRowHeight + 40});
  view()->addSubview(formView_);

  // The current password has a container of its own so that setupView can hide caption and field
  // together. The other controls lie directly in the form, where they can be moved one by one.
  previousPasswordView_ = std::make_shared<UIView>(CGRect{0, 0, width, kRowHeight});
  formView_->addSubview(previousPasswordView_);
  previousPasswordLabel_ = caption(*previousPasswordView_, 0, width);
  previousPasswordTextField_ = secureField(*previousPasswordView_, kLabelHeight + 4, width, 1);

  CGFloat y = kRowHeight;
  nextPasswordLabel_ = caption(*formView_, y, width);
  nextPasswordTextField_ = secureField(*formView_, y + kLabelHeight + 4, width, 2);
  y += kRowHeight;
  nextPasswordRepeatLabel_ = caption(*formView_, y, width);
  nextPasswordRepeatTextField_ = secureField(*formView_, y + kLabelHeight + 4, width, 3);
  y += kRowHeight;
  passwordStrengthView_ = std::make_shared<UIView>(CGRect{kFormMargin, y, width - 2 * kFormMargin, 4});
  formView_->addSubview(passwordStrengthView_);
  passwordStrengthLabel_ = caption(*formView_, y + 8, width);

  auto self = std::dynamic_pointer_cast<ZuChangePasswordViewController>(shared_from_this());
  // As their delegate this screen receives the return key in textFieldShouldReturn.
  for (const auto& field : {previousPasswordTextField_, nextPasswordTextField_, nextPasswordRepeatTextField_}) {
    field->setDelegate(self);
  }
  // The confirmation has no such action: the indicator judges the new password, and a mismatch is
  // reported when saving.
  nextPasswordTextField_->addTargetActionForControlEvents(self, &ZuChangePasswordViewController::passwordValueChanged,
                                                          UIControlEventEditingChanged);
}

void ZuChangePasswordViewController::setupView() {
  setTitle(ZuSignInSupport::text("SettingsChangePassword"));
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  previousPasswordLabel_->setText(ZuSignInSupport::text("SettingsCurrentPassword"));
  nextPasswordLabel_->setText(ZuSignInSupport::text("SettingsNewPassword"));
  nextPasswordRepeatLabel_->setText(ZuSignInSupport::text("SettingsConfirmPassword"));
  for (const auto& field : {previousPasswordTextField_, nextPasswordTextField_, nextPasswordRepeatTextField_}) {
    field->setPlaceholder(ZuSignInSupport::text("Mandatory"));
  }
  // No verdict on a password not typed yet.
  passwordStrengthLabel_->setText("");
  forcedPasswordReset_ = true;
  navigationItem()->setHidesBackButton(true);

  // The current-password row takes no room: the rows below move up.
  previousPasswordView_->setHidden(true);
  CGRect previous = previousPasswordView_->frame();
  // Read before the height is set to 0, or nothing would move. Here it is 73, so the new
  // password's caption goes from 73 to 0, its field from 98 to 25 and the strength bar from 219 to
  // 146.
  const CGFloat removed = previous.size.height;
  previous.size.height = 0;
  previousPasswordView_->setFrame(previous);
  for (const auto& subview : formView_->subviews()) {
    // The collapsed row keeps its place at 0; its siblings close the gap.
    if (subview == previousPasswordView_) continue;
    CGRect frame = subview->frame();
    frame.origin.y -= removed;
    subview->setFrame(frame);
  }

  saveButton_ = std::make_shared<UIBarButtonItem>(ZuSignInSupport::text("DVSave"), UIBarButtonItemStyle::Plain);
  saveButton_->setTargetAction(std::dynamic_pointer_cast<ZuChangePasswordViewController>(shared_from_this()),
                               &ZuChangePasswordViewController::save);
  navigationItem()->setRightBarButtonItem(saveButton_);
}

void ZuChangePasswordViewController::passwordValueChanged() {
  const std::string& password = nextPasswordTextField_->text();
  if (password.empty()) {
    passwordStrengthView_->setBackgroundColor(nullptr);
    passwordStrengthLabel_->setText("");
    return;
  }
  const bool valid = passwordStrengthValidator_.validates(password);
  // Two judgements are combined. "abcdefghijklmnopqrst" has a strong estimate but breaks the rules
  // and is lowered to reasonable; "Ab1!xy" keeps the rules and is raised to strong; "abcde" breaks
  // them with a weak estimate and stays weak.
  Strength shown = ZuPasswordStrengthValidator::strengthOf(password);
  // The rules decide between reasonable and strong; the estimate only below.
  if (shown >= Strength::kStrong && !valid) {
    shown = Strength::kReasonable;
  } else if (valid) {
    shown = Strength::kStrong;
  }
  std::shared_ptr<UIColor> color;
  std::string key;
  // The comparisons rely on the grades being declared in rising order; a grade below weak is shown
  // as weak too.
  if (shown <= Strength::kWeak) {
    color = UIColor::redColor();
    key = "SettingsPasswordWeak";
  } else if (shown == Strength::kReasonable) {
    color = UIColor::colorWithRedGreenBlueAlpha(1, 0.5, 0, 1);
    key = "SettingsPasswordReasonable";
  } else {
    color = UIColor::colorFromHex("00d800");
    key = "SettingsPasswordStrong";
  }
  passwordStrengthView_->setBackgroundColor(color);
  passwordStrengthLabel_->setTextColor(color);
  passwordStrengthLabel_->setText(ZuSignInSupport::text(key));
}

void ZuChangePasswordViewController::save() {
  // The bar's Save ends the typing as the keyboard's return does.
  view()->endEditing(true);
  const std::string& newPassword = nextPasswordTextField_->text();
  const std::string& confirmation = nextPasswordRepeatTextField_->text();
  // The field check comes first so that its alert can name the empty fields whatever the old
  // password is.
  if (!ZuSignInSupport::checkFieldsFilledIn(
          {{"SettingsNewPassword", newPassword}, {"SettingsConfirmPassword", confirmation}}) ||
      oldPassword_.empty()) {
    return;
  }
  if (!validatePasswordWithOldPasswordNewPasswordNewPassword2(oldPassword_, newPassword, confirmation)) return;
  // Disabled before the request goes out, so that a second tap on Save cannot send another one.
  // Both answer callbacks enable it again.
  enableButtons(false);
  mapApiUser_->changeUserPasswordWithUserCodeOldPasswordNewPassword(userCode_, oldPassword_, newPassword);
}

// The comparison is exact, so letter case and spaces count. The old password takes no part in it.
bool ZuChangePasswordViewController::validatePasswordWithOldPasswordNewPasswordNewPassword2(
    const std::string&, const std::string& newPassword, const std::string& newPassword2) {
  if (newPassword != newPassword2) {
    ZuSignInSupport::alert("Error", "ErrorDescriptionNewPasswordsDontMatch");
    return false;
  }
  return true;
}

// The null checks allow a call before setupView has made the Save button.
void ZuChangePasswordViewController::enableButtons(bool enabled) {
  if (cancelButton_) cancelButton_->setEnabled(enabled);
  if (saveButton_) saveButton_->setEnabled(enabled);
}

void ZuChangePasswordViewController::onSuccessWithMessage(const std::string&, const std::shared_ptr<ZuMessage>&) {
  enableButtons(true);
  // The server has taken the new password by now, so the duty to change it ends here, before the
  // sign-on and whatever its outcome.
  ZuUser::setHasToResetPassword(false);
  auto library = ZuSignInSupport::library();
  if (!library) return;
  // A copy, not a reference into the field: the callback needs the text later, when the field may
  // have changed or gone.
  std::string newPassword = nextPasswordTextField_->text();
  // The callback holds the screen weakly, so a pending sign-on does not keep a closed screen
  // alive.
  std::weak_ptr<ZuChangePasswordViewController> weak =
      std::dynamic_pointer_cast<ZuChangePasswordViewController>(shared_from_this());
  library->logonWithAccountUserPasswordOnLogon(userCode_, newPassword,
                                               [weak, newPassword](bool success, bool, const auto&) {
                                                 auto self = weak.lock();
                                                 if (!self || !success) return;
                                                 // The stored password would be stale otherwise.
                                                 ZuUser::setUserPassword(newPassword);
                                                 self->loggedOn();
                                               });
}

// The duty to reset and the typed passwords are left as they are, so the user can correct the
// entry and save again.
void ZuChangePasswordViewController::onFailureWithException(const std::string&, const ZuException& exception) {
  ZuSupportFunctions::showAlertWithTitleAndText(ZuSignInSupport::text("Error"),
                                                ZuSignInSupport::passwordChangeFailureText(exception));
  enableButtons(true);
}

// Return moves on to the next field; when focusNextField finds none, it closes the keyboard and
// acts as Save. The result is false because the key has been dealt with here.
bool ZuChangePasswordViewController::textFieldShouldReturn(UITextField& textField) {
  if (!ZuSignInSupport::focusNextField(textField, *formView_)) {
    textField.resignFirstResponder();
    save();
  }
  return false;
}

// On as after an ordinary sign-in: the organisation the sign-in marked for
// loading is loaded before the menu shows it.
void ZuChangePasswordViewController::loggedOn() { ZuSignInSupport::showRootViewController(); }
