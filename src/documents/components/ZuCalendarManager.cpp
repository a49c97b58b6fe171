/*
 * Asks for calendar access and adds events to the user's default calendar. A granted request
 * refreshes the stored list of writable calendars before the caller is told. Creating an event
 * doesn't ask for access itself; it checks its input, saves at once and reports the outcome
 * through the callback, once on each path and before it returns.
 */
#include "documents/components/ZuCalendarManager.h"

#include <utility>

#include "platform/eventkit/EKCalendar.h"
#include "platform/eventkit/EKEvent.h"
#include "platform/eventkit/EKEventStore.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuSystemLog.h"

ZuCalendarManager::ZuCalendarManager(std::shared_ptr<EKEventStore> eventStore) : eventStore_(std::move(eventStore)) {}

std::shared_ptr<ZuCalendarManager> ZuCalendarManager::sharedManager() {
  // One manager, with one event store, is made on first use and then shared within the current
  // environment.
  return ZuEnvironment::current()->slot<ZuCalendarManager>().getOrMake(
      [] { return std::make_shared<ZuCalendarManager>(std::make_shared<EKEventStore>()); });
}

void ZuCalendarManager::requestAccessWithOnRequestCalendarAccess(OnRequestCalendarAccess onRequestCalendarAccess) {
  eventStore_->requestAccessToEntityTypeCompletion(
      EKEntityType::Event,
      [manager = weak_from_this(), onRequestCalendarAccess = std::move(onRequestCalendarAccess)](
          bool granted, const std::optional<NSError>& error) {
        auto self = manager.lock();
        if (!self) return;
        // After an error or a refusal the earlier list of calendars stays as it was.
        if (error) {
          ZuSystemLog::write("[ZuCalendarManager] Access error: " + error->localizedDescription());
        } else if (granted) {
          self->calendars_ = self->getLocalCalendars();
        }
        if (onRequestCalendarAccess) onRequestCalendarAccess(granted, error);
      });
}

std::vector<std::shared_ptr<EKCalendar>> ZuCalendarManager::getLocalCalendars() const {
  std::vector<std::shared_ptr<EKCalendar>> local;
  for (const auto& calendar : eventStore_->calendarsForEntityType(EKEntityType::Event)) {
    // Leaves out read-only calendars, such as subscribed ones.
    if (calendar->allowsContentModifications()) local.push_back(calendar);
  }
  return local;
}

void ZuCalendarManager::createCalendarEventWithTitleEventStartDateOnCreateCalendarEvent(
    const std::optional<std::string>& title, const std::optional<time_point>& eventStartDate,
    OnCreateCalendarEvent onCreateCalendarEvent) {
  createCalendarEventWithTitleEventStartDateEventEndDateOnCreateCalendarEvent(title, eventStartDate, std::nullopt,
                                                                             std::move(onCreateCalendarEvent));
}

void ZuCalendarManager::createCalendarEventWithTitleEventStartDateEventEndDateOnCreateCalendarEvent(
    const std::optional<std::string>& title, const std::optional<time_point>& eventStartDate,
    const std::optional<time_point>& eventEndDate, OnCreateCalendarEvent onCreateCalendarEvent) {
  // Captures by reference, which is fine because it is used only during this call. A caller may
  // pass an empty callback.
  const auto report = [&](bool success, const std::optional<NSError>& error) {
    if (onCreateCalendarEvent) onCreateCalendarEvent(success, error);
  };
  if (!title || title->empty() || !eventStartDate) {
    report(false, NSError(kErrorDomain, kErrorCode, "An event title and start date are required to create an event."));
    return;
  }
  // A start equal to the current time is still accepted. The time comes from the main run loop, so
  // it follows that loop's clock.
  if (*eventStartDate < NSRunLoop::mainRunLoop()->wallNow()) {
    report(false, NSError(kErrorDomain, kErrorCode, "Events from the past can't be added to your calendar."));
    return;
  }
  auto event = EKEvent::eventWithEventStore(*eventStore_);
  event->setTitle(*title);
  event->setCalendar(eventStore_->defaultCalendarForNewEvents());
  event->setStartDate(*eventStartDate);
  // Without an end the event lasts kDefaultDuration from its start. A given end is passed on
  // without being compared with the start.
  event->setEndDate(eventEndDate.value_or(*eventStartDate + kDefaultDuration));
  std::optional<NSError> error;
  // Saves this occurrence only and commits immediately, so no separate commit is needed.
  if (!eventStore_->saveEventSpanCommitError(event, EKSpan::ThisEvent, true, error)) {
    ZuSystemLog::write("[ZuCalendarManager] Adding event error: " + (error ? error->localizedDescription() : ""));
    // The error can be empty here, so callers should rely on the success flag.
    report(false, error);
    return;
  }
  report(true, std::nullopt);
}
