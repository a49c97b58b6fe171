/*
 * Reads one preference type from the nested values of a property value, and writes and restores it
 * through keyed archiving. The constructor, encodeWithCoder and initWithCoder share a single
 * one-row table, so what is filled is also what is archived.
 */
#include "editions/workforce/KemLumoAvailabilityPreference.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

const Field<KemLumoAvailabilityPreference> kAvailabilityPreferenceFields[] = {
    {"WorkingDayPreferenceType", "workingDayPreferenceType", &KemLumoAvailabilityPreference::workingDayPreferenceType}};

const NSKeyedUnarchiver::Registration kAvailabilityPreferenceRegistration(
    "KemLumoAvailabilityPreference", &KemLumoAvailabilityPreference::initWithCoder);

}  // namespace

KemLumoAvailabilityPreference::KemLumoAvailabilityPreference(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    // Null entries are skipped before the dereference. With no nested value at all the type keeps
    // its default of 0.
    if (nested)
      KemLumoRecordFields::fillField<KemLumoAvailabilityPreference>(*this, *nested, kAvailabilityPreferenceFields);
  }
}

std::shared_ptr<KemLumoAvailabilityPreference>
KemLumoAvailabilityPreference::availabilityPreferenceWithFolderDocumentObjectPropertyValue(const Value& value) {
  return std::make_shared<KemLumoAvailabilityPreference>(value);
}

void KemLumoAvailabilityPreference::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoAvailabilityPreference>(*this, coder, kAvailabilityPreferenceFields);
}

std::shared_ptr<KemLumoAvailabilityPreference> KemLumoAvailabilityPreference::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoAvailabilityPreference>();
  // Decoding works on a default-built record and the same table that encodeWithCoder uses, which
  // keeps both directions in step.
  KemLumoRecordFields::decode<KemLumoAvailabilityPreference>(*record, coder, kAvailabilityPreferenceFields);
  return record;
}
