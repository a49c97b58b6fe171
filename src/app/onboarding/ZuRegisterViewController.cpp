/*
 * Builds the registration form in code, checks what was typed, and runs a chain of asynchronous
 * steps: register, wait for the library's event, log on, change the root screen. The loading view
 * goes up when a request starts and stays up through the whole chain; it comes down in fail() or
 * once logged on. Controls must exist before setupView() fills in their texts and colours, so
 * viewDidLoad() calls buildForm() first. The events_ handler ties the screen to the library, and
 * listen() attaches and detaches it as the screen comes and goes.
 */
#include "app/onboarding/ZuRegisterViewController.h"

#include <initializer_list>

#include "app/onboarding/internal/ZuWeakUpdateHandler.h"
#include "app/signin/ZuSignInSupport.h"
#include "library/MapLibraryManager.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr CGFloat kMargin = 16;
// A row is a 21-point caption, a field of 32 starting 22 below the row's top, and 8 points of gap:
// 22 + 32 + 8 = 62.
constexpr CGFloat kRow = 62;  // caption and field

}  // namespace

// Works before and after the view loads: the flag is kept because setupView() applies it again.
void ZuRegisterViewController::setShouldShowBackButton(bool show) {
  shouldShowBackButton_ = show;
  navigationItem()->setHidesBackButton(!show);
}

void ZuRegisterViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  buildForm();
  setupView();
}

// The form: five captioned fields on their background, the explanation and
// the register button on its own background.
void ZuRegisterViewController::buildForm() {
  // shared_from_this() needs a controller already owned by a shared_ptr, so this can't move into
  // the constructor.
  auto self = std::dynamic_pointer_cast<ZuRegisterViewController>(shared_from_this());
  containerView_ = std::make_shared<UIView>(view()->bounds());
  view()->addSubview(containerView_);
  const CGFloat width = view()->bounds().size.width;
  const CGFloat inner = width - 2 * kMargin;

  emailAndPasswordView_ = std::make_shared<UIView>(CGRect{0, 0, width, 5 * kRow + 8});
  containerView_->addSubview(emailAndPasswordView_);
  // Tags follow the order of this list and steer the return key. textFieldShouldReturn() treats
  // tag 5 as the last field, so adding or moving a field means changing that number and the 5 in
  // the heights as well.
  int tag = 1;
  // The list holds pointers to the members, so the loop stores the new controls in the members
  // themselves and not in copies.
  for (auto [label, field] : std::initializer_list<std::pair<std::shared_ptr<UILabel>*, std::shared_ptr<UITextField>*>>{
           {&emailAddressLabel_, &emailAddressTextField_},
           {&firstNameLabel_, &firstNameTextField_},
           {&lastNameLabel_, &lastNameTextField_},
           {&passwordLabel_, &passwordTextField_},
           {&passwordRepeatLabel_, &passwordRepeatTextField_}}) {
    // Tag 1 starts at 8 and tag 5 at 8 + 4 * 62 = 256. The last field then ends at 256 + 22 + 32 =
    // 310, inside the background's height of 318.
    const CGFloat top = 8 + (tag - 1) * kRow;
    *label = std::make_shared<UILabel>(CGRect{kMargin, top, inner, 21});
    *field = std::make_shared<UITextField>(CGRect{kMargin, top + 22, inner, 32});
    (*field)->setTag(tag++);
    (*field)->setDelegate(self);
    emailAndPasswordView_->addSubview(*label);
    emailAndPasswordView_->addSubview(*field);
  }
  emailAddressTextField_->inputTraits().autocapitalizationType = UITextAutocapitalizationType::None;
  passwordTextField_->inputTraits().secureTextEntry = true;
  passwordRepeatTextField_->inputTraits().secureTextEntry = true;

  // The background ends at 318, so the explanation starts 8 points lower at 326, and the button at
  // 326 + 54 = 380, 12 points under the explanation's end at 368.
  const CGFloat below = 5 * kRow + 16;
  descriptionLabel_ = std::make_shared<UILabel>(CGRect{kMargin, below, inner, 42});
  descriptionLabel_->setNumberOfLines(0);
  containerView_->addSubview(descriptionLabel_);

  registerButtonView_ = std::make_shared<UIView>(CGRect{kMargin, below + 54, inner, 44});
  containerView_->addSubview(registerButtonView_);
  registerButton_ = std::make_shared<UIButton>(CGRect{0, 0, inner, 44});
  registerButtonView_->addSubview(registerButton_);
  registerButton_->addTargetActionForControlEvents(self, &ZuRegisterViewController::onRegister,
                                                   UIControlEventTouchUpInside);
}

void ZuRegisterViewController::setupView() {
  mapLibraryManager_ = ZuSignInSupport::library();
  // Must come before listen(true), which does nothing while events_ is null.
  events_ = std::make_shared<ZuWeakUpdateHandler<ZuRegisterViewController>>(
      std::dynamic_pointer_cast<ZuRegisterViewController>(shared_from_this()));
  listen(true);

  loadingView_ = ZuLoadingView::loadingViewWithFrame(
      {0, 0, UIScreen::mainScreen()->bounds().size.width, view()->bounds().size.height});
  // Added after the form's container, so it lies over the form when shown.
  view()->addSubview(loadingView_);

  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  emailAndPasswordView_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  descriptionLabel_->setTextColor(KemColor::lightGrayTextColor());

  // The same hint for the five fields matches onRegister(), which refuses when one of them is
  // empty.
  for (const auto& field : {emailAddressTextField_, firstNameTextField_, lastNameTextField_, passwordTextField_,
                            passwordRepeatTextField_}) {
    field->setPlaceholder(ZuSignInSupport::text("Mandatory"));
  }
  emailAddressLabel_->setText(ZuSignInSupport::text("LoginEmail"));
  firstNameLabel_->setText(ZuSignInSupport::text("RegisterFirstName"));
  lastNameLabel_->setText(ZuSignInSupport::text("RegisterLastName"));
  passwordLabel_->setText(ZuSignInSupport::text("LoginPassword"));
  passwordRepeatLabel_->setText(ZuSignInSupport::text("SettingsConfirmPassword"));
  descriptionLabel_->setText(ZuSignInSupport::text("RegisterDescription"));
  registerButton_->setTitleForState(ZuSignInSupport::text("Register"), UIControlStateNormal);
  setTitle(ZuSignInSupport::text("Register"));
  navigationItem()->setHidesBackButton(!shouldShowBackButton_);

  // Both settings must be present. With just one, the button keeps its default look, so its text
  // and background colours change only as a pair.
  if (ZuVapraSettings::bundleString("NavigationBarBackgroundColor") &&
      ZuVapraSettings::bundleString("NavigationBarForegroundColor")) {
    registerButtonView_->setBackgroundColor(KemColor::appBackgroundColor());
    registerButton_->setTitleColorForState(KemColor::appForegroundColor(), UIControlStateNormal);
  }
}

void ZuRegisterViewController::viewWillLayoutSubviews() {
  // The form fills the view below the bars.
  CGRect frame = view()->bounds();
  // With a view 800 high and bars of 64, the container starts at 64 and is 736 high, so its bottom
  // stays at the view's bottom.
  frame.origin.y = topLayoutGuideLength();
  frame.size.height -= frame.origin.y;
  containerView_->setFrame(frame);
}

void ZuRegisterViewController::listen(bool on) {
  // Without a library there is nothing to attach to. The screen still opens, and onRegister()
  // reports the missing library when the button is tapped.
  if (!mapLibraryManager_ || !events_) return;
  if (on) {
    mapLibraryManager_->registerUpdateHandler(events_);
  } else {
    mapLibraryManager_->unregisterUpdateHandler(events_);
  }
}

void ZuRegisterViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // Opened over the sign-in form, whose navigation hides the bar: the
  // title and the way back are on it.
  navigationBar_.showFor(*this);
  listen(true);
}

// Also runs when another screen covers this one. An outcome that arrives meanwhile is not heard
// here, so no logon follows from it.
void ZuRegisterViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  navigationBar_.restoreAfter(*this);
  listen(false);
}

bool ZuRegisterViewController::textFieldShouldReturn(UITextField& textField) {
  if (textField.tag() == 5) {
    onRegister();
  } else {
    ZuSignInSupport::focusNextField(textField, *emailAndPasswordView_);
  }
  return true;
}

// Takes text ready to show: callers look a key up with text() first or pass an exception's reason.
// Hiding the loading view gives the form back for another try, with the typed texts still in it.
void ZuRegisterViewController::fail(const std::string& text) {
  ZuSupportFunctions::showAlertWithTitleAndText("", text);
  loadingView_->hide();
}

// Checks run from the cheapest refusal to the request itself, and the first one that fails ends
// the attempt. A request that is accepted returns at once; its result comes later through
// onRegisteredUserPasswordException(), with the loading view still up.
void ZuRegisterViewController::onRegister() {
  view()->endEditing(true);
  const std::string email = emailAddressTextField_->text();
  const std::string firstName = firstNameTextField_->text();
  const std::string lastName = lastNameTextField_->text();
  // Tests the raw texts, so a name of one space passes, and so do passwords made only of spaces,
  // which the check after the comparison catches.
  if (email.empty() || firstName.empty() || lastName.empty() || passwordTextField_->text().empty() ||
      passwordRepeatTextField_->text().empty()) {
    ZuSignInSupport::alert("", "DVMissingFields");
    return;
  }
  // Spaces are dropped before comparing, so "long pass" and "longpass" match. The stripped form is
  // also what gets registered and used to log on.
  const std::string password = ZuSignInSupport::withoutSpaces(passwordTextField_->text());
  const std::string repeat = ZuSignInSupport::withoutSpaces(passwordRepeatTextField_->text());
  if (password != repeat) {
    ZuSignInSupport::alert("", "ErrorDescriptionNewPasswordsDontMatch");
    return;
  }
  // Reached when both passwords were only spaces: "   " and "  " both become "" and match.
  if (password.empty()) {
    ZuSignInSupport::alert("", "ErrorDescriptionMissingUsernameOrPassword");
    return;
  }
  loadingView_->show();
  if (!mapLibraryManager_) {
    fail(ZuSignInSupport::text("ErrorDescriptionMapLibraryNotConnected"));
    return;
  }
  try {
    mapLibraryManager_->registerUserWithEmailAddressFirstNameLastNamePassword(email, firstName, lastName, password);
  } catch (const ZuException& exception) {
    // The library refuses to register while an account is logged on.
    fail(exception.reason());
  }
}

void ZuRegisterViewController::onRegisteredUserPasswordException(const std::string& userCode,
                                                                  const std::string& password,
                                                                  const std::optional<ZuException>& exception) {
  if (exception) {
    fail(exception->reason());
    return;
  }
  // Logs on with the user code the library assigned, not the e-mail address. The loading view
  // stays up because the chain goes on.
  logonWithAccountPassword(userCode, password);
}

void ZuRegisterViewController::logonWithAccountPassword(const std::string& userCode, const std::string& password) {
  // The callbacks hold the screen weakly: a screen closed during the logon can be freed, and its
  // late answer is then dropped.
  std::weak_ptr<ZuRegisterViewController> weak =
      std::dynamic_pointer_cast<ZuRegisterViewController>(shared_from_this());
  ZuSignInSupport::logonWithAccountPasswordOnFinishedOnFailed(
      mapLibraryManager_, userCode, password,
      [weak](bool) {
        if (auto self = weak.lock()) self->onFinishedLoggingIn();
      },
      [weak](const std::string& text) {
        if (auto self = weak.lock()) self->fail(text);
      });
}

void ZuRegisterViewController::onFinishedLoggingIn() {
  loadingView_->hide();
  // Done before the root screen is shown, so that screen starts with the files already marked.
  ZuSignInSupport::markSelectedOrganisationFilesNotLoaded();
  ZuSignInSupport::showRootViewController();
}
