/*
 * Makes the environment's map service on first use and keeps its latest non-empty key; an empty
 * one changes nothing.
 */
#include "platform/maps/ZuMapService.h"

#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<ZuMapService> ZuMapService::current() {
  return ZuEnvironment::current()->slot<ZuMapService>().getOrMake([] { return std::make_shared<ZuMapService>(); });
}

bool ZuMapService::provideApiKey(const std::string& key) {
  if (key.empty()) return false;
  apiKey_ = key;
  return true;
}
