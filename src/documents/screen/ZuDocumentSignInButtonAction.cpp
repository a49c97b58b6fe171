/*
 * Turns a tap on a sign-in button into a call on the screen's host, with the values read from the
 * current page's string answers. A tap first waits for the answer store to finish saving, then
 * branches on the button's action number. Sign-in, registration and password reset pass typed
 * texts on, while Facebook and LinkedIn go through their login services and report later from
 * callbacks. Those callbacks hold screen, host and button weakly, so a page closed in the meantime
 * is not kept alive. Paths that stop early release the button so that it can be tapped again.
 */
#include "documents/screen/ZuDocumentSignInButtonAction.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/ZuSocialMediaFacebookManager.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputValidation.h"
#include "documents/screen/ZuDocumentScreenHost.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/internal/ZuDocumentButtonEnding.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/social/ZuSocialNetworks.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The address the LinkedIn application registration sends the web sign-in back to.
constexpr const char* kLinkedInRedirectAddress = "https://localhost/oauth";

// Built on first use and then shared, so the app sign-in and the web sign-in ask for the same
// permissions.
const std::vector<std::string>& linkedInPermissions() {
  static const std::vector<std::string> permissions{"r_basicprofile", "r_emailaddress"};
  return permissions;
}

void showSignInAlert(const std::string& text) { ZuSupportFunctions::showAlertWithTitleAndText("", text); }

// The current page's string answers by their constraint ("5" e-mail
// address, "10" password, "15" user code), in order.
std::map<std::string, std::vector<std::string>> currentTopicTextsByConstraint(const ZuDocumentDefaultViewer& screen) {
  // Answers of other property types are skipped, and an answer without a value adds an empty text.
  // Positions in each list therefore match the fields on the page, which the registration relies
  // on to tell the first password from the second.
  std::map<std::string, std::vector<std::string>> texts;
  const auto& answerStore = screen.answerStore();
  if (!answerStore) return texts;
  for (const auto& answer : answerStore->getInputAnswersForTopic(screen.paging().currentActualTopicIndex())) {
    if (answer && answer->inputAnswerPropertyType() == 5) {
      texts[answer->inputAnswerStringTypeConstraint()].push_back(answer->getValueAsString().value_or(""));
    }
  }
  return texts;
}

// The validation takes an index one lower than the answer store does: for current index 3 the
// answers are read with 3 and validated with 2.
bool hasValidCurrentTopic(ZuDocumentDefaultViewer& screen) {
  return screen.validation().hasValidInputAnswersForTopicWithIndex(screen.paging().currentActualTopicIndex() - 1);
}

// Null when the screen has no host, or when its host is a plain view controller that does not
// implement ZuDocumentScreenHost. Callers check for null before asking what the host responds to.
std::shared_ptr<ZuDocumentScreenHost> customHostOf(const ZuDocumentDefaultViewer& screen) {
  return std::dynamic_pointer_cast<ZuDocumentScreenHost>(screen.host());
}

}  // namespace

void ZuDocumentSignInButtonAction::performOnScreenWithButtonSettingsOnFinished(
    ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button, const ZuDocumentButtonSettings& settings,
    const std::function<void()>& onFinished) const {
  // The tap ended the editing: the text just typed is still being written
  // on the background queue, and every way of signing in reads the answers.
  const auto& answerStore = screen.answerStore();
  // Without a store there are no queued edits to wait for, so the action runs at once.
  if (!answerStore) {
    performWithWrittenAnswers(screen, button, settings, onFinished);
    return;
  }
  std::weak_ptr<ZuDocumentDefaultViewer> weak =
      std::static_pointer_cast<ZuDocumentDefaultViewer>(screen.shared_from_this());
  // The callback may run after this method has returned, so it copies the settings and onFinished
  // instead of referring to the caller's. If the screen is gone by then, nothing runs, onFinished
  // included.
  answerStore->checkSavingStateWithOnFinishedSaving([weak, button, settings, onFinished] {
    if (auto self = weak.lock()) performWithWrittenAnswers(*self, button, settings, onFinished);
  });
}

void ZuDocumentSignInButtonAction::performWithWrittenAnswers(ZuDocumentDefaultViewer& screen,
                                                             const std::shared_ptr<UIButton>& button,
                                                             const ZuDocumentButtonSettings& settings,
                                                             const std::function<void()>& onFinished) {
  // Each branch has to end the button's tap itself, by finishing or releasing it, or hand that
  // duty on to a callback. Numbers not listed here fall through to the password reset.
  switch (settings.buttonAction) {
    case 30:
    case 40:
      // A refused attempt releases the button without calling onFinished, so whatever follows a
      // completed action does not start.
      if (!signInOnScreenWithButtonAction(screen, settings.buttonAction)) {
        ZuDocumentButtonEnding::release(button);
        return;
      }
      ZuDocumentButtonEnding::finish(button, onFinished);
      return;
    case 31:
      // The login is asynchronous: finish runs right after it is started, and the host hears of a
      // successful login separately, from the login's own callback.
      if (hasValidCurrentTopic(screen)) logOnFacebookOnScreen(screen);
      ZuDocumentButtonEnding::finish(button, onFinished);
      return;
    case 33:
      logOnLinkedInOnScreen(screen, button, onFinished);
      return;
    default:
      resetUserPasswordOnScreen(screen, button, onFinished);
      return;
  }
}

void ZuDocumentSignInButtonAction::resetUserPasswordOnScreen(ZuDocumentDefaultViewer& screen,
                                                             const std::shared_ptr<UIButton>& button,
                                                             const std::function<void()>& onFinished) {
  // A modifiable copy, because looking up a constraint the page lacks inserts an empty list. That
  // is what makes the empty() test on the next line valid for a page without an e-mail field.
  auto texts = currentTopicTextsByConstraint(screen);
  // The reset takes the first address on the page, whereas signing in takes the last: with "a" and
  // "b" typed, the reset uses "a" and the sign-in "b".
  const std::string email = texts["5"].empty() ? std::string() : texts["5"].front();
  if (email.empty()) {
    showSignInAlert(ZuVapraSettings::localizedString("DVMissingEmailAddress"));
    ZuDocumentButtonEnding::release(button);
    return;
  }
  auto custom = customHostOf(screen);
  if (!custom || !custom->respondsToOnResetUserPassword()) {
    // Nothing to reset with; the button stays usable.
    ZuDocumentButtonEnding::release(button);
    return;
  }
  std::weak_ptr<ZuDocumentScreenHost> weakHost = custom;
  std::weak_ptr<UIButton> weakButton = button;
  // Shared by both alert buttons, so the button is released whichever one is chosen. The alert
  // outlives this call, hence the weak reference.
  auto enable = [weakButton](UIAlertAction&) { ZuDocumentButtonEnding::release(weakButton.lock()); };
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("DVResetPassword"), UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("Cancel"),
                                                              UIAlertActionStyle::Cancel, enable));
  // Confirming releases the button, then asks the host for the reset, then runs onFinished. The
  // last step happens even if the host has gone; cancelling skips both the reset and onFinished.
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      ZuVapraSettings::localizedString("DVReset"), UIAlertActionStyle::Default,
      [enable, weakHost, email, onFinished](UIAlertAction& action) {
        enable(action);
        if (auto owner = weakHost.lock()) owner->onResetUserPassword({{"email", email}});
        if (onFinished) onFinished();
      }));
  ZuSupportFunctions::presentAlert(alert);
}

// Starts the Facebook login and returns before its result is known. Without a configured app ID it
// shows an alert and never reaches the login manager.
void ZuDocumentSignInButtonAction::logOnFacebookOnScreen(ZuDocumentDefaultViewer& screen) {
  const auto appId = ZuVapraSettings::bundleString("FacebookAppID");
  if (!appId || appId->empty()) {
    showSignInAlert("Facebook hasn't been configured for this app");
    return;
  }
  // The callback needs the host and not the screen, so a login that completes after the screen has
  // closed can still be reported while the host exists.
  std::weak_ptr<UIViewController> weakHost = screen.host();
  ZuSocialMediaFacebookManager::sharedManager()->loginWithReadPermissionsOnFacebookLoginFinished(
      {"email", "public_profile"}, [weakHost](const std::optional<std::string>& accessToken, bool cancelled,
                                              const auto&, const auto&, const std::optional<NSError>& error) {
        if (error) {
          ZuSystemLog::write("[ZuDocumentDefaultViewer] Facebook error: " + error->description());
          return;
        }
        // A cancelled login signs nobody in.
        if (cancelled || !accessToken) return;
        // Casting an expired host yields null, so one test covers both a host that is gone and one
        // of another type. The host is told that a login took place; the token itself is not
        // passed.
        auto custom = std::dynamic_pointer_cast<ZuDocumentScreenHost>(weakHost.lock());
        if (custom && custom->respondsToOnLoggedOnFacebook()) custom->onLoggedOnFacebook();
      });
}

// Checks the page's validity before reading any text. A true result makes the caller finish the
// button and run onFinished; it does not mean that the host has accepted the credentials.
bool ZuDocumentSignInButtonAction::signInOnScreenWithButtonAction(ZuDocumentDefaultViewer& screen,
                                                                  std::int32_t action) {
  if (!hasValidCurrentTopic(screen)) return false;
  auto custom = customHostOf(screen);
  auto texts = currentTopicTextsByConstraint(screen);
  auto last = [&texts](const char* kind) { return texts[kind].empty() ? std::string() : texts[kind].back(); };
  // The bounds check lets a page with a single password field yield an empty repeat instead of
  // reading past the list.
  auto nth = [&texts](const char* kind, std::size_t n) {
    return n < texts[kind].size() ? texts[kind][n] : std::string();
  };
  const std::string email = last("5");
  if (action == 30) {
    const std::string password = last("10");
    const std::string userCode = last("15");
    // The password is required, along with at least one of address and user code. A user code "X7"
    // with a password passes without an address, and the host then gets just "password" and
    // "userCode".
    if (password.empty() || (email.empty() && userCode.empty())) {
      showSignInAlert(ZuVapraSettings::localizedString("DVMissingFields"));
      return false;
    }
    ZuValue::Dictionary values{{"password", password}};
    // Empty texts are left out, so the host can tell what was filled in by which keys are present.
    if (!email.empty()) values["email"] = email;
    if (!userCode.empty()) values["userCode"] = userCode;
    if (custom && custom->respondsToOnLogonWithEmailAddress()) custom->onLogonWithEmailAddress(values);
    return true;
  }
  // The first two password fields in page order are taken as the password and its repeat. Both go
  // to the host as typed; they are not compared here.
  const std::string password = nth("10", 0);
  const std::string repeat = nth("10", 1);
  if (email.empty() || password.empty() || repeat.empty()) {
    showSignInAlert(ZuVapraSettings::localizedString("DVMissingFields"));
  } else if (custom && custom->respondsToOnRegisterEmailAddress()) {
    custom->onRegisterEmailAddress({{"email", email}, {"password", password}, {"passwordRepeat", repeat}});
  }
  return true;
}

// Tries the LinkedIn app first, and turns to the web for two particular error codes. The button
// stays held until one of the callbacks releases it.
void ZuDocumentSignInButtonAction::logOnLinkedInOnScreen(ZuDocumentDefaultViewer& screen,
                                                         const std::shared_ptr<UIButton>& button,
                                                         const std::function<void()>& onFinished) {
  const std::weak_ptr<UIButton> weakButton = button;
  // An invalid page ends here: the button is released and no sign-in starts.
  if (!hasValidCurrentTopic(screen)) {
    ZuDocumentButtonEnding::release(weakButton.lock());
    return;
  }
  std::weak_ptr<ZuDocumentDefaultViewer> weak =
      std::static_pointer_cast<ZuDocumentDefaultViewer>(screen.shared_from_this());
  ZuSocialNetworks::current()->signInToLinkedInWithPermissionsStateShowGoToAppStoreDialog(
      linkedInPermissions(), std::nullopt, true,
      [weak, weakButton, onFinished](const std::optional<std::string>& accessToken,
                                     const std::optional<NSError>& error) {
        auto self = weak.lock();
        // With the screen gone there is no host to report to and no page to show an alert for.
        if (!self) return;
        if (!error && accessToken) {
          auto custom = customHostOf(*self);
          if (custom && custom->respondsToOnLoggedOnLinkedInWithAccessToken()) {
            custom->onLoggedOnLinkedInWithAccessToken(*accessToken);
          }
          ZuDocumentButtonEnding::release(weakButton.lock());
          return;
        }
        // Without the LinkedIn app the person signs in on the web.
        if (error && (error->code() == 3 || error->code() == 6)) {
          // The web sign-in takes over the button and onFinished, so this callback must not
          // release the button as well.
          logOnLinkedInOnTheWebOnScreen(*self, weakButton.lock(), onFinished);
          return;
        }
        showSignInAlert(ZuVapraSettings::localizedString("DVLinkedInLoginFailed"));
        ZuDocumentButtonEnding::release(weakButton.lock());
      });
}

// Reached from the app sign-in's callback, where the button may already be gone, so the button can
// be null here.
void ZuDocumentSignInButtonAction::logOnLinkedInOnTheWebOnScreen(ZuDocumentDefaultViewer& screen,
                                                                 const std::shared_ptr<UIButton>& button,
                                                                 const std::function<void()>& onFinished) {
  const std::weak_ptr<UIButton> weakButton = button;
  const double now = std::chrono::duration<double>(NSRunLoop::mainRunLoop()->wallNow().time_since_epoch()).count();
  char state[64];
  // The state is "linkedin" followed by the seconds since the epoch with six decimals, such as
  // "linkedin1700000000.000000". That is 25 characters, well within the buffer, and snprintf would
  // cut a longer one short.
  std::snprintf(state, sizeof state, "linkedin%f", now);
  // Designated initializers must keep the order in which the struct declares its fields. A client
  // setting that is absent is sent as an empty string.
  ZuSocialNetworks::LinkedInWebSignIn request{.clientId = ZuVapraSettings::getLinkedInClientId().value_or(""),
                                              .clientSecret = ZuVapraSettings::getLinkedInClientSecret().value_or(""),
                                              .redirectAddress = kLinkedInRedirectAddress,
                                              .permissions = linkedInPermissions(),
                                              .state = state,
                                              .cancelTitle = ZuVapraSettings::localizedString("Close")};
  std::weak_ptr<ZuDocumentDefaultViewer> weak =
      std::static_pointer_cast<ZuDocumentDefaultViewer>(screen.shared_from_this());
  ZuSocialNetworks::current()->signInToLinkedInOnTheWeb(
      std::move(request),
      [weak, weakButton, onFinished](const std::optional<std::string>& profile, const std::optional<NSError>& error) {
        auto self = weak.lock();
        if (!self) return;
        // Success needs a profile as well as no error; a result with neither counts as a failure
        // and is logged as "no profile".
        if (!error && profile) {
          auto custom = customHostOf(*self);
          if (custom && custom->respondsToOnLoggedOnLinkedInWithUserInfo())
            custom->onLoggedOnLinkedInWithUserInfo(*profile);
        } else {
          ZuSystemLog::write("error : " + (error ? error->description() : std::string("no profile")));
          showSignInAlert(ZuVapraSettings::localizedString("DVLinkedInLoginFailed"));
        }
        // Runs after success and failure alike: the button is usable again before onFinished is
        // called.
        ZuDocumentButtonEnding::release(weakButton.lock());
        if (onFinished) onFinished();
      });
}
