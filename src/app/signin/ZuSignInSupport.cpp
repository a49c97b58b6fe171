/*
 * Holds the steps that several sign-in screens share, as static functions without state of their
 * own; what they read and store lives in ZuStatic, ZuVariables, ZuUser and the bundle's settings.
 * The account logon is the longest path: it logs on, looks the user up, stores the account and
 * only then calls back, with failures turned into words by failureText. The form checks show their
 * own alert and return false, so a caller just stops. Functions that depend on the composition
 * root, the window or the selected organisation do nothing or return null when it is absent.
 */
#include "app/signin/ZuSignInSupport.h"

#include <algorithm>
#include <cstdint>

#include "app/ZuMapApiUser.h"
#include "app/ZuPasswordStrengthValidator.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/ZuLokari.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "library/MapLibraryManager.h"
#include "library/MapUser.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuSupportFunctions.h"

std::shared_ptr<MapLibraryManager> ZuSignInSupport::library() {
  auto lokari = ZuStatic::lokari();
  return lokari ? lokari->getMapLibraryManager() : nullptr;
}

std::shared_ptr<ZuMapApiUser> ZuSignInSupport::mapApiUserWithDelegateConnection(
    const std::shared_ptr<ZuMapApiDelegate>& delegate, std::shared_ptr<QuorvelConnection> connection) {
  // A bundle without "ApplicationCode" still gives a client, with an empty code; telling the
  // person about it is left to tellOnceWithoutApplicationCode.
  return std::make_shared<ZuMapApiUser>(delegate, std::move(connection), library(),
                                        ZuVapraSettings::bundleString("ApplicationCode").value_or(""),
                                        ZuStatic::getPushNotificationtoken());
}

std::string ZuSignInSupport::text(const std::string& key) { return ZuVapraSettings::localizedString(key); }

void ZuSignInSupport::alert(const std::string& titleKey, const std::string& textKey) {
  // An empty title key is not looked up, so the strings table has no say in what an untitled alert
  // shows.
  ZuSupportFunctions::showAlertWithTitleAndText(titleKey.empty() ? "" : text(titleKey), text(textKey));
}

void ZuSignInSupport::tellOnceWithoutApplicationCode(bool& told) {
  // A code that is present returns without setting `told`. The flag belongs to the caller, so a
  // screen that polls can call this on each round and the alert still shows once per flag.
  if (told || !ZuVapraSettings::bundleString("ApplicationCode").value_or("").empty()) return;
  told = true;
  ZuSupportFunctions::showAlertWithTitleAndText(
      "", NSBundle::mainBundle()->localizedStringForKeyValueTable(
              "ErrorDescriptionNoApplicationCode",
              "This app has no application code set up (\"ApplicationCode\"), so it cannot reach its server.",
              std::nullopt));
}

bool ZuSignInSupport::focusNextField(const UITextField& field, UIView& form) {
  // The form's tags must run without gaps in the order of the fields: from tag 3 just tag 4 is
  // tried, and a missing 4 ends the chain even if there is a 5. The result is also false when the
  // next view refuses the focus.
  auto next = form.viewWithTag(field.tag() + 1);
  return next && next->becomeFirstResponder();
}

bool ZuSignInSupport::checkNewPasswordConfirmation(const std::string& newPassword, const std::string& confirmation) {
  constexpr std::size_t kMinimumLength = 8;
  const ZuPasswordStrengthValidator longEnough({ZuPasswordStrengthValidator::Rule::length(kMinimumLength, SIZE_MAX)});
  // Length comes before the comparison, so "abc" confirmed as "abd" is reported as too short and
  // not as a mismatch. SIZE_MAX leaves the length without an upper limit.
  if (!longEnough.validates(newPassword)) {
    alert("Error", "ErrorDescriptionNewPasswordTooShort");
    return false;
  }
  if (newPassword != confirmation) {
    alert("Error", "ErrorDescriptionNewPasswordsDontMatch");
    return false;
  }
  return true;
}

bool ZuSignInSupport::checkFieldsFilledIn(const std::vector<TypedField>& fields) {
  std::string missing;
  std::int64_t missingCount = 0;
  for (const TypedField& field : fields) {
    if (!field.text.empty()) continue;
    // The separator goes in front of each label but the first: two empty fields labelled Name and
    // City give "Name, City" and a count of 2. The count goes along so that the sentence can be
    // worded for one field or for several.
    missing += (missing.empty() ? "" : ", ") + text(field.labelKey);
    ++missingCount;
  }
  if (missingCount == 0) return true;
  ZuSupportFunctions::showAlertWithTitleAndText(text("Error"),
                                                ZuSupportFunctions::getMandatoryFieldsText(missing, missingCount));
  return false;
}

std::string ZuSignInSupport::withoutSpaces(std::string password) {
  // remove moves the kept characters to the front and erase cuts off the rest, so "a b c" becomes
  // "abc". Only the space character goes; tabs and other white space stay.
  password.erase(std::remove(password.begin(), password.end(), ' '), password.end());
  return password;
}

std::string ZuSignInSupport::failureText(const ZuException& failure) {
  const std::string& name = failure.name();
  const std::string_view wrong = "InvalidUserCodeOrPassword";
  // The name only has to end in these words, so one with a prefix in front matches too. The size
  // is tested first because the subtraction is unsigned: a shorter name would wrap round to a huge
  // position and compare would throw.
  if (name.size() >= wrong.size() && name.compare(name.size() - wrong.size(), wrong.size(), wrong) == 0) {
    return text("ErrorDescriptionInvalidUserCodeOrPassword");
  }
  if (name == "MissingRequiredField") return text("ErrorDescriptionMissingUsernameOrPassword");
  return ZuFailureNotice::wordsFor("SignInFailed", "Signing in did not work. Check the connection and try again.");
}

std::string ZuSignInSupport::passwordChangeFailureText(const ZuException& failure) {
  // Logs the failure itself, unlike failureText, whose callers do that; logging it again at the
  // call site would double the entry.
  ZuFailureNotice::log("Password change", failure);
  if (failure.name() == "InvalidPassword") return text("ErrorDescriptionOldPasswordWrong");
  return ZuFailureNotice::wordsFor("PasswordChangeFailed", "The password was not changed. Please try again.");
}

void ZuSignInSupport::logonWithAccountPasswordOnFinishedOnFailed(const std::shared_ptr<MapLibraryManager>& library,
                                                                 const std::string& userCode,
                                                                 const std::string& password,
                                                                 std::function<void(bool)> onFinished,
                                                                 std::function<void(const std::string&)> onFailed) {
  // The callback holds the library weakly, so a logon still under way does not keep it alive.
  std::weak_ptr<MapLibraryManager> weak = library;
  library->logonWithAccountUserPasswordOnLogon(
      userCode, password,
      [weak, userCode, password, onFinished, onFailed](bool success, bool forcedPasswordReset,
                                                       const MapLibraryManager::Failure& failure) {
        // A reported failure is handled first, as it alone has a name to choose the words by. A
        // logon without success and without a failure, or one whose library has gone meanwhile,
        // gets the not-connected text.
        if (failure) {
          ZuFailureNotice::log("Sign-in", *failure);
          onFailed(failureText(*failure));
          return;
        }
        auto library = weak.lock();
        if (!success || !library) {
          onFailed(text("ErrorDescriptionMapLibraryNotConnected"));
          return;
        }
        // Cleared by the first successful logon, even before the user is looked up; from then on
        // the start screen no longer checks the connection before it waits for the library.
        if (ZuStatic::getIsFirstRun()) ZuStatic::setIsFirstRun(false);
        library->obtainUserWithUserCodeOnObtainedUser(
            userCode, [userCode, password, forcedPasswordReset, onFinished](const std::shared_ptr<MapUser>& user,
                                                                            const MapLibraryManager::Failure&) {
              // A lookup that finds nobody does not fail the sign-in: name and e-mail are left
              // alone, while the user code and password that just worked are stored all the same.
              if (user) {
                ZuUser::setUsername(user->userDisplayName());
                if (present(user->userEmailAddress())) ZuUser::setUserEmail(user->userEmailAddress());
              }
              ZuUser::setUserCode(userCode);
              ZuUser::setUserPassword(password);
              // Called last, so that the caller finds ZuUser already filled in.
              onFinished(forcedPasswordReset);
            });
      });
}

void ZuSignInSupport::showRootViewController() {
  auto main = UIStoryboard::mainStoryboard();
  auto window = UIApplication::sharedApplication()->keyWindow();
  if (!main || !window) return;
  try {
    window->setRootViewController(main->instantiateViewControllerWithIdentifier("RootViewController"));
  } catch (const ZuException&) {
    // A build without the scene stays here.
  }
}

void ZuSignInSupport::markSelectedOrganisationFilesNotLoaded() {
  auto organisation = ZuVariables::getSelectedOrganisation();
  if (!organisation) return;
  organisation->organisationFilesLoaded = false;
  auto lokari = ZuStatic::lokari();
  // Without a root or an organisation manager the mark is not persisted, but the selected
  // organisation in memory still carries it.
  if (lokari && lokari->getOrganisationManager()) lokari->getOrganisationManager()->persistOrganisation(organisation);
  ZuVariables::setSelectedOrganisation(organisation);
}

std::shared_ptr<ZuDocumentViewer> ZuSignInSupport::loginHeaderViewerWithWidthViewController(
    double width, const std::shared_ptr<UIViewController>& viewController) {
  // Asks for an active root first, because lokari() would make one on demand and a mere header
  // should not start it.
  auto lokari = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto store = lokari ? lokari->getDocumentManager() : nullptr;
  auto organisation = ZuVariables::getSelectedOrganisation();
  if (!store || !organisation) return nullptr;
  auto header = store->getDocumentWithDocumentCodeFolderId("LoginHeader", organisation->organisationRootFolderId);
  if (!header) return nullptr;
  // The height of 1 is only a starting value, as the viewer takes the document's height. The
  // arguments after the id mean no insert properties, not scrollable, full-width images, and not
  // images only.
  return ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
      {0, 0, width, 1}, header->folderDocumentId(), {}, false, true, false, viewController,
      ZuStatic::getDocumentViewerStyle());
}
