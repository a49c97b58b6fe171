#pragma once
// NotificationControlInterface: the factory of the messages of the server interface NotificationControl.

#include <memory>

#include "runtime/ZuInterface.h"

class NotificationControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.Geographic.Generic.NotificationControl";
  static constexpr const char* kComponentPath = "\\Tarvix\\GeoNotificationControlMgr";

  explicit NotificationControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
