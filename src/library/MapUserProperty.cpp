/*
 * Holds a code and its value as two optional texts and carries them through a keyed archive.
 * Reading back goes through the same factory that callers use, so both ways end in one
 * constructor.
 */
#include "library/MapUserProperty.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Keep this name equal to the one className() returns, so that archived properties find their way
// back.
const NSKeyedUnarchiver::Registration kMapUserPropertyRegistration("MapUserProperty", &MapUserProperty::initWithCoder);

}  // namespace

MapUserProperty::MapUserProperty(std::optional<std::string> userPropertyCode,
                                 std::optional<std::string> userPropertyValue)
    : userPropertyCode_(std::move(userPropertyCode)), userPropertyValue_(std::move(userPropertyValue)) {}

std::shared_ptr<MapUserProperty> MapUserProperty::userPropertyWithCodeValue(std::optional<std::string> code,
                                                                            std::optional<std::string> value) {
  return std::make_shared<MapUserProperty>(std::move(code), std::move(value));
}

void MapUserProperty::encodeWithCoder(NSKeyedArchiver& coder) const {
  // No leading underscore in these keys; initWithCoder must ask for the identical spelling.
  coder.encodeObjectForKey(userPropertyCode_, "UserPropertyCode");
  coder.encodeObjectForKey(userPropertyValue_, "UserPropertyValue");
}

std::string MapUserProperty::className() const { return "MapUserProperty"; }

std::shared_ptr<MapUserProperty> MapUserProperty::initWithCoder(NSKeyedUnarchiver& coder) {
  // The two decodes may run in either order, since each finds its value by key.
  return userPropertyWithCodeValue(coder.decodeObjectOfClassForKey<std::string>("UserPropertyCode"),
                                   coder.decodeObjectOfClassForKey<std::string>("UserPropertyValue"));
}
