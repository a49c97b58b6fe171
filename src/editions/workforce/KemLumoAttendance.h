#pragma once
// KemLumoAttendance: one worked period of an employee with its breaks. The server fills only
// the names, times and breaks; the other fields stay empty and are not archived.
//
//   auto record = KemLumoAttendance::attendanceWithFolderDocumentObjectPropertyValue(value);   // its nested values
//   fill the fields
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
class KemLumoAttendanceBreak;

class KemLumoAttendance : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using AttendanceBreakList = std::vector<std::shared_ptr<KemLumoAttendanceBreak>>;

  KemLumoAttendance() = default;
  explicit KemLumoAttendance(const Value& value);
  static std::shared_ptr<KemLumoAttendance> attendanceWithFolderDocumentObjectPropertyValue(const Value& value);
  // One AttendanceBreak for each nested "AttendanceBreak" value, in order; others are passed over.
  static AttendanceBreakList processAttendanceBreaksWithFolderDocumentObjectPropertyValue(const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoAttendance"; }
  static std::shared_ptr<KemLumoAttendance> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> attendanceId;
  std::optional<std::string> employeeId;
  std::optional<std::string> locationId;
  std::optional<time_point> attendanceDate;
  std::optional<std::string> departmentId;
  std::optional<std::string> workId;
  std::optional<std::string> departmentName;
  std::optional<std::string> workName;
  std::optional<std::string> workGlyphCode;
  std::optional<time_point> attendanceBeginTime;
  std::optional<time_point> attendanceEndTime;
  bool attendanceIsApproved = false;
  // None until a "AttendanceBreaks" value comes.
  std::optional<AttendanceBreakList> attendanceBreaks;
};
