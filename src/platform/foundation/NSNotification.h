#pragma once
// NSNotification: one app-wide announcement: a name, the object that sent it
// (or none) and a dictionary of details.

#include <memory>
#include <string>

#include "platform/foundation/ZuValue.h"

struct NSNotification {
  std::string name;
  std::shared_ptr<void> object;
  ZuValue::Dictionary userInfo;
};
