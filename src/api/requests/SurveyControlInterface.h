#pragma once
// SurveyControlInterface: the factory of the messages of the server interface SurveyControl.

#include <memory>

#include "runtime/ZuInterface.h"

class SurveyControlInterface : public ZuInterface {
 public:
  static constexpr const char* kInterfaceName = "Tarvix.Survey.Generic.SurveyControl";
  static constexpr const char* kComponentPath = "\\Tarvix\\SurveyControlMgr";

  explicit SurveyControlInterface(const std::shared_ptr<ZuConnection>& connection)
      : ZuInterface(kInterfaceName, kComponentPath, connection) {}
};
