#pragma once
// GeocodingControlInterface: the factory of the messages of the server interface GeocodingControl.

#include <memory>

#include "runtime/ZuInterface.h"

class GeocodingControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.Geographic.Generic.GeocodingControl";
  static constexpr const char* kComponentPath = "\\Tarvix\\GeocodingControlMgr";

  explicit GeocodingControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
