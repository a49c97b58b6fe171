/*
 * Ties one server interface to its fixed name and component path: the constructor hands both, with
 * the caller's connection, to ZuInterface and adds no behaviour of its own.
 */
#pragma once
// FolderDocumentObjectControlInterface: the factory of the messages of the server interface FolderDocumentObjectControl.

#include <memory>

#include "runtime/ZuInterface.h"

class FolderDocumentObjectControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Moltrix.Document.Generic.FolderDocumentObjectControl";
  static constexpr const char* kComponentPath = "\\Moltrix\\FolderDocumentObjectControlMgr";

  explicit FolderDocumentObjectControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
