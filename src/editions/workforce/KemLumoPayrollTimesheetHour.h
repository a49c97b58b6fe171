#pragma once
// KemLumoPayrollTimesheetHour: one line of a payroll day's timesheet: the hours of one pay-rate type.
//
//   auto record = KemLumoPayrollTimesheetHour::payrollTimesheetHourWithFolderDocumentObjectPropertyValue(value);   //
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

class KemLumoPayrollTimesheetHour : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoPayrollTimesheetHour() = default;
  explicit KemLumoPayrollTimesheetHour(const Value& value);
  static std::shared_ptr<KemLumoPayrollTimesheetHour> payrollTimesheetHourWithFolderDocumentObjectPropertyValue(
      const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoPayrollTimesheetHour"; }
  static std::shared_ptr<KemLumoPayrollTimesheetHour> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> payrollTimesheetHourPayRateTypeName;
  std::optional<std::string> payrollTimesheetHourText;
  std::optional<std::string> payrollTimesheetHourPercentageDescription;
  double payrollTimesheetHourHours = 0;
};
