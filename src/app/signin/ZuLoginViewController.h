#pragma once
// ZuLoginViewController: the screen on which a person signs in with an
// account: a user code or e-mail address and a password, and a button for a
// forgotten password. A successful sign-in makes the storyboard's
// "RootViewController" the window's root, or, when the server demands a new
// password, pushes the forced password change. Builds with "RegisterEnabled"
// show a button that opens the registration document.
//
//   auto login = std::make_shared<ZuLoginViewController>();
//   login->setShouldShowBackButton(true);        // opened from inside the app
//   navigation->pushViewControllerAnimated(login, true);
//
// Uses the library's operations with completions; keeps no sign-in state of
// its own. Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuViewController.h"

class MapLibraryManager;
class ZuDocumentViewer;

class ZuLoginViewController : public ZuViewController, public UITextFieldDelegate {
 public:
  bool shouldShowBackButton() const { return shouldShowBackButton_; }
  // Shows or hides the back button at once.
  void setShouldShowBackButton(bool show);

  void viewDidLoad() override;
  // The status bar takes the dark style over the light form.
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;

  // Actions.
  void onLogin();
  void onResetPasswordPressed();
  // Pushes the registration document screen, animated.
  void onRegister();
  bool textFieldShouldReturn(UITextField& textField) override;

  // The controls, for tests.
  const std::shared_ptr<UITextField>& emailAddressTextField() const { return emailAddressTextField_; }
  const std::shared_ptr<UITextField>& passwordTextField() const { return passwordTextField_; }
  const std::shared_ptr<UIButton>& loginButton() const { return loginButton_; }
  const std::shared_ptr<UIButton>& passwordResetButton() const { return passwordResetButton_; }
  const std::shared_ptr<UIButton>& registerButton() const { return registerButton_; }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }
  // The "LoginHeader" document above the form, when the store holds one,
  // and the view that holds it, as high as the document.
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }
  const std::shared_ptr<UIView>& documentViewerView() const { return documentViewerView_; }
  const std::shared_ptr<UIView>& containerView() const { return containerView_; }

 private:
  void buildForm();
  void setupView();
  void checkLoginHeader();
  void logonWithAccountPassword(const std::string& userCode, const std::string& password);
  void onResetPasswordWithSuccessException(bool success, const std::optional<ZuException>& exception);
  void onFinishedLoggingIn(bool forcedPasswordReset);
  void fail(const std::string& text);

  bool shouldShowBackButton_ = false;
  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<UIView> containerView_;
  std::shared_ptr<UIView> documentViewerView_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  // The header's height as the document last reported it.
  CGFloat documentViewerViewHeight_ = 0;
  std::shared_ptr<UIView> emailAndPasswordView_;
  std::shared_ptr<UILabel> emailAddressLabel_;
  std::shared_ptr<UILabel> passwordLabel_;
  std::shared_ptr<UITextField> emailAddressTextField_;
  std::shared_ptr<UITextField> passwordTextField_;
  std::shared_ptr<UILabel> descriptionLabel_;
  std::shared_ptr<UIView> loginButtonView_;
  std::shared_ptr<UIButton> loginButton_;
  std::shared_ptr<UIButton> passwordResetButton_;
  std::shared_ptr<UIButton> registerButton_;
  std::shared_ptr<ZuLoadingView> loadingView_;
};
