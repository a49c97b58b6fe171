/*
 * Builds a worked period from a server value, together with the list of its breaks, and archives
 * both. Plain members go through a table shared by filling, encoding and decoding. The breaks are
 * a list of records of their own, so they bypass the table, and each of the three paths has a
 * separate step for them.
 */
#include "editions/workforce/KemLumoAttendance.h"

#include "editions/workforce/KemLumoAttendanceBreak.h"
#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// The rows ending in false are the ids, the date and the approval, which the header describes as
// staying empty and out of the archive. There is no row for attendanceBreaks, which the methods
// below handle themselves.
const Field<KemLumoAttendance> kAttendanceFields[] = {
    {"", "attendanceId", &KemLumoAttendance::attendanceId, Reading::kNatural, false},
    {"", "employeeId", &KemLumoAttendance::employeeId, Reading::kNatural, false},
    {"", "locationId", &KemLumoAttendance::locationId, Reading::kNatural, false},
    {"", "attendanceDate", &KemLumoAttendance::attendanceDate, Reading::kNatural, false},
    {"", "departmentId", &KemLumoAttendance::departmentId, Reading::kNatural, false},
    {"", "workId", &KemLumoAttendance::workId, Reading::kNatural, false},
    {"DepartmentName", "departmentName", &KemLumoAttendance::departmentName},
    {"WorkName", "workName", &KemLumoAttendance::workName},
    {"WorkGlyphCode", "workGlyphCode", &KemLumoAttendance::workGlyphCode},
    {"AttendanceBeginTime", "attendanceBeginTime", &KemLumoAttendance::attendanceBeginTime},
    {"AttendanceEndTime", "attendanceEndTime", &KemLumoAttendance::attendanceEndTime},
    {"", "attendanceIsApproved", &KemLumoAttendance::attendanceIsApproved, Reading::kNatural, false}};

const NSKeyedUnarchiver::Registration kAttendanceRegistration("KemLumoAttendance", &KemLumoAttendance::initWithCoder);

}  // namespace

KemLumoAttendance::KemLumoAttendance(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    if (!nested) continue;
    // The breaks are picked out before the table sees the value. With a WorkName and an
    // AttendanceBreaks holding two breaks, the first fills workName through the table and the
    // second becomes a list of two.
    if (nested->documentPropertyCode() == "AttendanceBreaks") {
      // Assigns a whole new list, so a second "AttendanceBreaks" value replaces the first one's
      // breaks and does not add to them.
      attendanceBreaks = processAttendanceBreaksWithFolderDocumentObjectPropertyValue(*nested);
    } else {
      KemLumoRecordFields::fillField<KemLumoAttendance>(*this, *nested, kAttendanceFields);
    }
  }
}

std::shared_ptr<KemLumoAttendance> KemLumoAttendance::attendanceWithFolderDocumentObjectPropertyValue(
    const Value& value) {
  return std::make_shared<KemLumoAttendance>(value);
}

KemLumoAttendance::AttendanceBreakList KemLumoAttendance::processAttendanceBreaksWithFolderDocumentObjectPropertyValue(
    const Value& value) {
  // Making the breaks here needs their complete type, which the header only declares; hence the
  // extra include above.
  return KemLumoRecordFields::listOf<KemLumoAttendanceBreak>(
      value, "AttendanceBreak", [](const Value& nested) { return std::make_shared<KemLumoAttendanceBreak>(nested); });
}

void KemLumoAttendance::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoAttendance>(*this, coder, kAttendanceFields);
  // The key must stay the same as the one in initWithCoder, or the breaks would not be found
  // again.
  KemLumoRecordFields::encodeList(attendanceBreaks, coder, "attendanceBreaks");
}

std::shared_ptr<KemLumoAttendance> KemLumoAttendance::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoAttendance>();
  KemLumoRecordFields::decode<KemLumoAttendance>(*record, coder, kAttendanceFields);
  record->attendanceBreaks = KemLumoRecordFields::decodeList<KemLumoAttendanceBreak>(coder, "attendanceBreaks");
  return record;
}
