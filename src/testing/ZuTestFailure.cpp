#include "testing/ZuTestFailure.h"

#include "platform/foundation/ZuException.h"

namespace ZuTestFailure {

std::string nameOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ZuException& e) {
    return e.name();
  }
  return "";
}

}  // namespace ZuTestFailure
