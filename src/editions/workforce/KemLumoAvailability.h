#pragma once
// KemLumoAvailability: the availability for one shift of a working day.
//
//   auto record = KemLumoAvailability::availabilityWithFolderDocumentObjectPropertyValue(value);   // its nested values
//   fill the fields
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
class KemLumoAvailabilityPreference;

class KemLumoAvailability : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using AvailabilityPreferenceList = std::vector<std::shared_ptr<KemLumoAvailabilityPreference>>;

  KemLumoAvailability() = default;
  explicit KemLumoAvailability(const Value& value);
  static std::shared_ptr<KemLumoAvailability> availabilityWithFolderDocumentObjectPropertyValue(const Value& value);
  // One AvailabilityPreference for each nested "AvailabilityPreference" value, in order; others are passed over.
  static AvailabilityPreferenceList processAvailabilityPreferencesWithFolderDocumentObjectPropertyValue(
      const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoAvailability"; }
  static std::shared_ptr<KemLumoAvailability> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> shiftId;
  std::optional<std::string> shiftName;
  std::optional<std::string> workingDayPreferenceText;
  std::int32_t availabilityShift = 0;
  // None until a "AvailabilityPreferences" value comes.
  std::optional<AvailabilityPreferenceList> availabilityPreferences;
};
