/*
 * Shows a sign-in form and turns what is typed into a logon, a password reset or a move to the
 * registration screen. Loading builds the views first, then fills in texts, colours and the
 * optional header document; each layout pass places the form below that header. A logon needs a
 * user code, so an entry with "@" is looked up first and both routes meet in one logon call.
 * Replies come back through callbacks that hold the screen weakly, and each outcome takes the
 * loading view down again. Success leads to the root screen or to a forced password change.
 */
#include "app/signin/ZuLoginViewController.h"

#include "app/ZuStatusBarStyle.h"
#include "app/ZuUser.h"
#include "app/signin/ZuChangePasswordViewController.h"
#include "app/signin/ZuRegisterDocumentViewController.h"
#include "app/signin/ZuSignInSupport.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "library/MapLibraryManager.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// Left and right inset of the form: a view 375 points wide leaves 375 - 2 * 16 = 343 for the
// fields and buttons.
constexpr CGFloat kScreenMargin = 16;

}  // namespace

// Works before and after loading: the flag is kept because setupView sets the navigation item
// again from it, and the item is changed at once for a screen already loaded.
void ZuLoginViewController::setShouldShowBackButton(bool show) {
  shouldShowBackButton_ = show;
  navigationItem()->setHidesBackButton(!show);
}

// The order matters: setupView writes texts and colours into views that buildForm creates, and
// would dereference null pointers without them.
void ZuLoginViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  buildForm();
  setupView();
}

void ZuLoginViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // The configured light clock would vanish on the light form, and the
  // dark one on the edition's bar where the form is pushed under it.
  ZuStatusBarStyle::overScreen(*this);
}

// Undoes the choice made in viewWillAppear, whether the screen is popped or covered by one it
// pushed itself.
void ZuLoginViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  // The screens after it stand under the bundle's bars.
  ZuStatusBarStyle::overBars();
}

// The form: the two fields on their background, the explanation, the sign-in
// button on its own background and the forgotten-password button.
void ZuLoginViewController::buildForm() {
  // shared_from_this needs the screen to be owned by a shared_ptr already, so the form can't be
  // built from a constructor.
  auto self = std::dynamic_pointer_cast<ZuLoginViewController>(shared_from_this());
  containerView_ = std::make_shared<UIView>(view()->bounds());
  view()->addSubview(containerView_);
  const CGFloat width = view()->bounds().size.width;
  const CGFloat inner = width - 2 * kScreenMargin;

  // The frames are relative to their parent, so moving containerView_ carries the whole form. The
  // password field ends at 92 + 32 = 124, which leaves 8 points of this 132-point background below
  // it, the same as above the first label.
  emailAndPasswordView_ = std::make_shared<UIView>(CGRect{0, 0, width, 132});
  containerView_->addSubview(emailAndPasswordView_);
  emailAddressLabel_ = std::make_shared<UILabel>(CGRect{kScreenMargin, 8, inner, 21});
  emailAddressTextField_ = std::make_shared<UITextField>(CGRect{kScreenMargin, 30, inner, 32});
  passwordLabel_ = std::make_shared<UILabel>(CGRect{kScreenMargin, 70, inner, 21});
  passwordTextField_ = std::make_shared<UITextField>(CGRect{kScreenMargin, 92, inner, 32});
  // Tags 1 and 2 are how textFieldShouldReturn tells the two fields apart; change them in both
  // places.
  emailAddressTextField_->setTag(1);
  emailAddressTextField_->inputTraits().autocapitalizationType = UITextAutocapitalizationType::None;
  passwordTextField_->setTag(2);
  passwordTextField_->inputTraits().secureTextEntry = true;
  for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{
           emailAddressLabel_, emailAddressTextField_, passwordLabel_, passwordTextField_}) {
    emailAndPasswordView_->addSubview(view);
  }
  emailAddressTextField_->setDelegate(self);
  passwordTextField_->setDelegate(self);

  descriptionLabel_ = std::make_shared<UILabel>(CGRect{kScreenMargin, 140, inner, 42});
  descriptionLabel_->setNumberOfLines(0);
  containerView_->addSubview(descriptionLabel_);

  loginButtonView_ = std::make_shared<UIView>(CGRect{kScreenMargin, 194, inner, 44});
  containerView_->addSubview(loginButtonView_);
  loginButton_ = std::make_shared<UIButton>(CGRect{0, 0, inner, 44});
  loginButtonView_->addSubview(loginButton_);
  loginButton_->addTargetActionForControlEvents(self, &ZuLoginViewController::onLogin, UIControlEventTouchUpInside);

  passwordResetButton_ = std::make_shared<UIButton>(CGRect{kScreenMargin, 246, inner, 32});
  containerView_->addSubview(passwordResetButton_);
  passwordResetButton_->addTargetActionForControlEvents(self, &ZuLoginViewController::onResetPasswordPressed,
                                                        UIControlEventTouchUpInside);

  // Shown only by builds that let people register.
  registerButton_ = std::make_shared<UIButton>(CGRect{kScreenMargin, 286, inner, 32});
  registerButton_->setHidden(true);
  containerView_->addSubview(registerButton_);
  registerButton_->addTargetActionForControlEvents(self, &ZuLoginViewController::onRegister,
                                                   UIControlEventTouchUpInside);
}

void ZuLoginViewController::setupView() {
  // Fetched once, when the view loads, and it may be null: onLogin and onResetPasswordPressed each
  // test it before use.
  mapLibraryManager_ = ZuSignInSupport::library();
  checkLoginHeader();

  loadingView_ = ZuLoadingView::loadingViewWithFrame(
      {0, 0, UIScreen::mainScreen()->bounds().size.width, view()->bounds().size.height});
  // Added after the form and the header document, so that it lies above both while a request runs.
  view()->addSubview(loadingView_);

  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  emailAndPasswordView_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  descriptionLabel_->setTextColor(KemColor::lightGrayTextColor());

  emailAddressLabel_->setText(ZuSignInSupport::text("LoginEmail"));
  passwordLabel_->setText(ZuSignInSupport::text("LoginPassword"));
  emailAddressTextField_->setPlaceholder(ZuSignInSupport::text("Mandatory"));
  passwordTextField_->setPlaceholder(ZuSignInSupport::text("Mandatory"));
  descriptionLabel_->setText(ZuSignInSupport::text("LoginDescription"));
  passwordResetButton_->setTitleForState(ZuSignInSupport::text("LoginForgotPassword"), UIControlStateNormal);
  loginButton_->setTitleForState(ZuSignInSupport::text("LoginButton"), UIControlStateNormal);
  registerButton_->setTitleForState(ZuSignInSupport::text("RegisterButton"), UIControlStateNormal);
  if (ZuVapraSettings::bundleBool("RegisterEnabled")) registerButton_->setHidden(false);

  setTitle(ZuSignInSupport::text("SideMenuRowLogin"));
  navigationItem()->setHidesBackButton(!shouldShowBackButton_);

  auto background = ZuVapraSettings::bundleString("NavigationBarBackgroundColor");
  auto foreground = ZuVapraSettings::bundleString("NavigationBarForegroundColor");
  // Both colours must be configured; with only one of them the three buttons keep their default
  // colours.
  if (background && foreground) {
    loginButtonView_->setBackgroundColor(KemColor::appButtonBackgroundColor());
    // The title is chosen for contrast by an exact string comparison: "ffffff" gives a black
    // title, while "003366" gives a white one.
    loginButton_->setTitleColorForState(*background == "ffffff" ? KemColor::blackTextColor()
                                                                 : KemColor::whiteTextColor(),
                                        UIControlStateNormal);
    registerButton_->setTitleColorForState(*foreground == "ffffff" ? KemColor::appBackgroundColor()
                                                                   : KemColor::appForegroundColor(),
                                           UIControlStateNormal);
    passwordResetButton_->setTitleColorForState(KemColor::appButtonBackgroundColor(), UIControlStateNormal);
  }
}

// Puts the optional header document in its own view and keeps its height for layout. Without a
// document documentViewerView_ stays null, which viewWillLayoutSubviews reads as "no header".
void ZuLoginViewController::checkLoginHeader() {
  auto self = std::dynamic_pointer_cast<ZuLoginViewController>(shared_from_this());
  documentViewer_ =
      ZuSignInSupport::loginHeaderViewerWithWidthViewController(UIScreen::mainScreen()->bounds().size.width, self);
  if (!documentViewer_) return;
  documentViewerView_ = std::make_shared<UIView>(CGRect{0, 0, view()->width(), documentViewer_->height()});
  view()->addSubview(documentViewerView_);
  documentViewerView_->addSubview(documentViewer_);
  documentViewerViewHeight_ = documentViewer_->height();
  // The screen owns the viewer and the viewer keeps this callback, so a strong pointer here would
  // keep both alive for good.
  std::weak_ptr<ZuLoginViewController> weak = self;
  documentViewer_->setOnUpdatedHeight([weak](double height) {
    if (auto screen = weak.lock()) {
      screen->documentViewerViewHeight_ = height;
      // Only the height is stored here; the layout pass requested moves the header and the form
      // together.
      screen->view()->setNeedsLayout();
    }
  });
}

// Works down from the top guide. With a view 667 high, a guide of 64 and a header of 120, the
// header starts at 64 and the form at 184 with 667 - 184 = 483 left. Without a header a gap of 35
// takes its place: the form starts at 99 and is 568 high.
void ZuLoginViewController::viewWillLayoutSubviews() {
  // The form begins below the bars and the header document.
  CGRect frame = view()->bounds();
  frame.origin.y = topLayoutGuideLength();
  if (documentViewerView_) {
    documentViewerView_->setFrame({0, frame.origin.y, frame.size.width, documentViewerViewHeight_});
    frame.origin.y += documentViewerViewHeight_;
  } else {
    frame.origin.y += 35;
  }
  frame.size.height -= frame.origin.y;
  containerView_->setFrame(frame);
}

// Return in the first field moves on to the password; in the password field it does the same as
// the sign-in button.
bool ZuLoginViewController::textFieldShouldReturn(UITextField& textField) {
  if (textField.tag() == 1) {
    passwordTextField_->becomeFirstResponder();
  } else if (textField.tag() == 2) {
    onLogin();
  }
  return true;
}

// Ends an attempt that has already shown the loading view. Checks made before that point use a
// plain alert instead.
void ZuLoginViewController::fail(const std::string& text) {
  ZuSupportFunctions::showAlertWithTitleAndText("", text);
  loadingView_->hide();
}

void ZuLoginViewController::onLogin() {
  view()->endEditing(true);
  const std::string userCode = emailAddressTextField_->text();
  const std::string password = ZuSignInSupport::withoutSpaces(passwordTextField_->text());
  // Tested before the loading view appears, so this early return has nothing to hide. A password
  // that is empty after withoutSpaces counts as missing.
  if (userCode.empty() || password.empty()) {
    ZuSignInSupport::alert("", "ErrorDescriptionMissingUsernameOrPassword");
    return;
  }
  loadingView_->show();
  if (!mapLibraryManager_) {
    fail(ZuSignInSupport::text("ErrorDescriptionMapLibraryNotConnected"));
    return;
  }
  if (userCode.find('@') == std::string::npos) {
    logonWithAccountPassword(userCode, password);
    return;
  }
  std::weak_ptr<ZuLoginViewController> weak = std::dynamic_pointer_cast<ZuLoginViewController>(shared_from_this());
  mapLibraryManager_->checkUserEmailAddressOnCheckUserEmailAddress(
      userCode, [weak, password](const std::optional<std::string>& found, const MapLibraryManager::Failure& failure) {
        // The reply may arrive after the screen has gone; it is then dropped and no logon follows.
        auto self = weak.lock();
        if (!self) return;
        if (failure) {
          ZuFailureNotice::log("Address look-up", *failure);
          self->fail(ZuSignInSupport::failureText(*failure));
        } else if (ZuSignInSupport::present(found)) {
          self->logonWithAccountPassword(*found, password);
        } else {
          // An address for which no code was found gets the text for a wrong code or password.
          self->fail(ZuSignInSupport::text("ErrorDescriptionInvalidUserCodeOrPassword"));
        }
      });
}

// Both routes of onLogin end here, with a user code and never an address. The loading view is
// still showing and is hidden by whichever of the two callbacks runs.
void ZuLoginViewController::logonWithAccountPassword(const std::string& userCode, const std::string& password) {
  std::weak_ptr<ZuLoginViewController> weak = std::dynamic_pointer_cast<ZuLoginViewController>(shared_from_this());
  ZuSignInSupport::logonWithAccountPasswordOnFinishedOnFailed(
      mapLibraryManager_, userCode, password,
      [weak](bool forcedPasswordReset) {
        if (auto self = weak.lock()) self->onFinishedLoggingIn(forcedPasswordReset);
      },
      [weak](const std::string& text) {
        if (auto self = weak.lock()) self->fail(text);
      });
}

void ZuLoginViewController::onFinishedLoggingIn(bool forcedPasswordReset) {
  loadingView_->hide();
  // The organisation's content is loaded afresh for the signed-in user.
  ZuSignInSupport::markSelectedOrganisationFilesNotLoaded();
  if (forcedPasswordReset) {
    // Set before the change screen is pushed, so the demand is already recorded with ZuUser if
    // that screen is left unfinished.
    ZuUser::setHasToResetPassword(true);
    auto change = std::make_shared<ZuChangePasswordViewController>();
    change->setForcedPasswordReset(true);
    // Taken from ZuUser and not from the fields, since the first field may hold an e-mail address.
    // The logon must have stored both values by now; a missing one is passed on as an empty
    // string.
    change->setUserCode(ZuUser::getUserCode().value_or(""));
    change->setOldPassword(ZuUser::getUserPassword().value_or(""));
    if (auto navigation = navigationController()) navigation->pushViewControllerAnimated(change, true);
    return;
  }
  ZuSignInSupport::showRootViewController();
}

// Uses only the first field, which may hold a user code or an e-mail address. Both checks come
// before the loading view is shown, so their alerts can return directly.
void ZuLoginViewController::onResetPasswordPressed() {
  view()->endEditing(true);
  const std::string text = emailAddressTextField_->text();
  if (text.empty()) {
    ZuSignInSupport::alert("", "NewPasswordMissingEmailOrUserCode");
    return;
  }
  if (!mapLibraryManager_) {
    ZuSignInSupport::alert("", "ErrorDescriptionMapLibraryNotConnected");
    return;
  }
  loadingView_->show();
  std::weak_ptr<ZuLoginViewController> weak = std::dynamic_pointer_cast<ZuLoginViewController>(shared_from_this());
  // One callback serves both requests below, so the answer is handled alike for a code and for an
  // address.
  auto done = [weak](bool success, const MapLibraryManager::Failure& failure) {
    if (auto self = weak.lock()) self->onResetPasswordWithSuccessException(success, failure);
  };
  if (text.find('@') == std::string::npos) {
    mapLibraryManager_->resetUserPasswordWithUserCodeOnResetUserPassword(text, done);
  } else {
    mapLibraryManager_->resetUserPasswordWithEmailAddressOnResetUserPassword(text, done);
  }
}

// Without a navigation controller there is nothing to push onto, and the button does nothing.
void ZuLoginViewController::onRegister() {
  if (auto navigation = navigationController()) {
    navigation->pushViewControllerAnimated(std::make_shared<ZuRegisterDocumentViewController>(), true);
  }
}

// An exception outranks the success flag and is shown with its details. Without one the flag alone
// picks the message, so a refusal that carries no exception is still reported as a failed send.
void ZuLoginViewController::onResetPasswordWithSuccessException(bool success,
                                                                const std::optional<ZuException>& exception) {
  loadingView_->hide();
  if (exception) {
    ZuFailureNotice::showAlert("NewPasswordSendFailed", "The new password could not be sent.", *exception,
                               "Password reset");
  } else {
    ZuSignInSupport::alert("", success ? "NewPasswordSent" : "NewPasswordSendFailed");
  }
}
