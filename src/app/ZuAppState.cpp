/*
 * Makes the state on first use, in the current environment's slot.
 */
#include "app/ZuAppState.h"

#include "platform/foundation/ZuEnvironment.h"

ZuAppState& ZuAppState::shared() {
  return *ZuEnvironment::current()->slot<ZuAppState>().getOrMake([] { return std::make_shared<ZuAppState>(); });
}
