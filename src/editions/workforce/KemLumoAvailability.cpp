/*
 * Builds a shift availability from a tree of property values and carries it through keyed
 * archiving. The plain fields go through one table that filling, encoding and decoding share,
 * while the nested preference list is handled beside the table at each of those three points. A
 * new plain field therefore needs a member and a table row, but a new list needs code in the
 * constructor, encodeWithCoder and initWithCoder.
 */
#include "editions/workforce/KemLumoAvailability.h"

#include "editions/workforce/KemLumoAvailabilityPreference.h"
#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

const Field<KemLumoAvailability> kAvailabilityFields[] = {
    {"ShiftId", "shiftId", &KemLumoAvailability::shiftId},
    {"ShiftName", "shiftName", &KemLumoAvailability::shiftName},
    {"WorkingDayPreferenceText", "workingDayPreferenceText", &KemLumoAvailability::workingDayPreferenceText},
    {"AvailabilityShift", "availabilityShift", &KemLumoAvailability::availabilityShift}};

// The name repeats the text className() returns, so the two have to change together.
const NSKeyedUnarchiver::Registration kAvailabilityRegistration("KemLumoAvailability",
                                                                &KemLumoAvailability::initWithCoder);

}  // namespace

KemLumoAvailability::KemLumoAvailability(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    if (!nested) continue;
    // The list is picked out before the table is consulted, since the table has no row for it. A
    // second AvailabilityPreferences value replaces the first list instead of adding to it.
    if (nested->documentPropertyCode() == "AvailabilityPreferences") {
      availabilityPreferences = processAvailabilityPreferencesWithFolderDocumentObjectPropertyValue(*nested);
    } else {
      KemLumoRecordFields::fillField<KemLumoAvailability>(*this, *nested, kAvailabilityFields);
    }
  }
}

std::shared_ptr<KemLumoAvailability> KemLumoAvailability::availabilityWithFolderDocumentObjectPropertyValue(
    const Value& value) {
  return std::make_shared<KemLumoAvailability>(value);
}

KemLumoAvailability::AvailabilityPreferenceList
KemLumoAvailability::processAvailabilityPreferencesWithFolderDocumentObjectPropertyValue(const Value& value) {
  return KemLumoRecordFields::listOf<KemLumoAvailabilityPreference>(
      value, "AvailabilityPreference",
      [](const Value& nested) { return std::make_shared<KemLumoAvailabilityPreference>(nested); });
}

void KemLumoAvailability::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoAvailability>(*this, coder, kAvailabilityFields);
  KemLumoRecordFields::encodeList(availabilityPreferences, coder, "availabilityPreferences");
}

std::shared_ptr<KemLumoAvailability> KemLumoAvailability::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoAvailability>();
  KemLumoRecordFields::decode<KemLumoAvailability>(*record, coder, kAvailabilityFields);
  // The key has to equal the one in encodeWithCoder, or the list does not survive a round trip.
  record->availabilityPreferences =
      KemLumoRecordFields::decodeList<KemLumoAvailabilityPreference>(coder, "availabilityPreferences");
  return record;
}
