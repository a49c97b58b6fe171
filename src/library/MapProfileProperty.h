#pragma once
// MapProfileProperty: one property of a function of the server profile, as
// the configuration stores it.
//
//   auto property = std::make_shared<MapProfileProperty>("LoginRequired", "true");
//   property->propertyValue();   // "true"
//
// Immutable; archived under "propertyCode" and "propertyValue".

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapProfileProperty : public NSCoding {
 public:
  // The value is the empty text when the server sent none.
  MapProfileProperty(std::string propertyCode, std::string propertyValue);

  const std::string& propertyCode() const { return propertyCode_; }
  const std::string& propertyValue() const { return propertyValue_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapProfileProperty> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string propertyCode_;
  std::string propertyValue_;
};
