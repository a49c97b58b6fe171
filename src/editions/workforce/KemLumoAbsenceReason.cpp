/*
 * Builds an absence reason from the nested values of a server value, and writes it to or restores
 * it from a keyed archive. Filling, encoding and decoding share one table, so a member is handled
 * alike in all three.
 */
#include "editions/workforce/KemLumoAbsenceReason.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// Each row joins a server code, an archive key and the member they belong to; a new member needs a
// row here as well as its declaration.
const Field<KemLumoAbsenceReason> kAbsenceReasonFields[] = {
    {"AbsenceReasonId", "absenceReasonId", &KemLumoAbsenceReason::absenceReasonId},
    {"AbsenceReasonName", "absenceReasonName", &KemLumoAbsenceReason::absenceReasonName},
    {"AbsenceReasonGlyphCode", "absenceReasonGlyphCode", &KemLumoAbsenceReason::absenceReasonGlyphCode},
    {"AbsenceReasonText", "absenceReasonText", &KemLumoAbsenceReason::absenceReasonText}};

const NSKeyedUnarchiver::Registration kAbsenceReasonRegistration("KemLumoAbsenceReason",
                                                                 &KemLumoAbsenceReason::initWithCoder);

}  // namespace

KemLumoAbsenceReason::KemLumoAbsenceReason(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    // The values are taken in order, so a later one with the same code overwrites the earlier;
    // null entries are skipped before the dereference.
    if (nested) KemLumoRecordFields::fillField<KemLumoAbsenceReason>(*this, *nested, kAbsenceReasonFields);
  }
}

std::shared_ptr<KemLumoAbsenceReason> KemLumoAbsenceReason::absenceReasonWithFolderDocumentObjectPropertyValue(
    const Value& value) {
  return std::make_shared<KemLumoAbsenceReason>(value);
}

void KemLumoAbsenceReason::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoAbsenceReason>(*this, coder, kAbsenceReasonFields);
}

std::shared_ptr<KemLumoAbsenceReason> KemLumoAbsenceReason::initWithCoder(NSKeyedUnarchiver& coder) {
  // Decoding fills a default-built record, not one made from a server value.
  auto record = std::make_shared<KemLumoAbsenceReason>();
  KemLumoRecordFields::decode<KemLumoAbsenceReason>(*record, coder, kAbsenceReasonFields);
  return record;
}
