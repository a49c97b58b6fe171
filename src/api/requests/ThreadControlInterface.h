#pragma once
// ThreadControlInterface: the factory of the messages of the server interface ThreadControl.

#include <memory>

#include "runtime/ZuInterface.h"

class ThreadControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Moltrix.Document.Generic.ThreadControl";
  static constexpr const char* kComponentPath = "\\Moltrix\\ThreadControlMgr";

  explicit ThreadControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
