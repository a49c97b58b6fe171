#pragma once
// ZuDemoSignIn: links a device to the demo organisation's user "demo", so
// that the content stores' requests on that device are the user's.
//
//   auto connection = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(address, "Services", key);
//   ASSERT_EQ(ZuDemoSignIn::activate(env_, *connection, "device-1"), "ok");

#include <string>

class QuorvelConnection;
class ZuTaskEnvironment;

class ZuDemoSignIn {
 public:
  // "ok", or the failure's name and reason.
  static std::string activate(ZuTaskEnvironment& env, QuorvelConnection& connection, const std::string& deviceCode);
};
