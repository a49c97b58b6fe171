/*
 * Makes the shared state on first use, in the current environment's slot.
 */
#include "ui/ZuScreenEnvironment.h"

#include "platform/foundation/ZuEnvironment.h"

ZuScreenEnvironment& ZuScreenEnvironment::shared() {
  return *ZuEnvironment::current()->slot<ZuScreenEnvironment>().getOrMake([] { return std::make_shared<ZuScreenEnvironment>(); });
}
