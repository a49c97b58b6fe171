/*
 * Fetches the crash reporter from the current environment, with a maker for when none is held.
 */
#include "platform/foundation/ZuCrashReporter.h"

#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<ZuCrashReporter> ZuCrashReporter::current() {
  return ZuEnvironment::current()->crashReporter.getOrMake([] { return std::make_shared<ZuCrashReporter>(); });
}
