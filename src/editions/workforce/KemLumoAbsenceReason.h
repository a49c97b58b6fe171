#pragma once
// KemLumoAbsenceReason: a reason that an absence can give.
//
//   auto record = KemLumoAbsenceReason::absenceReasonWithFolderDocumentObjectPropertyValue(value);   // its nested
//   values fill the fields
//
// A code outside the record's fields is passed over; when a code comes
// twice the later value wins. Building never fails: an unreadable text
// leaves its field none, 0 or false.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class NSKeyedUnarchiver;

class KemLumoAbsenceReason : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoAbsenceReason() = default;
  explicit KemLumoAbsenceReason(const Value& value);
  static std::shared_ptr<KemLumoAbsenceReason> absenceReasonWithFolderDocumentObjectPropertyValue(const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoAbsenceReason"; }
  static std::shared_ptr<KemLumoAbsenceReason> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> absenceReasonId;
  std::optional<std::string> absenceReasonName;
  std::optional<std::string> absenceReasonGlyphCode;
  std::optional<std::string> absenceReasonText;
};
