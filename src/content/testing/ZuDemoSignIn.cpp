/*
 * Fills one user-activation message on the caller's connection with the device's codes and the
 * demo user's credentials, then returns what ZuTestOutcome reports for it.
 */
#include "content/testing/ZuDemoSignIn.h"

#include "api/requests/ApplicationControlInterface.h"
#include "api/requests/ApplicationControl_ActivateUserMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "runtime/testing/ZuTestOutcome.h"

std::string ZuDemoSignIn::activate(ZuTaskEnvironment& env, QuorvelConnection& connection,
                                   const std::string& deviceCode) {
  auto activate = connection.ApplicationControlInterface()->createActivateUserMessage();
  // Of the values set here, only deviceCode comes from the caller.
  ZuRequestCodes::setCodes(*activate, "Demo", deviceCode);
  activate->setDeviceModelName("iPhone");
  activate->setDevicePushNotificationToken("zuw:token");
  activate->setUserCode("demo");
  activate->setUserPassword("demo-password");
  return ZuTestOutcome::of(env, activate);
}
