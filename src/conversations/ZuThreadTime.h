#pragma once
// ZuThreadTime: the mark the chat puts on an item where a new day (or hour)
// begins: that item's create time and number. The item's archive carries it
// under "date" and "threadItemNumber".
//
//   item->setThreadItemTime(ZuThreadTime::threadTimeWithDateThreadItemNumber(created, 7));

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuThreadTime : public NSCoding {
 public:
  using Date = std::chrono::system_clock::time_point;

  ZuThreadTime(Date date, std::int64_t threadItemNumber) : date_(date), threadItemNumber_(threadItemNumber) {}

  static std::shared_ptr<ZuThreadTime> threadTimeWithDateThreadItemNumber(Date date, std::int64_t threadItemNumber) {
    return std::make_shared<ZuThreadTime>(date, threadItemNumber);
  }

  Date date() const { return date_; }
  void setDate(Date date) { date_ = date; }
  std::int64_t threadItemNumber() const { return threadItemNumber_; }
  void setThreadItemNumber(std::int64_t threadItemNumber) { threadItemNumber_ = threadItemNumber; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuThreadTime"; }
  static std::shared_ptr<ZuThreadTime> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  Date date_;
  std::int64_t threadItemNumber_ = 0;
};
