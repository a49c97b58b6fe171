#pragma once
// KemLumoAbsence: an absence of an employee; the status is the server's number unchanged.
//
//   auto record = KemLumoAbsence::absenceWithFolderDocumentObjectPropertyValue(value);   // its nested values fill the
//   fields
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

class KemLumoAbsence : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoAbsence() = default;
  explicit KemLumoAbsence(const Value& value);
  static std::shared_ptr<KemLumoAbsence> absenceWithFolderDocumentObjectPropertyValue(const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoAbsence"; }
  static std::shared_ptr<KemLumoAbsence> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> absenceId;
  std::optional<std::string> absenceReasonId;
  std::optional<std::string> absenceReasonName;
  std::optional<std::string> absenceReasonGlyphCode;
  std::optional<time_point> absenceBeginTime;
  std::optional<time_point> absenceEndTime;
  std::optional<time_point> absenceRequestedTime;
  std::optional<time_point> absenceDecidedTime;
  std::optional<std::string> absenceText;
  std::int32_t absenceStatus = 0;
  std::optional<std::string> managerId;
  std::optional<std::string> absenceDisapprovedReason;
};
