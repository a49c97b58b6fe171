#pragma once
// KemLumoPayrollHoursWorked: one payroll day of an employee with its attendances and timesheet
// lines. The working day is read as a day only; hours keep single precision.
//
//   auto record = KemLumoPayrollHoursWorked::payrollHoursWorkedWithFolderDocumentObjectPropertyValue(value);   // its
//   nested values fill the fields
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
class KemLumoAttendance;
class KemLumoPayrollTimesheetHour;

class KemLumoPayrollHoursWorked : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using AttendanceList = std::vector<std::shared_ptr<KemLumoAttendance>>;
  using PayrollTimesheetHourList = std::vector<std::shared_ptr<KemLumoPayrollTimesheetHour>>;

  KemLumoPayrollHoursWorked() = default;
  explicit KemLumoPayrollHoursWorked(const Value& value);
  static std::shared_ptr<KemLumoPayrollHoursWorked> payrollHoursWorkedWithFolderDocumentObjectPropertyValue(
      const Value& value);
  // One Attendance for each nested "Attendance" value, in order; others are passed over.
  static AttendanceList processAttendancesWithFolderDocumentObjectPropertyValue(const Value& value);
  // One PayrollTimesheetHour for each nested "PayrollTimesheetHour" value, in order; others are passed over.
  static PayrollTimesheetHourList processPayrollTimesheetHoursWithFolderDocumentObjectPropertyValue(const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoPayrollHoursWorked"; }
  static std::shared_ptr<KemLumoPayrollHoursWorked> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<time_point> payrollAttendanceBeginTime;
  std::optional<time_point> payrollAttendanceEndTime;
  std::optional<time_point> payrollWorkingDay;
  double payrollHoursWorked = 0;
  double payrollHoursWorkedConverted = 0;
  std::optional<std::string> payrollTimesheetDayId;
  bool payrollHasAttendanceTimes = false;
  bool payrollHasTimesheetHours = false;
  // None until a "Attendances" value comes.
  std::optional<AttendanceList> attendances;
  // None until a "PayrollTimesheetHours" value comes.
  std::optional<PayrollTimesheetHourList> payrollTimesheetHours;
};
