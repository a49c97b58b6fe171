/*
 * Turns one nested server value into a payroll day and moves that day in and out of a keyed
 * archive. A single field table drives the plain members in all three jobs: reading, encoding and
 * decoding. The two lists stay outside the table and are handled next to it, with records of their
 * own types. Reading goes by server codes and decoding by archive keys, but both paths fill the
 * same members.
 */
#include "editions/workforce/KemLumoPayrollHoursWorked.h"

#include "editions/workforce/KemLumoAttendance.h"
#include "editions/workforce/KemLumoPayrollTimesheetHour.h"
#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// Each row ties a server code to an archive key and a member. PayrollWorkingDay names its own
// reading, so "2019/03/04 17:45:10:000" becomes midnight of 2019/03/04. A renamed key no longer
// matches archives already written.
const Field<KemLumoPayrollHoursWorked> kPayrollHoursWorkedFields[] = {
    {"PayrollAttendanceBeginTime", "payrollAttendanceBeginTime",
     &KemLumoPayrollHoursWorked::payrollAttendanceBeginTime},
    {"PayrollAttendanceEndTime", "payrollAttendanceEndTime", &KemLumoPayrollHoursWorked::payrollAttendanceEndTime},
    {"PayrollWorkingDay", "payrollWorkingDay", &KemLumoPayrollHoursWorked::payrollWorkingDay, Reading::kDayOnly},
    {"PayrollHoursWorked", "payrollHoursWorked", &KemLumoPayrollHoursWorked::payrollHoursWorked},
    {"PayrollHoursWorkedConverted", "payrollHoursWorkedConverted",
     &KemLumoPayrollHoursWorked::payrollHoursWorkedConverted},
    {"PayrollTimesheetDayId", "payrollTimesheetDayId", &KemLumoPayrollHoursWorked::payrollTimesheetDayId},
    {"PayrollHasAttendanceTimes", "payrollHasAttendanceTimes", &KemLumoPayrollHoursWorked::payrollHasAttendanceTimes},
    {"PayrollHasTimesheetHours", "payrollHasTimesheetHours", &KemLumoPayrollHoursWorked::payrollHasTimesheetHours}};

// Constructed as a namespace-scope object, so no other code has to call anything to tie the name
// to the decoder. Keep the name equal to what className() returns.
const NSKeyedUnarchiver::Registration kPayrollHoursWorkedRegistration("KemLumoPayrollHoursWorked",
                                                                      &KemLumoPayrollHoursWorked::initWithCoder);

}  // namespace

KemLumoPayrollHoursWorked::KemLumoPayrollHoursWorked(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    // Entries are shared pointers that may be null, and the branches below dereference them.
    if (!nested) continue;
    if (nested->documentPropertyCode() == "Attendances") {
      // Assigns a whole new list, so a second "Attendances" value replaces the first instead of
      // adding to it.
      attendances = processAttendancesWithFolderDocumentObjectPropertyValue(*nested);
    } else if (nested->documentPropertyCode() == "PayrollTimesheetHours") {
      payrollTimesheetHours = processPayrollTimesheetHoursWithFolderDocumentObjectPropertyValue(*nested);
    } else {
      // The list codes have no row in the table, which is why they are picked out before this
      // call.
      KemLumoRecordFields::fillField<KemLumoPayrollHoursWorked>(*this, *nested, kPayrollHoursWorkedFields);
    }
  }
}

std::shared_ptr<KemLumoPayrollHoursWorked>
KemLumoPayrollHoursWorked::payrollHoursWorkedWithFolderDocumentObjectPropertyValue(const Value& value) {
  return std::make_shared<KemLumoPayrollHoursWorked>(value);
}

KemLumoPayrollHoursWorked::AttendanceList
KemLumoPayrollHoursWorked::processAttendancesWithFolderDocumentObjectPropertyValue(const Value& value) {
  return KemLumoRecordFields::listOf<KemLumoAttendance>(
      value, "Attendance", [](const Value& nested) { return std::make_shared<KemLumoAttendance>(nested); });
}

KemLumoPayrollHoursWorked::PayrollTimesheetHourList
KemLumoPayrollHoursWorked::processPayrollTimesheetHoursWithFolderDocumentObjectPropertyValue(const Value& value) {
  return KemLumoRecordFields::listOf<KemLumoPayrollTimesheetHour>(
      value, "PayrollTimesheetHour",
      [](const Value& nested) { return std::make_shared<KemLumoPayrollTimesheetHour>(nested); });
}

void KemLumoPayrollHoursWorked::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoPayrollHoursWorked>(*this, coder, kPayrollHoursWorkedFields);
  // The keys of both lists must match those in initWithCoder. A list that is none comes back as
  // none, and an empty one as empty.
  KemLumoRecordFields::encodeList(attendances, coder, "attendances");
  KemLumoRecordFields::encodeList(payrollTimesheetHours, coder, "payrollTimesheetHours");
}

std::shared_ptr<KemLumoPayrollHoursWorked> KemLumoPayrollHoursWorked::initWithCoder(NSKeyedUnarchiver& coder) {
  // Starts from the default constructor because an archive holds keys, not the nested values the
  // other constructor walks.
  auto record = std::make_shared<KemLumoPayrollHoursWorked>();
  KemLumoRecordFields::decode<KemLumoPayrollHoursWorked>(*record, coder, kPayrollHoursWorkedFields);
  record->attendances = KemLumoRecordFields::decodeList<KemLumoAttendance>(coder, "attendances");
  record->payrollTimesheetHours =
      KemLumoRecordFields::decodeList<KemLumoPayrollTimesheetHour>(coder, "payrollTimesheetHours");
  return record;
}
