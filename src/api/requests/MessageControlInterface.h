#pragma once
// MessageControlInterface: the factory of the messages of the server interface MessageControl.

#include <memory>

#include "runtime/ZuInterface.h"

class MessageControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.Application.Generic.MessageControl";
  static constexpr const char* kComponentPath = "\\Tarvix\\MessageControlMgr";

  explicit MessageControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
