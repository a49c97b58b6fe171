/*
 * Declares a value holder of eight texts and two coordinates that are given at construction and
 * have no setters, so a change means building a new object. Archiving is a pair: encodeWithCoder
 * writes the fields and the static initWithCoder makes a new object from them.
 */
#pragma once
// ZuLocationMessageOrganisation: the organisation a location message (a
// place) belongs to: its address, position and category. Archived with each
// field's name as its key.
//
//   auto place = std::make_shared<ZuLocationMessageOrganisation>(
//       "O1", "Bakery", "Main Street 1", "Shop", 52.1, 5.1, "1234 AB", "Utrecht", "", "Food");

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

// Needed for initWithCoder's parameter; a reference to the class is enough here, so its full
// header stays out.
class NSKeyedUnarchiver;

class ZuLocationMessageOrganisation : public NSCoding {
 public:
  // Eight of the ten arguments are plain strings, so two swapped ones still compile; check the
  // order at each call. Latitude comes before longitude, and both stand between the address name
  // and the postal code.
  ZuLocationMessageOrganisation(std::string organisationCode, std::string organisationName,
                                std::string organisationAddress, std::string organisationAddressName,
                                double organisationAddressLatitude, double organisationAddressLongitude,
                                std::string organisationPostalCode, std::string organisationCity,
                                std::string organisationWebsiteUrl, std::string categoryCode);

  // The text accessors return references into this object, which are valid only while it lives.
  const std::string& organisationCode() const { return organisationCode_; }
  const std::string& organisationName() const { return organisationName_; }
  const std::string& organisationAddress() const { return organisationAddress_; }
  const std::string& organisationAddressName() const { return organisationAddressName_; }
  double organisationAddressLatitude() const { return organisationAddressLatitude_; }
  double organisationAddressLongitude() const { return organisationAddressLongitude_; }
  const std::string& organisationPostalCode() const { return organisationPostalCode_; }
  const std::string& organisationCity() const { return organisationCity_; }
  const std::string& organisationWebsiteUrl() const { return organisationWebsiteUrl_; }
  const std::string& categoryCode() const { return categoryCode_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  // A static factory that returns a shared pointer, so it can be registered as a plain function
  // for the class name.
  static std::shared_ptr<ZuLocationMessageOrganisation> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string organisationCode_;
  std::string organisationName_;
  std::string organisationAddress_;
  std::string organisationAddressName_;
  double organisationAddressLatitude_ = 0;
  double organisationAddressLongitude_ = 0;
  std::string organisationPostalCode_;
  std::string organisationCity_;
  std::string organisationWebsiteUrl_;
  std::string categoryCode_;
};
