#pragma once
// KemLumoAttendanceBreak: a break within an attendance. Its id is never filled nor archived.
//
//   auto record = KemLumoAttendanceBreak::attendanceBreakWithFolderDocumentObjectPropertyValue(value);   // its nested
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

class KemLumoAttendanceBreak : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoAttendanceBreak() = default;
  explicit KemLumoAttendanceBreak(const Value& value);
  static std::shared_ptr<KemLumoAttendanceBreak> attendanceBreakWithFolderDocumentObjectPropertyValue(
      const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoAttendanceBreak"; }
  static std::shared_ptr<KemLumoAttendanceBreak> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> attendanceBreakId;
  std::optional<time_point> attendanceBreakBeginTime;
  std::optional<time_point> attendanceBreakEndTime;
  std::int64_t attendanceBreakDuration = 0;
};
