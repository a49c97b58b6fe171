#pragma once
// KemLumoWorkingDayPreference: what an employee prefers for one working day, shift by shift.
//
//   auto record = KemLumoWorkingDayPreference::workingDayPreferenceWithFolderDocumentObjectPropertyValue(value);   //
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
class KemLumoAvailability;

class KemLumoWorkingDayPreference : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using AvailabilityList = std::vector<std::shared_ptr<KemLumoAvailability>>;

  KemLumoWorkingDayPreference() = default;
  explicit KemLumoWorkingDayPreference(const Value& value);
  static std::shared_ptr<KemLumoWorkingDayPreference> workingDayPreferenceWithFolderDocumentObjectPropertyValue(
      const Value& value);
  // One Availability for each nested "Availability" value, in order; others are passed over.
  static AvailabilityList processAvailabilitiesWithFolderDocumentObjectPropertyValue(const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoWorkingDayPreference"; }
  static std::shared_ptr<KemLumoWorkingDayPreference> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> workingDayPreferenceId;
  std::optional<time_point> workingDayPreferenceDate;
  // None until a "Availabilities" value comes.
  std::optional<AvailabilityList> availabilities;
};
