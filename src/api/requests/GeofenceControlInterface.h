#pragma once
// GeofenceControlInterface: the factory of the messages of the server interface GeofenceControl.

#include <memory>

#include "runtime/ZuInterface.h"

class GeofenceControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.Geographic.Generic.GeofenceControl";
  static constexpr const char* kComponentPath = "\\Tarvix\\GeofenceControlMgr";

  explicit GeofenceControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
