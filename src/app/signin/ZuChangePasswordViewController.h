#pragma once
// ZuChangePasswordViewController: the forced password change. The user must
// choose a new password before going on: the screen shows only the new
// password and its confirmation, with a live strength indicator, and has no
// way back. Once the server has taken the new password, the library signs on
// with it and the app starts again from the storyboard's root screen, as after
// an ordinary sign-in, so that the organisation is loaded before its menu.
//
//   auto change = std::make_shared<ZuChangePasswordViewController>();
//   change->setUserCode(ZuUser::getUserCode().value_or(""));
//   change->setOldPassword(ZuUser::getUserPassword().value_or(""));
//   change->setForcedPasswordReset(true);
//   navigation->pushViewControllerAnimated(change, true);
//
// Main loop only.

#include <memory>
#include <string>

#include "app/ZuMapApiDelegate.h"
#include "app/ZuPasswordStrengthValidator.h"
#include "app/signin/ZuShownNavigationBar.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/ZuViewController.h"

class ZuMapApiUser;

class ZuChangePasswordViewController : public ZuViewController,
                                       public ZuMapApiDelegate,
                                       public UITextFieldDelegate {
 public:
  ZuChangePasswordViewController();

  // This screen, forced, for the user code and its temporary password, as a
  // password-reset link opens it.
  static std::shared_ptr<ZuChangePasswordViewController> makePasswordReset(const std::string& userCode,
                                                                           const std::string& password);

  bool forcedPasswordReset() const { return forcedPasswordReset_; }
  void setForcedPasswordReset(bool forced) { forcedPasswordReset_ = forced; }
  const std::string& userCode() const { return userCode_; }
  void setUserCode(std::string userCode) { userCode_ = std::move(userCode); }
  const std::string& oldPassword() const { return oldPassword_; }
  void setOldPassword(std::string oldPassword) { oldPassword_ = std::move(oldPassword); }

  void viewDidLoad() override;
  // The bar holds the title and Save also where the flow hides it.
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Actions.
  void save();
  void passwordValueChanged();
  bool textFieldShouldReturn(UITextField& textField) override;

  void onSuccessWithMessage(const std::string& transactionId, const std::shared_ptr<ZuMessage>& message) override;
  void onFailureWithException(const std::string& transactionId, const ZuException& exception) override;

  // The controls, for the layout and for tests.
  const std::shared_ptr<UIView>& previousPasswordView() const { return previousPasswordView_; }
  const std::shared_ptr<UITextField>& nextPasswordTextField() const { return nextPasswordTextField_; }
  const std::shared_ptr<UITextField>& nextPasswordRepeatTextField() const { return nextPasswordRepeatTextField_; }
  const std::shared_ptr<UIView>& passwordStrengthView() const { return passwordStrengthView_; }
  const std::shared_ptr<UILabel>& passwordStrengthLabel() const { return passwordStrengthLabel_; }
  const std::shared_ptr<UIBarButtonItem>& saveButton() const { return saveButton_; }

 private:
  void buildForm();
  void setupView();
  // YES when the passwords may be sent; shows the alert otherwise.
  bool validatePasswordWithOldPasswordNewPasswordNewPassword2(const std::string& oldPassword,
                                                             const std::string& newPassword,
                                                             const std::string& newPassword2);
  void enableButtons(bool enabled);
  void loggedOn();

  bool forcedPasswordReset_ = true;
  ZuShownNavigationBar navigationBar_;
  std::string userCode_;
  std::string oldPassword_;

  std::shared_ptr<UIView> formView_;
  std::shared_ptr<UIView> previousPasswordView_;
  std::shared_ptr<UILabel> previousPasswordLabel_;
  std::shared_ptr<UITextField> previousPasswordTextField_;
  std::shared_ptr<UILabel> nextPasswordLabel_;
  std::shared_ptr<UITextField> nextPasswordTextField_;
  std::shared_ptr<UILabel> nextPasswordRepeatLabel_;
  std::shared_ptr<UITextField> nextPasswordRepeatTextField_;
  std::shared_ptr<UIView> passwordStrengthView_;
  std::shared_ptr<UILabel> passwordStrengthLabel_;
  std::shared_ptr<UIBarButtonItem> saveButton_;
  std::shared_ptr<UIBarButtonItem> cancelButton_;
  std::shared_ptr<ZuMapApiUser> mapApiUser_;
  ZuPasswordStrengthValidator passwordStrengthValidator_;
};
