#pragma once
// OrganisationControlInterface: the factory of the messages of the server interface OrganisationControl.

#include <memory>

#include "runtime/ZuInterface.h"

class OrganisationControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Moltrix.Organisation.Generic.OrganisationControl";
  static constexpr const char* kComponentPath = "\\Moltrix\\OrganisationControlMgr";

  explicit OrganisationControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
