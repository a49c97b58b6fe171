#pragma once
// EKEventStore: the device's calendar store. Tests feed the person's answer
// to the access question (granted, and a platform error or none), the
// calendars and a failure of the next save, and read the saved events. A
// fresh store grants access and has one modifiable calendar, "Calendar",
// which is the default for new events.
//
//   store->setAccessAnswer(false, std::nullopt);
//   store->requestAccessToEntityTypeCompletion(EKEntityType::Event, [](bool granted, const auto& error) { ... });
//   env.runUntilIdle();   // the answer comes on the main loop
//
// Main thread only, apart from the access answer's delivery.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/NSError.h"

class EKCalendar;
class EKEvent;

enum class EKEntityType { Event = 0, Reminder = 1 };
enum class EKSpan { ThisEvent = 0, FutureEvents = 1 };

class EKEventStore {
 public:
  using AccessCompletion = std::function<void(bool granted, const std::optional<NSError>& error)>;

  EKEventStore();

  // Asks the person; the answer comes later on the main loop.
  void requestAccessToEntityTypeCompletion(EKEntityType type, AccessCompletion completion);
  std::vector<std::shared_ptr<EKCalendar>> calendarsForEntityType(EKEntityType type) const;
  std::shared_ptr<EKCalendar> defaultCalendarForNewEvents() const { return defaultCalendar_; }
  // Saves the event; NO with the error the test fed for it.
  bool saveEventSpanCommitError(const std::shared_ptr<EKEvent>& event, EKSpan span, bool commit,
                                std::optional<NSError>& error);

  // --- Fed and read by tests ---------------------------------------------
  void setAccessAnswer(bool granted, std::optional<NSError> error);
  void setCalendars(std::vector<std::shared_ptr<EKCalendar>> calendars, std::shared_ptr<EKCalendar> defaultCalendar);
  // The next save fails with this error.
  void failNextSaveWithError(NSError error) { nextSaveError_ = std::move(error); }
  const std::vector<std::shared_ptr<EKEvent>>& savedEvents() const { return savedEvents_; }

 private:
  bool granted_ = true;
  std::optional<NSError> accessError_;
  std::vector<std::shared_ptr<EKCalendar>> calendars_;
  std::shared_ptr<EKCalendar> defaultCalendar_;
  std::optional<NSError> nextSaveError_;
  std::vector<std::shared_ptr<EKEvent>> savedEvents_;
};
