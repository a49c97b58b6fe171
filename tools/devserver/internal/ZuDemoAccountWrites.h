#pragma once
// ZuDemoAccountWrites: the account changes that the workforce edition sends
// as record Sets of rules of their own, for the user the device is linked to
// ("UserChangePassword", "UserChangeLogin") or, with an activation code, to
// the user it names ("UserLink").
//
//   if (ZuDemoAccountWrites::writes(ruleCode)) ZuDemoAccountWrites::write(state, message);
//
// Only touched under the organisation's lock.

#include <string>

class ZuClass;
class ZuDemoState;

class ZuDemoAccountWrites {
 public:
  ZuDemoAccountWrites() = delete;

  static bool writes(const std::string& ruleCode);
  // Raises "UnknownDevice", "MissingRequiredField", "InvalidPassword",
  // "UserEMailAddressInUse" or "InvalidField" for what the server refuses,
  // changing nothing then.
  static void write(ZuDemoState& state, ZuClass& message);
};
