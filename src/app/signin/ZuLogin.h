#pragma once
// ZuLogin: the first scene of a build that starts from a storyboard. It waits
// for the composition root's library (checking every 0.25 s), then decides in
// one pass how the app starts: the login screen when the build requires an
// account, the forced password change when the server demanded one, the
// storyboard's segue "loggedOn" for a device that is logged on, or an
// anonymous logon first. The scene carries its own sign-in form and a
// forgotten-password button; opened again through "toLogin" (fromSegue set)
// it only shows the form.
//
//   main->addSceneWithIdentifier("ZuLogin", [] { return std::make_shared<ZuLogin>(); });
//   main->addSegue("ZuLogin", "loggedOn", "Organisation", UIStoryboardSegueKind::Show);
//
// An account attempt lives in ZuVariables until the logon reports; only a
// logon that succeeded stores user code and password through ZuUser, the
// password in its protected file. Main loop only.

#include <memory>
#include <string>

#include "app/ZuMapApiDelegate.h"
#include "content/loading/ZuLokariUpdateManager.h"
#include "library/MapUpdateHandler.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuScrollView.h"
#include "ui/ZuViewController.h"

class MapLibraryManager;
struct NSNotification;
class ZuDocumentViewer;
class ZuLokari;
class ZuMapApiUser;

class ZuLogin : public ZuViewController,
                public MapUpdateHandler,
                public ZuLokariUpdateHandler,
                public ZuMapApiDelegate,
                public UITextFieldDelegate {
 public:
  // Opened by a "toLogin" segue: no automatic logon or routing.
  bool fromSegue() const { return fromSegue_; }
  void setFromSegue(bool fromSegue) { fromSegue_ = fromSegue; }
  // Removes the navigation item's left button when the view loads.
  void setHideBarButtonMenu(bool hide) { hideBarButtonMenu_ = hide; }

  // Only the base's loading runs; none of its appearance steps.
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) override;

  // Actions.
  void login();
  void onResetPasswordPressed();
  bool textFieldShouldReturn(UITextField& textField) override;

  // The header document laid itself out again: the form follows it.
  void onUIRefreshFinished();
  // The keyboard came up: the header document goes back to the top of the
  // scroll view, in case the scroll view moved it.
  void didShowKeyboard(const NSNotification& notification);

  // The composition root's loading events.
  void onInitialized() override;
  void onProgressUpdate(float progress) override;
  void onFinishedLoading() override;
  // The library's events.
  void onLogon() override;
  void onLogoff() override;
  void onObtainedUser(const std::shared_ptr<MapUser>& user) override;
  void onResetPassword(bool success) override;
  void onErrorWithException(const std::string& transactionId, const ZuException& exception) override;
  // The user messages' answers.
  void onSuccessWithMessage(const std::string& transactionId, const std::shared_ptr<ZuMessage>& message) override;
  void onFailureWithException(const std::string& transactionId, const ZuException& exception) override;

  // The form, for tests.
  const std::shared_ptr<UITextField>& eventUsercode() const { return eventUsercode_; }
  const std::shared_ptr<UITextField>& eventPassword() const { return eventPassword_; }
  const std::shared_ptr<UIButton>& buttonLoginEvents() const { return buttonLoginEvents_; }
  const std::shared_ptr<UIButton>& buttonResetPassword() const { return buttonResetPassword_; }
  const std::shared_ptr<ZuLoadingView>& loadingViewDefault() const { return loadingViewDefault_; }
  const std::shared_ptr<ZuLoadingView>& loadingViewProgress() const { return loadingViewProgress_; }
  const std::shared_ptr<ZuScrollView>& scrollViewEvents() const { return scrollViewEvents_; }
  const std::shared_ptr<UIView>& viewLoginEventsCredentials() const { return viewLoginEventsCredentials_; }
  // The "LoginHeader" document above the form, when the store holds one.
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }

 private:
  std::shared_ptr<ZuLogin> self();
  bool isShown();
  // The library's or the user messages' failure, in the system log.
  static void logFailure(const std::string& transactionId, const ZuException& exception);
  void buildForm();
  void checkLokariManager();
  void showConnectionRequired();
  void setUI();
  void layoutForm();
  void startLogon();
  void startLogonWithUsernamePassword(const std::string& userCode, const std::string& password);
  void loggedOn();
  void pushLoginViewController();
  void confirmPasswordReset();
  void hideLoadingViews();
  void endPasswordReset();

  bool fromSegue_ = false;
  bool hideBarButtonMenu_ = false;
  bool reloggingToAccount_ = false;
  bool resettingPassword_ = false;
  // The segue "loggedOn" ran for this appearance: a second logon report or
  // end of loading does not route again.
  bool routed_ = false;
  // The person was told that the build has no application code.
  bool toldNoApplicationCode_ = false;
  std::string userCode_;
  std::string userPassword_;

  // Weak: the root holds this screen among its handlers.
  std::weak_ptr<ZuLokari> lokari_;
  // Weak: the library holds this screen among its handlers while it shows.
  std::weak_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<MapLibraryManager> library() const { return mapLibraryManager_.lock(); }
  std::shared_ptr<ZuMapApiUser> mapApiUser_;
  std::shared_ptr<ZuLoadingView> loadingViewProgress_;
  std::shared_ptr<ZuLoadingView> loadingViewDefault_;
  std::shared_ptr<ZuScrollView> scrollViewEvents_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  std::shared_ptr<UIView> viewLoginEventsCredentials_;
  std::shared_ptr<UILabel> viewLoginEventsDescription_;
  std::shared_ptr<UITextField> eventUsercode_;
  std::shared_ptr<UITextField> eventPassword_;
  std::shared_ptr<UIButton> buttonLoginEvents_;
  std::shared_ptr<UIButton> buttonResetPassword_;
};
