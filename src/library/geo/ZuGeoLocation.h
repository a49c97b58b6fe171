#pragma once
// ZuGeoLocation: a located address, as a geocoder finds it: a one-line
// description, the parts of the address and where it lies.
//
//   ZuGeoLocation place("Dam 1, Amsterdam", ZuGeoCoordinate(52.373, 4.893));
//   if (place.coordinate()) map->setCenter(*place.coordinate());
//
// Each text and the coordinate may be absent (a short form leaves the five
// address texts out; an archive without a key reads none). Immutable;
// archived under "description", "streetName", "houseNumber", "postalCode",
// "city", "countryCode" and "coordinate".

#include <memory>
#include <optional>
#include <string>

#include "library/geo/ZuGeoCoordinate.h"
#include "platform/foundation/NSCoding.h"

class ZuGeoLocation : public NSCoding {
 public:
  struct Address {
    std::optional<std::string> streetName;
    std::optional<std::string> houseNumber;
    std::optional<std::string> postalCode;
    std::optional<std::string> city;
    std::optional<std::string> countryCode;
    bool operator==(const Address&) const = default;
  };

  ZuGeoLocation(std::optional<std::string> description, std::optional<ZuGeoCoordinate> coordinate)
      : description_(std::move(description)), coordinate_(coordinate) {}
  ZuGeoLocation(std::optional<std::string> description, Address address, std::optional<ZuGeoCoordinate> coordinate)
      : description_(std::move(description)), address_(std::move(address)), coordinate_(coordinate) {}

  const std::optional<std::string>& description() const { return description_; }
  const std::optional<std::string>& streetName() const { return address_.streetName; }
  const std::optional<std::string>& houseNumber() const { return address_.houseNumber; }
  const std::optional<std::string>& postalCode() const { return address_.postalCode; }
  const std::optional<std::string>& city() const { return address_.city; }
  const std::optional<std::string>& countryCode() const { return address_.countryCode; }
  const Address& address() const { return address_; }
  const std::optional<ZuGeoCoordinate>& coordinate() const { return coordinate_; }

  bool operator==(const ZuGeoLocation& other) const {
    return description_ == other.description_ && address_ == other.address_ && coordinate_ == other.coordinate_;
  }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuGeoLocation> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::optional<std::string> description_;
  Address address_;
  std::optional<ZuGeoCoordinate> coordinate_;
};
