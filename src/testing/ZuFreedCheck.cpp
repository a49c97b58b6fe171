/*
 * Lets the main loop settle, then judges by the weak pointer's use count whether the object is
 * gone.
 */
#include "testing/ZuFreedCheck.h"

#include <cxxabi.h>

#include <cstdlib>

::testing::AssertionResult ZuFreedCheck::isFreedAfter(ZuTaskEnvironment& env, ZuDuration settle) const {
  // Due work runs first, since a queued task may itself hold the object.
  env.runUntilIdle();
  env.fastForwardBy(settle);
  const long holders = object_.use_count();
  if (holders == 0) return ::testing::AssertionSuccess();
  int status = 0;
  char* demangled = abi::__cxa_demangle(type_.c_str(), nullptr, nullptr, &status);
  // The raw typeid name stands in when demangling fails.
  std::string name = status == 0 && demangled ? demangled : type_;
  // The caller owns the demangled buffer; free accepts the null of a failure.
  std::free(demangled);
  // The class's own name, without namespaces and enclosing functions.
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return ::testing::AssertionFailure() << name << " is still held by " << holders
                                       << (holders == 1 ? " owner" : " owners");
}
