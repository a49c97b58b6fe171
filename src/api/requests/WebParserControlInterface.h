#pragma once
// WebParserControlInterface: the factory of the messages of the server interface WebParserControl.

#include <memory>

#include "runtime/ZuInterface.h"

class WebParserControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.External.Ridadir.WebParserControl";
  static constexpr const char* kComponentPath = "\\Tarvix\\WebParserControlMgr";

  explicit WebParserControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
