/*
 * Takes the app from its start to the menu, with a form for signing in or asking for a new
 * password. Once on screen it polls until the library exists, registers for its updates, lays out
 * the form and lets startLogon choose the way on. A sign-in from the form continues in callbacks:
 * an e-mail address is first turned into a user code, an open session is logged off, and the
 * user's data are fetched before the segue. The flags routed_, reloggingToAccount_ and
 * resettingPassword_ tell the callbacks which of these flows is running.
 */
#include "app/signin/ZuLogin.h"

#include <chrono>
#include <cmath>

#include "app/ZuInternetConnection.h"
#include "app/ZuMapApiUser.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/ZuLokari.h"
#include "app/signin/ZuChangePasswordViewController.h"
#include "app/signin/ZuLoginViewController.h"
#include "app/signin/ZuSignInSupport.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/ZuWeakDocumentViewerUpdateHandler.h"
#include "library/MapLibraryManager.h"
#include "library/MapUser.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIStoryboardSegue.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuMessage.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The pause between two looks for the library, so four looks a second while it is still starting.
constexpr auto kLibraryPoll = std::chrono::milliseconds(250);
constexpr CGFloat kMargin = 16;

// Shows an alert with the given buttons. The handlers passed in hold the screen weakly, because
// the presenting screen keeps the alert and a strong pointer back would form a cycle.
void present(UIViewController& screen, const std::string& title, const std::string& text,
             std::vector<std::shared_ptr<UIAlertAction>> actions) {
  auto alert =
      UIAlertController::alertControllerWithTitleMessagePreferredStyle(title, text, UIAlertControllerStyle::Alert);
  for (auto& action : actions) alert->addAction(std::move(action));
  screen.presentViewControllerAnimatedCompletion(alert, true, nullptr);
}

}  // namespace

// Needs a shared_ptr that already owns the screen, so it must not be called from a constructor or
// destructor.
std::shared_ptr<ZuLogin> ZuLogin::self() { return std::dynamic_pointer_cast<ZuLogin>(shared_from_this()); }

// isViewLoaded() is asked first because view() would load the view just to answer the question. A
// loaded view without a window counts as not shown.
bool ZuLogin::isShown() { return isViewLoaded() && view()->window(); }

// --- Life cycle ------------------------------------------------------------------

void ZuLogin::viewDidLoad() {
  // The screen's own room, not the whole screen's: it lies below its bars
  // until the loading view hides them, and the views follow its size.
  const CGRect room = view()->bounds();
  // Two covers of the same size: this one has a progress bar, fed by onProgressUpdate, the other
  // covers the form during the start and a sign-in.
  loadingViewProgress_ = ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress(room, self(), true);
  loadingViewDefault_ = ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress(room, self(), false);
  for (const auto& loading : {loadingViewProgress_, loadingViewDefault_}) {
    loading->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  }
  buildForm();
  // Added after the form, so that the covers lie above it while they show.
  view()->addSubview(loadingViewProgress_);
  view()->addSubview(loadingViewDefault_);
  if (hideBarButtonMenu_) navigationItem()->setLeftBarButtonItem(nullptr);
  ZuViewController::viewDidLoad();
}

// The scene's form: the credentials with their two fields, the description
// below them and the two buttons, in a keyboard-avoiding scroll view.
void ZuLogin::buildForm() {
  const CGFloat width = view()->bounds().size.width;
  const CGFloat inner = width - 2 * kMargin;
  // The view already lies below the bars: the form fills it and follows its size.
  scrollViewEvents_ = ZuScrollView::scrollViewWithFrame(view()->bounds());
  scrollViewEvents_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(scrollViewEvents_);

  // The 88 points hold two fields of 40, at 4 and at 44, with 4 points left above and below.
  viewLoginEventsCredentials_ = std::make_shared<UIView>(CGRect{0, 35, width, 88});
  viewLoginEventsCredentials_->setBackgroundColor(UIColor::whiteColor());
  scrollViewEvents_->addSubview(viewLoginEventsCredentials_);
  eventUsercode_ = std::make_shared<UITextField>(CGRect{kMargin, 4, inner, 40});
  // The tags 100 and 101 are what textFieldShouldReturn goes by to tell the two fields apart.
  eventUsercode_->setTag(100);
  eventUsercode_->setPlaceholder(ZuSignInSupport::text("LoginEmail"));
  // The user code is sent as typed, so an automatic capital would change it.
  eventUsercode_->inputTraits().autocapitalizationType = UITextAutocapitalizationType::None;
  eventPassword_ = std::make_shared<UITextField>(CGRect{kMargin, 44, inner, 40});
  eventPassword_->setTag(101);
  eventPassword_->setPlaceholder(ZuSignInSupport::text("LoginPassword"));
  eventPassword_->inputTraits().secureTextEntry = true;
  viewLoginEventsCredentials_->addSubview(eventUsercode_);
  viewLoginEventsCredentials_->addSubview(eventPassword_);
  eventUsercode_->setDelegate(self());
  eventPassword_->setDelegate(self());

  viewLoginEventsDescription_ = std::make_shared<UILabel>(CGRect{kMargin, 129, inner, 42});
  viewLoginEventsDescription_->setNumberOfLines(0);
  viewLoginEventsDescription_->setText(ZuSignInSupport::text("LoginDescription"));
  scrollViewEvents_->addSubview(viewLoginEventsDescription_);

  // The y of 0 is provisional for both buttons; layoutForm sets it once the header's height is
  // known. On a width of 320 this button runs from 160 to 304.
  buttonLoginEvents_ = std::make_shared<UIButton>(CGRect{width / 2, 0, width / 2 - kMargin, 44});
  buttonLoginEvents_->setTitleForState(ZuSignInSupport::text("LoginButton"), UIControlStateNormal);
  buttonLoginEvents_->setBackgroundColor(UIColor::colorFromHex("4a90e2"));
  buttonLoginEvents_->addTargetActionForControlEvents(self(), &ZuLogin::login, UIControlEventTouchUpInside);
  buttonResetPassword_ = std::make_shared<UIButton>(CGRect{0, 0, width / 2, 44});
  buttonResetPassword_->setTitleForState(ZuSignInSupport::text("LoginForgotPassword"), UIControlStateNormal);
  buttonResetPassword_->setTitleColorForState(UIColor::darkGrayColor(), UIControlStateNormal);
  buttonResetPassword_->addTargetActionForControlEvents(self(), &ZuLogin::onResetPasswordPressed,
                                                        UIControlEventTouchUpInside);
  scrollViewEvents_->addSubview(buttonLoginEvents_);
  scrollViewEvents_->addSubview(buttonResetPassword_);
}

void ZuLogin::viewWillAppear(bool) {
  loadingViewDefault_->show();
  ZuVariables::setLoggingIn(true);
  // Each appearance may leave for the menu once, so the mark of the last one is taken back.
  routed_ = false;
  // Removed again in viewWillDisappear, so that a keyboard on another screen does not reach this
  // one.
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(self(), &ZuLogin::didShowKeyboard,
                                                                       UIKeyboard::kDidShowNotification);
}

// Started here and not earlier because startLogon does nothing until the view is in a window.
// Coming back to this screen runs the whole check again.
void ZuLogin::viewDidAppear(bool) { checkLokariManager(); }

void ZuLogin::viewWillDisappear(bool) {
  // Typed credentials do not wait in the form for the next appearance.
  eventUsercode_->setText("");
  eventPassword_->setText("");
  ZuVariables::setLoggingIn(false);
  scrollViewEvents_->deactivate();
  // Leaving for good: the header's media stop.
  if (!parentViewController() && documentViewer_) documentViewer_->reset();
  NSNotificationCenter::defaultCenter()->removeObserverNameObject(this, UIKeyboard::kDidShowNotification);
}

// Puts the header back at the top left of the scrolled content after the keyboard has come up,
// with its size unchanged.
void ZuLogin::didShowKeyboard(const NSNotification&) {
  if (!documentViewer_) return;
  documentViewer_->setFrame({0, 0, documentViewer_->width(), documentViewer_->height()});
}

void ZuLogin::viewDidDisappear(bool) {
  // Counterpart of the registration in onInitialized, which runs again when the screen reappears.
  if (library()) library()->unregisterUpdateHandler(self());
}

// --- Waiting for the library -------------------------------------------------------

void ZuLogin::checkLokariManager() {
  // lokari_ is weak. While it can be locked the screen is already registered, so repeated polls do
  // not register again; a new object is registered with once.
  auto lokari = lokari_.lock();
  if (!lokari) {
    lokari = ZuStatic::lokari();
    if (!lokari) return;
    lokari_ = lokari;
    lokari->registerUpdateHandler(self());
  }
  auto connectivity = lokari->getInternetConnectionManager();
  // On a first run with this connection value the polling ends. The alert's Retry, or a new
  // appearance of the screen, starts it again.
  if (ZuStatic::getIsFirstRun() && connectivity && connectivity->connection() == 1) {
    showConnectionRequired();
    return;
  }
  if (lokari->getMapLibraryManager()) {
    onInitialized();
    return;
  }
  // Runs at each poll; the flag passed in keeps the message to one showing.
  ZuSignInSupport::tellOnceWithoutApplicationCode(toldNoApplicationCode_);
  // One poll schedules just the next one, and the chain ends as soon as the library is found.
  NSRunLoop::mainRunLoop()->performAfterDelay<ZuLogin>(self(), kLibraryPoll,
                                                       [](ZuLogin& screen) { screen.checkLokariManager(); });
}

void ZuLogin::showConnectionRequired() {
  // The indicator stops while the alert waits for the user, and Retry starts it again before the
  // next check.
  loadingViewDefault_->hideLoadingIndicator();
  std::weak_ptr<ZuLogin> weak = self();
  present(*this, "", ZuSignInSupport::text("NoConnectionFound"),
          {UIAlertAction::actionWithTitleStyleHandler(ZuSignInSupport::text("Retry"), UIAlertActionStyle::Default,
                                                      [weak](UIAlertAction&) {
                                                        if (auto self = weak.lock()) {
                                                          self->loadingViewDefault_->showLoadingIndicator();
                                                          self->checkLokariManager();
                                                        }
                                                      })});
}

void ZuLogin::onInitialized() {
  auto lokari = lokari_.lock();
  // Checked anew because the weak pointer may have lost its object since the caller looked.
  if (!lokari || !lokari->getMapLibraryManager()) return;
  mapLibraryManager_ = lokari->getMapLibraryManager();
  library()->registerUpdateHandler(self());
  // Made once and kept over later appearances, unlike the registration above.
  if (!mapApiUser_) {
    auto module = library()->obtainModule("ServerConnection");
    // get_if gives null when the module is missing or of another kind; the API user is then made
    // with a null connection.
    auto* connection = std::get_if<MapLibraryManager::ConnectionModule>(&module);
    mapApiUser_ = ZuSignInSupport::mapApiUserWithDelegateConnection(self(), connection ? *connection : nullptr);
  }
  // The form gets its final look before startLogon, which may lift the cover from it.
  setUI();
  startLogon();
}

// --- Layout ----------------------------------------------------------------------

void ZuLogin::setUI() {
  // One setting colours the login button's background and the reset button's title. Without it
  // both keep the colours from buildForm.
  if (auto colour = ZuVapraSettings::bundleString("DocumentViewerButtonBackgroundColor")) {
    buttonLoginEvents_->setBackgroundColor(UIColor::colorFromHex(*colour));
    buttonResetPassword_->setTitleColorForState(UIColor::colorFromHex(*colour), UIControlStateNormal);
  }
  // Made once. It may stay null, in which case layoutForm starts the form at 35.
  if (!documentViewer_) {
    documentViewer_ = ZuSignInSupport::loginHeaderViewerWithWidthViewController(scrollViewEvents_->width(), self());
    if (documentViewer_) {
      // The screen owns the viewer, so the viewer gets a handler that refers back weakly; a strong
      // one would keep both alive.
      documentViewer_->registerUpdateHandler(
          std::make_shared<ZuWeakDocumentViewerUpdateHandler<ZuLogin>>(std::weak_ptr<ZuLogin>(self())));
      scrollViewEvents_->addSubview(documentViewer_);
    }
  }
  layoutForm();
}

// The header's height decides where the form starts, so a finished refresh of the viewer calls for
// a new layout.
void ZuLogin::onUIRefreshFinished() { layoutForm(); }

void ZuLogin::layoutForm() {
  const CGRect scroll = scrollViewEvents_->frame();

  // The header's height is rounded down so that the form starts on a whole point; 35 is the place
  // buildForm gave it.
  const CGFloat top = documentViewer_ ? std::floor(documentViewer_->height()) : 35;
  CGRect credentials = viewLoginEventsCredentials_->frame();
  credentials.origin.y = top;
  viewLoginEventsCredentials_->setFrame(credentials);
  CGRect description = viewLoginEventsDescription_->frame();
  // The credentials are 88 high, which leaves a gap of 6 above the description.
  description.origin.y = top + 94;
  viewLoginEventsDescription_->setFrame(description);

  CGFloat bottom = std::floor(description.origin.y + description.size.height + 10);
  CGRect login = buttonLoginEvents_->frame();
  CGRect reset = buttonResetPassword_->frame();
  reset.origin.x = 0;
  // In a scroll height of 600, without a header, the description starts at 129 and ends at 171, so
  // bottom is 181 and the buttons stick to the lower edge at 542. With a header of 420 bottom is
  // 566, above the limit of 520, so the buttons follow the text at 566.
  if (bottom > scroll.size.height - 80) {
    login.origin.y = bottom;
    reset.origin.y = bottom;
    bottom = std::floor(bottom + reset.size.height + 10);
  } else {
    login.origin.y = scroll.size.height - 58;
    reset.origin.y = scroll.size.height - 58;
  }
  buttonLoginEvents_->setFrame(login);
  buttonResetPassword_->setFrame(reset);
  // The content grows only when the buttons run past the edge: in the example with a header, 566 +
  // 44 + 10 = 620 exceeds 600 and the form scrolls. Otherwise it is as large as the view.
  scrollViewEvents_->setContentSize(bottom > scroll.size.height ? CGSize{scroll.size.width, bottom} : scroll.size);
}

// --- The start decision --------------------------------------------------------------

void ZuLogin::startLogon() {
  // The wait for the library may end after the user has left; no way on is chosen then.
  if (!isShown() || !library()) return;
  const std::int32_t state = library()->state();
  // The first case that fits wins. A screen reached by a segue keeps its form, a required login
  // comes before a pending password reset, and a pending reset before an anonymous logon.
  if (fromSegue_) {
    loadingViewDefault_->hide();
  } else if (ZuVapraSettings::bundleBool("LoginRequired") && !ZuVapraSettings::bundleBool("OnboardingEnabled") &&
             state != MapLibraryManager::kAccount) {
    hideLoadingViews();
    navigationItem()->setLeftBarButtonItem(nullptr);
    pushLoginViewController();
  } else if (ZuUser::hasToResetPassword()) {
    auto change = std::make_shared<ZuChangePasswordViewController>();
    // The stored credentials serve as user code and old password. If no password is stored the old
    // one is empty, and the change screen will not send a request.
    change->setUserCode(ZuUser::getUserCode().value_or(""));
    change->setOldPassword(ZuUser::getUserPassword().value_or(""));
    change->setForcedPasswordReset(true);
    if (auto navigation = navigationController()) {
      navigation->setNavigationBarHidden(false);
      navigation->pushViewControllerAnimated(change, true);
    }
  } else if (state == MapLibraryManager::kLoggedOff) {
    // Registered before the logon so that its outcome, in onLogon or onErrorWithException, reaches
    // this screen.
    library()->registerUpdateHandler(self());
    library()->logonAnonymous();
  } else {
    // Anonymous, or an account with or without a stored user name.
    loggedOn();
  }
}

void ZuLogin::pushLoginViewController() {
  if (auto navigation = navigationController()) {
    navigation->pushViewControllerAnimated(std::make_shared<ZuLoginViewController>(), false);
  }
}

void ZuLogin::hideLoadingViews() {
  loadingViewProgress_->hide();
  loadingViewDefault_->hide();
}

void ZuLogin::loggedOn() {
  if (ZuStatic::getIsFirstRun()) ZuStatic::setIsFirstRun(false);
  // An attempt from the form is still open: the mark is dropped and the form shown again. After a
  // successful account sign-in onLogon has already cleared the mark, so that path goes on below.
  if (ZuVariables::getUserTriedToLogin()) {
    ZuVariables::setUserTriedToLogin(false);
    hideLoadingViews();
    return;
  }
  if (!isShown() || routed_) return;
  // Shared with onFinishedLoading, so whichever of the two comes first performs the segue and the
  // other does not repeat it.
  routed_ = true;
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("refreshMenu", nullptr, {});
  performSegueWithIdentifierSender("loggedOn", std::any());
}

// The loading screen after the logon loads the configured organisation: the
// document store asks for its content. (The app has no file store yet.)
void ZuLogin::prepareForSegueSender(UIStoryboardSegue& segue, const std::any&) {
  if (segue.identifier() != "loggedOn") return;
  auto root = ZuStatic::lokari();
  // A missing root object or document store is passed over, and the segue goes ahead without a
  // code being set.
  if (auto documents = root ? root->getDocumentManager() : nullptr) {
    documents->setOrganisationCode(ZuVapraSettings::getOrganisationCode().value_or(""));
  }
}

// --- Signing in from the form -----------------------------------------------------------

bool ZuLogin::textFieldShouldReturn(UITextField& textField) {
  // Return leads from the user code to the password, and from there to the login itself.
  if (textField.tag() == 100) {
    eventPassword_->becomeFirstResponder();
  } else if (textField.tag() == 101) {
    textField.resignFirstResponder();
    login();
  }
  return true;
}

void ZuLogin::login() {
  view()->endEditing(true);
  loadingViewDefault_->show();
  userCode_ = eventUsercode_->text();
  // The password goes through withoutSpaces, the user code does not. Both are kept in members
  // because the lookup of an e-mail address answers later and still needs the password.
  userPassword_ = ZuSignInSupport::withoutSpaces(eventPassword_->text());
  if (userCode_.empty() || userPassword_.empty()) {
    ZuSignInSupport::alert("", "ErrorDescriptionMissingUsernameOrPassword");
    loadingViewDefault_->hide();
    return;
  }
  // An "@" marks an e-mail address. The server has to turn it into a user code first, and
  // onSuccessWithMessage then carries on with the sign-in.
  if (userCode_.find('@') != std::string::npos && mapApiUser_) {
    mapApiUser_->checkUserEmailAddressUserPassword(userCode_, userPassword_);
  } else if (library()) {
    startLogonWithUsernamePassword(userCode_, userPassword_);
  } else {
    ZuSignInSupport::alert("", "ErrorDescriptionMapLibraryNotConnected");
    loadingViewDefault_->hide();
  }
}

// The library must be there: the callers check it, and this method uses it without asking again.
void ZuLogin::startLogonWithUsernamePassword(const std::string& userCode, const std::string& password) {
  ZuVariables::setUserTriedToLogin(true);
  ZuVariables::setUserCode(userCode);
  ZuVariables::setUserPassword(password);
  // An account logon starts from the logged-off state. From an anonymous session, for example, the
  // library is logged off first and onLogoff picks up the credentials stored above.
  if (library()->state() != MapLibraryManager::kLoggedOff) {
    // Set before logoff(), so that it holds even if onLogoff is called during that call.
    reloggingToAccount_ = true;
    library()->logoff();
  } else {
    library()->logonWithAccountUserPassword(userCode, password);
  }
}

void ZuLogin::onLogoff() {
  if (!reloggingToAccount_) return;
  // Cleared before anything else, so that a later logoff for another reason does not sign on
  // again.
  reloggingToAccount_ = false;
  const std::string userCode = ZuVariables::getUserCode();
  const std::string password = ZuVariables::getUserPassword();
  if (!userCode.empty() && !password.empty() && library()->state() == MapLibraryManager::kLoggedOff) {
    library()->logonWithAccountUserPassword(userCode, password);
  }
}

void ZuLogin::onLogon() {
  if (!isShown() || !library()) return;
  const std::string userCode = ZuVariables::getUserCode();
  const std::string password = ZuVariables::getUserPassword();
  // Credentials left from an attempt together with an account state mean that the attempt
  // succeeded, and only then are they stored. Emptying the password below also keeps a repeated
  // onLogon from coming in here again.
  if (!userCode.empty() && !password.empty() && library()->state() == MapLibraryManager::kAccount) {
    ZuUser::setUserCode(userCode);
    ZuUser::setUserPassword(password);
    // The attempt's password stays in the protected store only.
    ZuVariables::setUserPassword("");
    ZuVariables::setUserTriedToLogin(false);
    // The menu has to wait for this answer: onSuccessWithMessage stores the name and address and
    // then calls loggedOn.
    if (mapApiUser_) mapApiUser_->obtainUserWithUserCode(userCode);
  } else if (library()->state() == MapLibraryManager::kAnonymous) {
    loggedOn();
  }
}

void ZuLogin::onSuccessWithMessage(const std::string& transactionId, const std::shared_ptr<ZuMessage>& message) {
  if (transactionId == "ObtainUser") {
    ZuUser::setUsername(std::string(message->attribute("UserDisplayName")->value()));
    auto email = message->attribute("UserEMailAddress");
    // Without an address in the answer, the stored one is left as it is.
    if (!email->isNull()) ZuUser::setUserEmail(std::string(email->value()));
    // The organisation's content is loaded afresh for the signed-in user.
    ZuSignInSupport::markSelectedOrganisationFilesNotLoaded();
    loggedOn();
  } else if (transactionId == "CheckUserEmailAddress") {
    auto userCode = message->attribute("UserCode");
    // A missing code and an empty one both mean that the address is unknown. That ends either
    // flow, so the reset mark goes too.
    if (userCode->isNull() || userCode->value().empty()) {
      ZuSignInSupport::alert("ErrorTitleUnknownEmail", "ErrorDescriptionUnknownEmail");
      resettingPassword_ = false;
      loadingViewDefault_->hide();
      return;
    }
    // From here on the user code replaces the typed address, as both the reset and the sign-in
    // work with the code.
    userCode_ = userCode->value();
    // The same lookup serves both flows, and this mark tells which button started it.
    if (resettingPassword_) {
      confirmPasswordReset();
    } else if (library()) {
      startLogonWithUsernamePassword(userCode_, userPassword_);
    }
  }
}

void ZuLogin::onFailureWithException(const std::string& transactionId, const ZuException& exception) {
  logFailure(transactionId, exception);
  ZuSupportFunctions::showAlertWithTitleAndText("", ZuSignInSupport::failureText(exception));
  loadingViewDefault_->hide();
  // Ends a running reset, so that a late answer from the library is ignored by onObtainedUser and
  // onResetPassword.
  resettingPassword_ = false;
}

// --- Forgotten password ---------------------------------------------------------------

void ZuLogin::onResetPasswordPressed() {
  // Set before the lookup, because the answering callbacks ignore or misdirect a result without
  // it.
  resettingPassword_ = true;
  userCode_ = eventUsercode_->text();
  if (userCode_.empty()) {
    ZuSignInSupport::alert("", "NewPasswordMissingEmailOrUserCode");
    resettingPassword_ = false;
    return;
  }
  // A user code is looked up by the library and answered in onObtainedUser; an address is looked
  // up by the server and answered in onSuccessWithMessage. Both lead to confirmPasswordReset.
  if (userCode_.find('@') == std::string::npos) {
    if (library()) library()->obtainUserWithUserCode(userCode_);
  } else if (mapApiUser_) {
    mapApiUser_->checkUserEmailAddressUserPassword(userCode_, userPassword_);
  }
}

void ZuLogin::onObtainedUser(const std::shared_ptr<MapUser>& user) {
  // Another screen's lookup is none of this form's business.
  if (!resettingPassword_) return;
  // A known user without an e-mail address is refused like an unknown one.
  if (user && ZuSignInSupport::present(user->userEmailAddress())) {
    confirmPasswordReset();
  } else {
    ZuSignInSupport::alert("", "NewPasswordNoEmailFound");
    resettingPassword_ = false;
  }
}

// Asks before anything is reset. No ends the flow here; after OK the mark stays set until
// onResetPassword reports the outcome.
void ZuLogin::confirmPasswordReset() {
  std::weak_ptr<ZuLogin> weak = self();
  present(*this, "", ZuSignInSupport::text("NewPasswordConfirm"),
          {UIAlertAction::actionWithTitleStyleHandler(ZuSignInSupport::text("No"), UIAlertActionStyle::Cancel,
                                                      [weak](UIAlertAction&) {
                                                        if (auto self = weak.lock()) self->resettingPassword_ = false;
                                                      }),
           UIAlertAction::actionWithTitleStyleHandler("OK", UIAlertActionStyle::Default, [weak](UIAlertAction&) {
             auto self = weak.lock();
             if (self && self->library()) self->library()->resetUserPasswordWithUserCode(self->userCode_);
           })});
}

void ZuLogin::onResetPassword(bool success) {
  // Results of a reset that this form did not start, or has given up, bring no message here.
  if (!resettingPassword_) return;
  ZuSignInSupport::alert("", success ? "NewPasswordSent" : "NewPasswordSendFailed");
  resettingPassword_ = false;
}

// --- Loading and library errors -------------------------------------------------------------

void ZuLogin::onProgressUpdate(float progress) { loadingViewProgress_->setProgress(progress); }

void ZuLogin::onFinishedLoading() {
  if (!isShown() || !library()) return;
  // A required login goes before the menu: without an account the login screen is pushed and
  // routed_ stays false.
  if (ZuVapraSettings::bundleBool("LoginRequired") && library()->state() != MapLibraryManager::kAccount) {
    hideLoadingViews();
    pushLoginViewController();
  } else if (!routed_) {
    routed_ = true;
    performSegueWithIdentifierSender("loggedOn", std::any());
  }
}

// Writes the transaction and the raw reason to the device log, while the alerts show the text made
// by failureText.
void ZuLogin::logFailure(const std::string& transactionId, const ZuException& exception) {
  ZuSystemLog::write("Error: " + transactionId);
  ZuSystemLog::write("Exception: " + exception.reason());
}

void ZuLogin::onErrorWithException(const std::string& transactionId, const ZuException& exception) {
  logFailure(transactionId, exception);
  if (transactionId == "logonAnonymous") {
    std::weak_ptr<ZuLogin> weak = self();
    present(*this, "", ZuSignInSupport::text("ErrorDescriptionLogonAnonymousNoConnection"),
            {UIAlertAction::actionWithTitleStyleHandler("OK", UIAlertActionStyle::Default, [weak](UIAlertAction&) {
              auto self = weak.lock();
              // The state may have changed while the alert was open, so the anonymous logon is
              // repeated only if the library is still logged off.
              if (self && self->library() &&
                  self->library()->state() == MapLibraryManager::kLoggedOff) {
                self->library()->logonAnonymous();
              }
            })});
    // Returns before the cover is hidden, since without any session the form is not shown and OK
    // tries again.
    return;
  }
  if (transactionId == "logonWithAccount") {
    // The attempt failed: its password is not kept.
    ZuVariables::setUserPassword("");
    // Goes by the exact wording of the reason; any other text falls through to the general
    // message.
    if (exception.reason() == "Element 'UserPassword' is mandatory") {
      ZuSignInSupport::alert("", "ErrorDescriptionNoPassword");
    } else {
      ZuSupportFunctions::showAlertWithTitleAndText("", ZuSignInSupport::failureText(exception));
    }
  } else if (transactionId != "UnlinkDevice") {
    ZuSupportFunctions::showAlertWithTitleAndText("", ZuSignInSupport::failureText(exception));
  }
  // Uncovers the form so that the user can try again.
  loadingViewDefault_->hide();
}
