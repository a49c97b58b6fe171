#pragma once
// ZuRegisterViewController: the screen on which a new user creates an
// account with e-mail address, first and last name and a password typed
// twice. The library registers the user and reports the outcome as an
// event; the screen then logs on with the new account and makes the
// storyboard's "RootViewController" the window's root.
//
//   auto registration = std::make_shared<ZuRegisterViewController>();
//   registration->setShouldShowBackButton(true);
//   navigation->pushViewControllerAnimated(registration, true);
//
// Hears the library's events only while it is on screen. Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "app/signin/ZuShownNavigationBar.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuViewController.h"

class MapLibraryManager;
class MapUpdateHandler;

class ZuRegisterViewController : public ZuViewController, public UITextFieldDelegate {
 public:
  bool shouldShowBackButton() const { return shouldShowBackButton_; }
  // Shows or hides the back button at once.
  void setShouldShowBackButton(bool show);

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The register button's action.
  void onRegister();
  // Tags 1 to 4 move to the next field, 5 registers.
  bool textFieldShouldReturn(UITextField& textField) override;

  // The library's events.
  void onRegisteredUserPasswordException(const std::string& userCode, const std::string& password,
                                         const std::optional<ZuException>& exception);
  void onLogon() {}
  void onLogoff() {}

  // The controls, for tests.
  const std::shared_ptr<UITextField>& emailAddressTextField() const { return emailAddressTextField_; }
  const std::shared_ptr<UITextField>& firstNameTextField() const { return firstNameTextField_; }
  const std::shared_ptr<UITextField>& lastNameTextField() const { return lastNameTextField_; }
  const std::shared_ptr<UITextField>& passwordTextField() const { return passwordTextField_; }
  const std::shared_ptr<UITextField>& passwordRepeatTextField() const { return passwordRepeatTextField_; }
  const std::shared_ptr<UIButton>& registerButton() const { return registerButton_; }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }

 private:
  void buildForm();
  void setupView();
  void listen(bool on);
  void logonWithAccountPassword(const std::string& userCode, const std::string& password);
  void onFinishedLoggingIn();
  void fail(const std::string& text);

  bool shouldShowBackButton_ = false;
  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<MapUpdateHandler> events_;
  std::shared_ptr<UIView> containerView_;
  std::shared_ptr<UIView> emailAndPasswordView_;
  std::shared_ptr<UILabel> emailAddressLabel_;
  std::shared_ptr<UILabel> firstNameLabel_;
  std::shared_ptr<UILabel> lastNameLabel_;
  std::shared_ptr<UILabel> passwordLabel_;
  std::shared_ptr<UILabel> passwordRepeatLabel_;
  std::shared_ptr<UITextField> emailAddressTextField_;
  std::shared_ptr<UITextField> firstNameTextField_;
  std::shared_ptr<UITextField> lastNameTextField_;
  std::shared_ptr<UITextField> passwordTextField_;
  std::shared_ptr<UITextField> passwordRepeatTextField_;
  std::shared_ptr<UILabel> descriptionLabel_;
  std::shared_ptr<UIView> registerButtonView_;
  std::shared_ptr<UIButton> registerButton_;
  std::shared_ptr<ZuLoadingView> loadingView_;
  ZuShownNavigationBar navigationBar_;
};
