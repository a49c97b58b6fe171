/*
 * Writes a property's code and value to a keyed archive as two strings and rebuilds the property
 * from them.
 */
#include "library/MapProfileProperty.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Links the name that className returns to the function that rebuilds the object.
const NSKeyedUnarchiver::Registration kMapProfilePropertyRegistration("MapProfileProperty", &MapProfileProperty::initWithCoder);

}  // namespace

MapProfileProperty::MapProfileProperty(std::string propertyCode, std::string propertyValue)
    : propertyCode_(std::move(propertyCode)), propertyValue_(std::move(propertyValue)) {}

void MapProfileProperty::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(propertyCode_, "propertyCode");
  coder.encodeObjectForKey(propertyValue_, "propertyValue");
}

std::string MapProfileProperty::className() const { return "MapProfileProperty"; }

std::shared_ptr<MapProfileProperty> MapProfileProperty::initWithCoder(NSKeyedUnarchiver& coder) {
  // Either string falls back to empty text on its own, so a property without a stored value still
  // keeps its code.
  return std::make_shared<MapProfileProperty>(coder.decodeObjectOfClassForKey<std::string>("propertyCode").value_or(""),
                                              coder.decodeObjectOfClassForKey<std::string>("propertyValue").value_or(""));
}
