#pragma once
// EKEvent: an event to save in the device's calendar store: a title, a
// calendar, a start and an end. Nothing else is kept.
//
//   auto event = EKEvent::eventWithEventStore(*store);
//   event->setTitle("Inspection");

#include <chrono>
#include <memory>
#include <string>
#include <utility>

class EKCalendar;
class EKEventStore;

class EKEvent {
 public:
  using time_point = std::chrono::system_clock::time_point;

  static std::shared_ptr<EKEvent> eventWithEventStore(const EKEventStore& /*store*/) {
    return std::make_shared<EKEvent>();
  }

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::shared_ptr<EKCalendar>& calendar() const { return calendar_; }
  void setCalendar(std::shared_ptr<EKCalendar> calendar) { calendar_ = std::move(calendar); }
  time_point startDate() const { return startDate_; }
  void setStartDate(time_point date) { startDate_ = date; }
  time_point endDate() const { return endDate_; }
  void setEndDate(time_point date) { endDate_ = date; }

 private:
  std::string title_;
  std::shared_ptr<EKCalendar> calendar_;
  time_point startDate_{};
  time_point endDate_{};
};
