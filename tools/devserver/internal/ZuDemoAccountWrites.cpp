/*
 * Applies one account change sent as a record Set: the message's property values are flattened
 * into a map, then the rule code picks the branch. Linking finds its user by e-mail address and
 * activation code, while the password and login changes act on the user the device is already
 * linked to. Password checks and the link itself are left to ZuDemoSignInArea.
 */
#include "devserver/internal/ZuDemoAccountWrites.h"

#include <algorithm>
#include <map>
#include <optional>

#include "devserver/internal/ZuDemoArea.h"
#include "devserver/internal/ZuDemoSignInArea.h"
#include "devserver/internal/ZuDemoState.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSString.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"

namespace {

using Values = std::map<std::string, std::string>;

// Absent and empty values are refused alike, as indexing the map adds an empty entry for a missing
// code. The returned reference points into the map and stays valid when later lookups insert more
// entries.
const std::string& need(Values& values, const std::string& code) {
  const std::string& value = values[code];
  if (value.empty()) throw ZuException("MissingRequiredField", "Element '" + code + "' is mandatory");
  return value;
}

}  // namespace

bool ZuDemoAccountWrites::writes(const std::string& ruleCode) {
  return ruleCode == "UserChangePassword" || ruleCode == "UserChangeLogin" || ruleCode == "UserLink";
}

void ZuDemoAccountWrites::write(ZuDemoState& state, ZuClass& message) {
  Values values;
  for (const auto& value : ZuDemoArea::items(message, "DocumentPropertyValues")) {
    // A code listed twice keeps its first value, since emplace does not overwrite.
    values.emplace(ZuDemoArea::text(*value, "DocumentPropertyCode"), ZuDemoArea::text(*value, "DocumentPropertyValue"));
  }
  const std::string deviceCode = ZuDemoArea::required(message, "DeviceCode");
  const std::string ruleCode = ZuDemoArea::text(message, "RuleCode");
  if (ruleCode == "UserLink") {
    // The code works once, for the user of that e-mail address.
    const std::string code = NSString::calculateMD5Hash(need(values, "UserActivationCode")).value_or("");
    const std::string address = ZuDemoArea::lower(need(values, "UserEMailAddress"));
    for (const auto& [userCode, user] : state.users) {
      if (ZuDemoArea::lower(ZuDemoArea::text(*user, "UserEMailAddress")) != address ||
          ZuDemoArea::lower(ZuDemoArea::text(*user, "UserActivationCodeMD5")) != code) {
        continue;
      }
      // A null hash reads back as empty text, so the same code no longer matches this user when it
      // is sent again.
      user->attribute("UserActivationCodeMD5")->setValue(std::nullopt);
      // The Set carries no push token: the device keeps the one it linked with.
      ZuDemoSignInArea::link(state, deviceCode, userCode, std::nullopt);
      return;
    }
    throw ZuException("InvalidField", "The activation code is not valid for '" + address + "'");
  }
  const std::string userCode = state.linkedUser(deviceCode);
  auto user = state.userFor(userCode);
  if (ruleCode == "UserChangePassword") {
    const std::string newPassword = need(values, "UserNewPassword");
    ZuDemoSignInArea::changePassword(*user, userCode, values["UserPassword"], newPassword);
    return;
  }
  // Any rule code but the two handled above ends up here, so callers must ask writes() first.
  const std::string& address = need(values, "UserEMailAddress");
  ZuDemoSignInArea::checkPassword(*user, userCode, values["UserPassword"]);
  if (!values["UserCode"].empty() && values["UserCode"] != userCode) {
    throw ZuException("InvalidField", "A user code cannot change");
  }
  // The user's own entry is skipped, so changing only the letter case of their address passes.
  if (std::any_of(state.users.begin(), state.users.end(), [&](const auto& entry) {
        return entry.first != userCode &&
               ZuDemoArea::lower(ZuDemoArea::text(*entry.second, "UserEMailAddress")) == ZuDemoArea::lower(address);
      })) {
    throw ZuException("UserEMailAddressInUse", "Another user has the e-mail address '" + address + "'");
  }
  user->attribute("UserEMailAddress")->setValue(address);
}
