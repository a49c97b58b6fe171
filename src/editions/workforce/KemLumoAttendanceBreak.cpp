/*
 * Builds a break from the nested values of a server value and carries it through a keyed archive,
 * with one table serving filling, encoding and decoding. KemLumoAttendance makes these records for
 * its list of breaks through the constructor.
 */
#include "editions/workforce/KemLumoAttendanceBreak.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// The duration has a code of its own and is taken as sent; nothing here works it out from the
// begin and end times, so the three can disagree.
const Field<KemLumoAttendanceBreak> kAttendanceBreakFields[] = {
    {"", "attendanceBreakId", &KemLumoAttendanceBreak::attendanceBreakId, Reading::kNatural, false},
    {"AttendanceBreakBeginTime", "attendanceBreakBeginTime", &KemLumoAttendanceBreak::attendanceBreakBeginTime},
    {"AttendanceBreakEndTime", "attendanceBreakEndTime", &KemLumoAttendanceBreak::attendanceBreakEndTime},
    {"AttendanceBreakDuration", "attendanceBreakDuration", &KemLumoAttendanceBreak::attendanceBreakDuration}};

// Registers the decoder under the name className() returns, so that breaks archived within an
// attendance can be restored by class name.
const NSKeyedUnarchiver::Registration kAttendanceBreakRegistration("KemLumoAttendanceBreak",
                                                                   &KemLumoAttendanceBreak::initWithCoder);

}  // namespace

KemLumoAttendanceBreak::KemLumoAttendanceBreak(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    // A null entry is passed over, and the remaining values still fill their members.
    if (nested) KemLumoRecordFields::fillField<KemLumoAttendanceBreak>(*this, *nested, kAttendanceBreakFields);
  }
}

std::shared_ptr<KemLumoAttendanceBreak> KemLumoAttendanceBreak::attendanceBreakWithFolderDocumentObjectPropertyValue(
    const Value& value) {
  return std::make_shared<KemLumoAttendanceBreak>(value);
}

void KemLumoAttendanceBreak::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoAttendanceBreak>(*this, coder, kAttendanceBreakFields);
}

std::shared_ptr<KemLumoAttendanceBreak> KemLumoAttendanceBreak::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoAttendanceBreak>();
  KemLumoRecordFields::decode<KemLumoAttendanceBreak>(*record, coder, kAttendanceBreakFields);
  return record;
}
