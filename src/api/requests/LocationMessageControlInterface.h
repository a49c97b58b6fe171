#pragma once
// LocationMessageControlInterface: the factory of the messages of the server interface LocationMessageControl.

#include <memory>

#include "runtime/ZuInterface.h"

class LocationMessageControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Moltrix.Location.Generic.LocationMessageControl";
  static constexpr const char* kComponentPath = "\\Moltrix\\LocationMessageControlMgr";

  explicit LocationMessageControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
