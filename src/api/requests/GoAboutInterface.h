#pragma once
// GoAboutInterface: the factory of the messages of the journey-planner interface GoAbout.

#include <memory>

#include "runtime/ZuInterface.h"

class GoAboutInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.External.GoAbout.GoAbout";
  static constexpr const char* kComponentPath = "\\Tarvix\\GoAboutServiceMgr";

  explicit GoAboutInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
