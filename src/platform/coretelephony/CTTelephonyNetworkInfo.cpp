/*
 * Keeps the provider in the current environment instead of the object, so one set statically is
 * seen through every instance.
 */
#include "platform/coretelephony/CTTelephonyNetworkInfo.h"

#include "platform/coretelephony/CTCarrier.h"
#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<CTCarrier> CTTelephonyNetworkInfo::subscriberCellularProvider() const {
  return ZuEnvironment::current()->slot<CTCarrier>().get();
}

void CTTelephonyNetworkInfo::setSubscriberCellularProvider(std::shared_ptr<CTCarrier> carrier) {
  ZuEnvironment::current()->slot<CTCarrier>().set(std::move(carrier));
}
