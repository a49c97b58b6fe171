/*
 * Keeps the services in a slot of the current environment, so installed answers only what was
 * installed while that same environment was current.
 */
#include "ui/ZuAppServices.h"

#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<ZuAppServices> ZuAppServices::installed() {
  return ZuEnvironment::current()->slot<ZuAppServices>().get();
}

void ZuAppServices::install(std::shared_ptr<ZuAppServices> services) {
  ZuEnvironment::current()->slot<ZuAppServices>().set(std::move(services));
}
