#pragma once
// MapUserProperty: a user property that the app sends with a logon or a
// registration.
//
//   auto property = MapUserProperty::userPropertyWithCodeValue("Language", "nl");
//
// Immutable; archived under "UserPropertyCode" and "UserPropertyValue"
// (capital first letters, unlike the profile's properties).

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapUserProperty : public NSCoding {
 public:
  MapUserProperty(std::optional<std::string> userPropertyCode, std::optional<std::string> userPropertyValue);
  static std::shared_ptr<MapUserProperty> userPropertyWithCodeValue(std::optional<std::string> code,
                                                                    std::optional<std::string> value);

  const std::optional<std::string>& userPropertyCode() const { return userPropertyCode_; }
  const std::optional<std::string>& userPropertyValue() const { return userPropertyValue_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapUserProperty> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::optional<std::string> userPropertyCode_;
  std::optional<std::string> userPropertyValue_;
};
