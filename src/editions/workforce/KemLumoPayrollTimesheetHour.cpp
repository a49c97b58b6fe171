/*
 * Reads one timesheet line from a nested server value and carries it through a keyed archive. The
 * same field table serves the constructor, encodeWithCoder and initWithCoder, so a member added
 * there is covered by all three. The payroll day record builds these lines for its own list and
 * archives them with it.
 */
#include "editions/workforce/KemLumoPayrollTimesheetHour.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// Three texts and one number. The hours are read in single precision and then widened, so "2.1" is
// stored as the double value of 2.1f, not as 2.1.
const Field<KemLumoPayrollTimesheetHour> kPayrollTimesheetHourFields[] = {
    {"PayrollTimesheetHourPayRateTypeName", "payrollTimesheetHourPayRateTypeName",
     &KemLumoPayrollTimesheetHour::payrollTimesheetHourPayRateTypeName},
    {"PayrollTimesheetHourText", "payrollTimesheetHourText", &KemLumoPayrollTimesheetHour::payrollTimesheetHourText},
    {"PayrollTimesheetHourPercentageDescription", "payrollTimesheetHourPercentageDescription",
     &KemLumoPayrollTimesheetHour::payrollTimesheetHourPercentageDescription},
    {"PayrollTimesheetHourHours", "payrollTimesheetHourHours",
     &KemLumoPayrollTimesheetHour::payrollTimesheetHourHours}};

// Lets an unarchiver find the decoder by class name, so the name must stay the same as
// className().
const NSKeyedUnarchiver::Registration kPayrollTimesheetHourRegistration("KemLumoPayrollTimesheetHour",
                                                                        &KemLumoPayrollTimesheetHour::initWithCoder);

}  // namespace

KemLumoPayrollTimesheetHour::KemLumoPayrollTimesheetHour(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    // Null entries are skipped before the dereference.
    if (nested)
      KemLumoRecordFields::fillField<KemLumoPayrollTimesheetHour>(*this, *nested, kPayrollTimesheetHourFields);
  }
}

std::shared_ptr<KemLumoPayrollTimesheetHour>
KemLumoPayrollTimesheetHour::payrollTimesheetHourWithFolderDocumentObjectPropertyValue(const Value& value) {
  return std::make_shared<KemLumoPayrollTimesheetHour>(value);
}

void KemLumoPayrollTimesheetHour::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoPayrollTimesheetHour>(*this, coder, kPayrollTimesheetHourFields);
}

std::shared_ptr<KemLumoPayrollTimesheetHour> KemLumoPayrollTimesheetHour::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoPayrollTimesheetHour>();
  KemLumoRecordFields::decode<KemLumoPayrollTimesheetHour>(*record, coder, kPayrollTimesheetHourFields);
  return record;
}
