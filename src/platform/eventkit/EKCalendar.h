#pragma once
// EKCalendar: one calendar of the device's calendar store: a title and
// whether events may be added to it.
//
//   auto work = std::make_shared<EKCalendar>("Work", true);

#include <string>
#include <utility>

class EKCalendar {
 public:
  EKCalendar(std::string title, bool allowsContentModifications)
      : title_(std::move(title)), allowsContentModifications_(allowsContentModifications) {}

  const std::string& title() const { return title_; }
  bool allowsContentModifications() const { return allowsContentModifications_; }

 private:
  std::string title_;
  bool allowsContentModifications_;
};
