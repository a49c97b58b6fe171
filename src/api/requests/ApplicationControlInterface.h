#pragma once
// ApplicationControlInterface: the factory of the messages of the server interface ApplicationControl.

#include <memory>

#include "runtime/ZuInterface.h"

class ApplicationControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.Application.Generic.ApplicationControl";
  static constexpr const char* kComponentPath = "\\Tarvix\\ApplicationControlMgr";

  explicit ApplicationControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
