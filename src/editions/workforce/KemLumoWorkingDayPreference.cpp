/*
 * Builds a working-day record from a tree of server values and moves it to and from a keyed
 * archive. Building, encoding and decoding walk one shared field table for the id and the date.
 * The nested availabilities take a separate path through the list helpers, because a table member
 * can only be a text, date, bool, number or hours field.
 */
#include "editions/workforce/KemLumoWorkingDayPreference.h"

#include "editions/workforce/KemLumoAvailability.h"
#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// Neither row names a reading, so the date is parsed as a date-time and not as a day only.
const Field<KemLumoWorkingDayPreference> kWorkingDayPreferenceFields[] = {
    {"WorkingDayPreferenceId", "workingDayPreferenceId", &KemLumoWorkingDayPreference::workingDayPreferenceId},
    {"WorkingDayPreferenceDate", "workingDayPreferenceDate", &KemLumoWorkingDayPreference::workingDayPreferenceDate}};

// Runs during static initialization; the name must stay equal to what className() returns.
const NSKeyedUnarchiver::Registration kWorkingDayPreferenceRegistration("KemLumoWorkingDayPreference",
                                                                        &KemLumoWorkingDayPreference::initWithCoder);

}  // namespace

KemLumoWorkingDayPreference::KemLumoWorkingDayPreference(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    if (!nested) continue;
    // Tested before the table, which has no such code and would drop the list. An "Availabilities"
    // value without items gives an empty list, not none, and a second one replaces the first list
    // whole.
    if (nested->documentPropertyCode() == "Availabilities") {
      availabilities = processAvailabilitiesWithFolderDocumentObjectPropertyValue(*nested);
    } else {
      KemLumoRecordFields::fillField<KemLumoWorkingDayPreference>(*this, *nested, kWorkingDayPreferenceFields);
    }
  }
}

std::shared_ptr<KemLumoWorkingDayPreference>
KemLumoWorkingDayPreference::workingDayPreferenceWithFolderDocumentObjectPropertyValue(const Value& value) {
  return std::make_shared<KemLumoWorkingDayPreference>(value);
}

KemLumoWorkingDayPreference::AvailabilityList
KemLumoWorkingDayPreference::processAvailabilitiesWithFolderDocumentObjectPropertyValue(const Value& value) {
  return KemLumoRecordFields::listOf<KemLumoAvailability>(
      value, "Availability", [](const Value& nested) { return std::make_shared<KemLumoAvailability>(nested); });
}

void KemLumoWorkingDayPreference::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoWorkingDayPreference>(*this, coder, kWorkingDayPreferenceFields);
  KemLumoRecordFields::encodeList(availabilities, coder, "availabilities");
}

std::shared_ptr<KemLumoWorkingDayPreference> KemLumoWorkingDayPreference::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoWorkingDayPreference>();
  KemLumoRecordFields::decode<KemLumoWorkingDayPreference>(*record, coder, kWorkingDayPreferenceFields);
  // Must use the same key as encodeWithCoder: a missing key reads as none, so a mismatch would
  // lose the list silently.
  record->availabilities = KemLumoRecordFields::decodeList<KemLumoAvailability>(coder, "availabilities");
  return record;
}
