#pragma once
// ZuChangePassword: the password change from the settings list. The user
// types the current password, the new one and its confirmation in the
// settings-style password table (ZuTableView of type 2); the new one must
// have at least 8 characters. On success the screen
// closes; the stored password is left as it is.
//
//   main->addSceneWithIdentifier("ZuChangePassword", [] { return std::make_shared<ZuChangePassword>(); });
//   main->addSegue("Settings", "toChangePassword", "ZuChangePassword", UIStoryboardSegueKind::Show);
//
// Main loop only.

#include <memory>
#include <string>

#include "app/ZuMapApiDelegate.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/ZuViewController.h"

class ZuMapApiUser;
class ZuTableView;

class ZuChangePassword : public ZuViewController, public ZuMapApiDelegate, public UITextFieldDelegate {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Actions of the bar buttons.
  void cancel();
  void save();
  bool textFieldShouldReturn(UITextField& textField) override;

  void onSuccessWithMessage(const std::string& transactionId, const std::shared_ptr<ZuMessage>& message) override;
  void onFailureWithException(const std::string& transactionId, const ZuException& exception) override;

  // The form; its rows' fields are tagged 1 to 3.
  const std::shared_ptr<ZuTableView>& tableViewSettingsChangePassword() const { return tableView_; }
  const std::shared_ptr<UIBarButtonItem>& saveButton() const { return save_; }

 private:
  void setUI();
  bool validatePasswordWithOldPasswordNewPasswordNewPassword2(const std::string& oldPassword,
                                                             const std::string& newPassword,
                                                             const std::string& newPassword2);
  void enableButtons(bool enabled);

  std::shared_ptr<ZuTableView> tableView_;
  std::shared_ptr<UIBarButtonItem> cancel_;
  std::shared_ptr<UIBarButtonItem> save_;
  std::shared_ptr<ZuMapApiUser> mapApiUser_;
};
