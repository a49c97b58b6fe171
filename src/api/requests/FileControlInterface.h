#pragma once
// FileControlInterface: the factory of the messages of the server interface FileControl.

#include <memory>

#include "runtime/ZuInterface.h"

class FileControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Moltrix.Document.Generic.FileControl";
  static constexpr const char* kComponentPath = "\\Moltrix\\FileControlMgr";

  explicit FileControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
