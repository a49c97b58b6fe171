/*
 * Classifies a model name by case-insensitive substring search; "ipad" is tried first, so it wins
 * over "ipod".
 */
#include "library/ZuMapApiFunctions.h"

#include "runtime/NSString.h"

std::int32_t ZuMapApiFunctions::getDeviceTypeForModelWithName(const std::string& modelName) {
  std::string lower = NSString::lowercaseString(modelName);
  if (lower.find("ipad") != std::string::npos) return 1;
  if (lower.find("ipod") != std::string::npos) return 2;
  return 0;
}
