#pragma once
// ZuRelativeDate: how long ago a moment was, as a short English text for
// list rows: "Just now", "1 minute ago", "3 hours ago", "Yesterday",
// "10 days ago", "2 months ago", "1 year ago". A moment after `now` reads as
// "Just now".
//
//   ZuRelativeDate::textSince(lastMessage, NSRunLoop::mainRunLoop()->wallNow());

#include <chrono>
#include <string>

class ZuRelativeDate {
 public:
  ZuRelativeDate() = delete;

  static std::string textSince(std::chrono::system_clock::time_point date, std::chrono::system_clock::time_point now);
};
