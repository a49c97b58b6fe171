/*
 * Writes one function of the server profile to a keyed archive and rebuilds it from there. Writing
 * and reading meet only in the three key names, so a key changed on one side must change on the
 * other.
 */
#include "library/MapProfileFunction.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Constructed during static initialisation, so the class name is tied to initWithCoder without an
// explicit call.
const NSKeyedUnarchiver::Registration kMapProfileFunctionRegistration("MapProfileFunction", &MapProfileFunction::initWithCoder);

}  // namespace

MapProfileFunction::MapProfileFunction(std::string functionCode, std::int32_t functionState,
                                       std::vector<std::shared_ptr<MapProfileProperty>> functionProperties)
    : functionCode_(std::move(functionCode)),
      functionState_(functionState),
      functionProperties_(std::move(functionProperties)) {}

void MapProfileFunction::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(functionCode_, "functionCode");
  coder.encodeInt32ForKey(functionState_, "functionState");
  coder.encodeObjectForKey(functionProperties_, "functionProperties");
}

std::string MapProfileFunction::className() const { return "MapProfileFunction"; }

std::shared_ptr<MapProfileFunction> MapProfileFunction::initWithCoder(NSKeyedUnarchiver& coder) {
  // When no string can be decoded for the code, the function is still built, with empty text as
  // its code.
  return std::make_shared<MapProfileFunction>(
      coder.decodeObjectOfClassForKey<std::string>("functionCode").value_or(""),
      coder.decodeInt32ForKey("functionState"),
      coder.decodeArrayOfObjectsOfClassForKey<MapProfileProperty>("functionProperties"));
}
