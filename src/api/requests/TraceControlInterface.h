#pragma once
// TraceControlInterface: the factory of the messages of the server interface TraceControl.

#include <memory>

#include "runtime/ZuInterface.h"

class TraceControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.Logging.Generic.TraceControl";
  static constexpr const char* kComponentPath = "\\Tarvix\\TraceControlMgr";

  explicit TraceControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
