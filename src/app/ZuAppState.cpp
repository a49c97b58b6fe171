#include "app/ZuAppState.h"

#include "platform/foundation/ZuEnvironment.h"

ZuAppState& ZuAppState::shared() {
  return *ZuEnvironment::current()->appState.getOrMake([] { return std::make_shared<ZuAppState>(); });
}
