#pragma once
// KemLumoScheduleSlot: one scheduled shift of an employee on one day. The break time is the
// server's number unchanged, read as 32 bits.
//
//   auto record = KemLumoScheduleSlot::scheduleSlotWithFolderDocumentObjectPropertyValue(value);   // its nested values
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

class KemLumoScheduleSlot : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoScheduleSlot() = default;
  explicit KemLumoScheduleSlot(const Value& value);
  static std::shared_ptr<KemLumoScheduleSlot> scheduleSlotWithFolderDocumentObjectPropertyValue(const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoScheduleSlot"; }
  static std::shared_ptr<KemLumoScheduleSlot> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> scheduledEmployeeId;
  std::optional<std::string> employeeId;
  std::optional<std::string> employeeName;
  std::optional<std::string> shiftId;
  std::optional<std::string> shiftName;
  std::optional<time_point> scheduleDate;
  std::optional<std::string> departmentId;
  std::optional<std::string> departmentName;
  std::optional<std::string> workId;
  std::optional<std::string> workName;
  std::optional<std::string> workGlyphCode;
  std::optional<time_point> scheduleSlotBeginTime;
  std::optional<time_point> scheduleSlotEndTime;
  bool scheduleSlotStandBy = false;
  bool scheduleSlotIsTradable = false;
  std::int64_t scheduleSlotBreakTime = 0;
  std::optional<std::string> scheduleSlotText;
  std::optional<std::string> scheduleSlotTradeText;
  std::optional<std::string> scheduleSlotTradeWithEmployeeId;
  std::optional<std::string> scheduleSlotTradeWithEmployeeName;
};
