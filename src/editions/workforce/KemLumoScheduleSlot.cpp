/*
 * Reads a scheduled shift from a nested server value and carries it through a keyed archive. It
 * holds no lists, so every member passes through one field table, which the constructor matches by
 * server code and the coder methods use with the archive keys. The static builder only wraps the
 * constructor in a shared pointer.
 */
#include "editions/workforce/KemLumoScheduleSlot.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// A new member needs a row here to be read, written and restored; declaring it in the header alone
// does none of these. Changing an archive key cuts the link to values stored under the old one.
const Field<KemLumoScheduleSlot> kScheduleSlotFields[] = {
    {"ScheduledEmployeeId", "scheduledEmployeeId", &KemLumoScheduleSlot::scheduledEmployeeId},
    {"EmployeeId", "employeeId", &KemLumoScheduleSlot::employeeId},
    {"EmployeeName", "employeeName", &KemLumoScheduleSlot::employeeName},
    {"ShiftId", "shiftId", &KemLumoScheduleSlot::shiftId},
    {"ShiftName", "shiftName", &KemLumoScheduleSlot::shiftName},
    {"ScheduleDate", "scheduleDate", &KemLumoScheduleSlot::scheduleDate},
    {"DepartmentId", "departmentId", &KemLumoScheduleSlot::departmentId},
    {"DepartmentName", "departmentName", &KemLumoScheduleSlot::departmentName},
    {"WorkId", "workId", &KemLumoScheduleSlot::workId},
    {"WorkName", "workName", &KemLumoScheduleSlot::workName},
    {"WorkGlyphCode", "workGlyphCode", &KemLumoScheduleSlot::workGlyphCode},
    {"ScheduleSlotBeginTime", "scheduleSlotBeginTime", &KemLumoScheduleSlot::scheduleSlotBeginTime},
    {"ScheduleSlotEndTime", "scheduleSlotEndTime", &KemLumoScheduleSlot::scheduleSlotEndTime},
    {"ScheduleSlotStandBy", "scheduleSlotStandBy", &KemLumoScheduleSlot::scheduleSlotStandBy},
    {"ScheduleSlotIsTradable", "scheduleSlotIsTradable", &KemLumoScheduleSlot::scheduleSlotIsTradable},
    {"ScheduleSlotBreakTime", "scheduleSlotBreakTime", &KemLumoScheduleSlot::scheduleSlotBreakTime,
     Reading::kInteger32},
    {"ScheduleSlotText", "scheduleSlotText", &KemLumoScheduleSlot::scheduleSlotText},
    {"ScheduleSlotTradeText", "scheduleSlotTradeText", &KemLumoScheduleSlot::scheduleSlotTradeText},
    {"ScheduleSlotTradeWithEmployeeId", "scheduleSlotTradeWithEmployeeId",
     &KemLumoScheduleSlot::scheduleSlotTradeWithEmployeeId},
    {"ScheduleSlotTradeWithEmployeeName", "scheduleSlotTradeWithEmployeeName",
     &KemLumoScheduleSlot::scheduleSlotTradeWithEmployeeName}};

// Its constructor links the class name to the decoder. The name must stay equal to className().
const NSKeyedUnarchiver::Registration kScheduleSlotRegistration("KemLumoScheduleSlot",
                                                                &KemLumoScheduleSlot::initWithCoder);

}  // namespace

KemLumoScheduleSlot::KemLumoScheduleSlot(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    // A null entry is skipped, as fillField is handed a reference.
    if (nested) KemLumoRecordFields::fillField<KemLumoScheduleSlot>(*this, *nested, kScheduleSlotFields);
  }
}

std::shared_ptr<KemLumoScheduleSlot> KemLumoScheduleSlot::scheduleSlotWithFolderDocumentObjectPropertyValue(
    const Value& value) {
  return std::make_shared<KemLumoScheduleSlot>(value);
}

void KemLumoScheduleSlot::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoScheduleSlot>(*this, coder, kScheduleSlotFields);
}

std::shared_ptr<KemLumoScheduleSlot> KemLumoScheduleSlot::initWithCoder(NSKeyedUnarchiver& coder) {
  // Decoding fills a default record, so the flags start as false, the break time as 0 and the
  // optional members as none.
  auto record = std::make_shared<KemLumoScheduleSlot>();
  KemLumoRecordFields::decode<KemLumoScheduleSlot>(*record, coder, kScheduleSlotFields);
  return record;
}
