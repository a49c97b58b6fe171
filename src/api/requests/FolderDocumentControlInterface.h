#pragma once
// FolderDocumentControlInterface: the factory of the messages of the server interface FolderDocumentControl.

#include <memory>

#include "runtime/ZuInterface.h"

class FolderDocumentControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Moltrix.Document.Generic.FolderDocumentControl";
  static constexpr const char* kComponentPath = "\\Moltrix\\FolderDocumentControlMgr";

  explicit FolderDocumentControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
