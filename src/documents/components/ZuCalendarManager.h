#pragma once
// ZuCalendarManager: adds events to the device's calendar (a document
// button's "add to calendar"). The caller asks for access first, then has
// the manager create an event with a title, a start and an optional end
// (an hour after the start when none is given). An event needs a title
// and a start that is not in the past; the manager refuses others with its
// own error (domain "ErrorDomain", code -1, the message as description).
//
//   auto calendar = ZuCalendarManager::sharedManager();
//   calendar->requestAccessWithOnRequestCalendarAccess([calendar](bool granted, const auto&) {
//     if (granted) calendar->createCalendarEventWithTitleEventStartDateOnCreateCalendarEvent("Visit", start, done);
//   });
//
// One manager per environment. The access answer comes on the main loop;
// an event is created on the caller's thread, which it calls back on.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSError.h"

class EKCalendar;
class EKEventStore;

class ZuCalendarManager : public std::enable_shared_from_this<ZuCalendarManager> {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using OnRequestCalendarAccess = std::function<void(bool granted, const std::optional<NSError>& error)>;
  using OnCreateCalendarEvent = std::function<void(bool success, const std::optional<NSError>& error)>;

  static constexpr const char* kErrorDomain = "ErrorDomain";
  static constexpr std::int32_t kErrorCode = -1;
  static constexpr std::chrono::seconds kDefaultDuration{3600};

  explicit ZuCalendarManager(std::shared_ptr<EKEventStore> eventStore);

  // The environment's manager, made with the environment's store on first use.
  static std::shared_ptr<ZuCalendarManager> sharedManager();
  // The device's calendar store, for tests to feed.
  const std::shared_ptr<EKEventStore>& eventStore() const { return eventStore_; }

  // A granted answer fills calendars(); a platform error is logged.
  void requestAccessWithOnRequestCalendarAccess(OnRequestCalendarAccess onRequestCalendarAccess);
  // The store's event calendars that take changes, in its order.
  std::vector<std::shared_ptr<EKCalendar>> getLocalCalendars() const;
  const std::vector<std::shared_ptr<EKCalendar>>& calendars() const { return calendars_; }

  void createCalendarEventWithTitleEventStartDateOnCreateCalendarEvent(
      const std::optional<std::string>& title, const std::optional<time_point>& eventStartDate,
      OnCreateCalendarEvent onCreateCalendarEvent);
  void createCalendarEventWithTitleEventStartDateEventEndDateOnCreateCalendarEvent(
      const std::optional<std::string>& title, const std::optional<time_point>& eventStartDate,
      const std::optional<time_point>& eventEndDate, OnCreateCalendarEvent onCreateCalendarEvent);

 private:
  std::shared_ptr<EKEventStore> eventStore_;
  std::vector<std::shared_ptr<EKCalendar>> calendars_;
};
