#pragma once
// KemLumoAvailabilityPreference: one preference type offered or chosen for a shift.
//
//   auto record = KemLumoAvailabilityPreference::availabilityPreferenceWithFolderDocumentObjectPropertyValue(value); //
//   its nested values fill the fields
//
// A code outside the record's fields is passed over; when a code comes
// twice the later value wins. Building never fails: an unreadable text
// leaves its field none, 0 or false.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class NSKeyedUnarchiver;

class KemLumoAvailabilityPreference : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoAvailabilityPreference() = default;
  explicit KemLumoAvailabilityPreference(const Value& value);
  static std::shared_ptr<KemLumoAvailabilityPreference> availabilityPreferenceWithFolderDocumentObjectPropertyValue(
      const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoAvailabilityPreference"; }
  static std::shared_ptr<KemLumoAvailabilityPreference> initWithCoder(NSKeyedUnarchiver& coder);

  std::int32_t workingDayPreferenceType = 0;
};
