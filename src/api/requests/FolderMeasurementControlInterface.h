#pragma once
// FolderMeasurementControlInterface: the factory of the messages of the server interface FolderMeasurementControl.

#include <memory>

#include "runtime/ZuInterface.h"

class FolderMeasurementControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Moltrix.Document.Generic.FolderMeasurementControl";
  static constexpr const char* kComponentPath = "\\Moltrix\\FolderMeasurementControlMgr";

  explicit FolderMeasurementControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
