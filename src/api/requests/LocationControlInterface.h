#pragma once
// LocationControlInterface: the factory of the messages of the server interface LocationControl.

#include <memory>

#include "runtime/ZuInterface.h"

class LocationControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.Logging.Generic.LocationControl";
  static constexpr const char* kComponentPath = "\\Tarvix\\LocationControlMgr";

  explicit LocationControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
