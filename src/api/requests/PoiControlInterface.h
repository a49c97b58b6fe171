#pragma once
// PoiControlInterface: the factory of the messages of the server interface PoiControl.

#include <memory>

#include "runtime/ZuInterface.h"

class PoiControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.Geographic.Generic.PoiControl";
  static constexpr const char* kComponentPath = "\\Tarvix\\PoiControlMgr";

  explicit PoiControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
