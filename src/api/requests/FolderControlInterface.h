#pragma once
// FolderControlInterface: the factory of the messages of the sharing interface FolderControl.

#include <memory>

#include "runtime/ZuInterface.h"

class FolderControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Moltrix.Sharing.Generic.FolderControl";
  static constexpr const char* kComponentPath = "\\Moltrix\\Sharing\\FolderControlMgr";

  explicit FolderControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
