/*
 * Builds an absence record from a server value and moves it to and from a keyed archive. One table
 * of fields drives all three: the constructor offers each nested value to the table, and encoding
 * and decoding go over the same rows. A member without a row would be neither filled nor archived.
 */
#include "editions/workforce/KemLumoAbsence.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// The server's code and the archive's key differ only in the case of the first letter, so swapping
// them is easy to overlook.
const Field<KemLumoAbsence> kAbsenceFields[] = {
    {"AbsenceId", "absenceId", &KemLumoAbsence::absenceId},
    {"AbsenceReasonId", "absenceReasonId", &KemLumoAbsence::absenceReasonId},
    {"AbsenceReasonName", "absenceReasonName", &KemLumoAbsence::absenceReasonName},
    {"AbsenceReasonGlyphCode", "absenceReasonGlyphCode", &KemLumoAbsence::absenceReasonGlyphCode},
    {"AbsenceBeginTime", "absenceBeginTime", &KemLumoAbsence::absenceBeginTime},
    {"AbsenceEndTime", "absenceEndTime", &KemLumoAbsence::absenceEndTime},
    {"AbsenceRequestedTime", "absenceRequestedTime", &KemLumoAbsence::absenceRequestedTime},
    {"AbsenceDecidedTime", "absenceDecidedTime", &KemLumoAbsence::absenceDecidedTime},
    {"AbsenceText", "absenceText", &KemLumoAbsence::absenceText},
    {"AbsenceStatus", "absenceStatus", &KemLumoAbsence::absenceStatus},
    {"ManagerId", "managerId", &KemLumoAbsence::managerId},
    {"AbsenceDisapprovedReason", "absenceDisapprovedReason", &KemLumoAbsence::absenceDisapprovedReason}};

// Set up during static initialisation. The name is the same one className() returns, which ties an
// archived record to this decoder.
const NSKeyedUnarchiver::Registration kAbsenceRegistration("KemLumoAbsence", &KemLumoAbsence::initWithCoder);

}  // namespace

KemLumoAbsence::KemLumoAbsence(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    // Null entries are skipped because the call dereferences the pointer.
    if (nested) KemLumoRecordFields::fillField<KemLumoAbsence>(*this, *nested, kAbsenceFields);
  }
}

std::shared_ptr<KemLumoAbsence> KemLumoAbsence::absenceWithFolderDocumentObjectPropertyValue(const Value& value) {
  return std::make_shared<KemLumoAbsence>(value);
}

void KemLumoAbsence::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoAbsence>(*this, coder, kAbsenceFields);
}

std::shared_ptr<KemLumoAbsence> KemLumoAbsence::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoAbsence>();
  KemLumoRecordFields::decode<KemLumoAbsence>(*record, coder, kAbsenceFields);
  return record;
}
