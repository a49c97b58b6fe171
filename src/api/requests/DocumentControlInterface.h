#pragma once
// DocumentControlInterface: the factory of the messages of the server interface DocumentControl.

#include <memory>

#include "runtime/ZuInterface.h"

class DocumentControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Moltrix.Document.Generic.DocumentControl";
  static constexpr const char* kComponentPath = "\\Moltrix\\DocumentControlMgr";

  explicit DocumentControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
