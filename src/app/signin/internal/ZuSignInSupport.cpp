/*
 * Helpers that reach the library through the composition root, make API users from the app's
 * settings, show localized alerts and handle form fields.
 */
#include "app/signin/internal/ZuSignInSupport.h"

#include <algorithm>

#include "app/ZuMapApiUser.h"
#include "app/ZuStatic.h"
#include "app/root/ZuLokari.h"
#include "platform/uikit/UITextField.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

std::shared_ptr<MapLibraryManager> ZuSignInSupport::library() {
  auto lokari = ZuStatic::lokari();
  return lokari ? lokari->getMapLibraryManager() : nullptr;
}

// A missing "ApplicationCode" becomes an empty string, and the library passed on is null while
// there is no composition root.
std::shared_ptr<ZuMapApiUser> ZuSignInSupport::mapApiUserWithDelegateConnection(
    const std::shared_ptr<ZuMapApiDelegate>& delegate, std::shared_ptr<QuorvelConnection> connection) {
  return std::make_shared<ZuMapApiUser>(delegate, std::move(connection), library(),
                                        ZuVapraSettings::bundleString("ApplicationCode").value_or(""),
                                        ZuStatic::getPushNotificationtoken());
}

std::string ZuSignInSupport::text(const std::string& key) { return ZuVapraSettings::localizedString(key); }

void ZuSignInSupport::alert(const std::string& titleKey, const std::string& textKey) {
  ZuSupportFunctions::showAlertWithTitleAndText(titleKey.empty() ? "" : text(titleKey), text(textKey));
}

// Fields are chained by tag: from tag 2 it looks for tag 3. False means there is no next view or
// it did not take the focus.
bool ZuSignInSupport::focusNextField(const UITextField& field, UIView& form) {
  auto next = form.viewWithTag(field.tag() + 1);
  return next && next->becomeFirstResponder();
}

// Removes spaces at any position, so " a b " becomes "ab"; tabs and other white space stay.
std::string ZuSignInSupport::withoutSpaces(std::string password) {
  password.erase(std::remove(password.begin(), password.end(), ' '), password.end());
  return password;
}
