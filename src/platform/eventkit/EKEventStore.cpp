/*
 * Plays the device's calendar store from memory: answers and failures are fed in beforehand, and
 * saved events are collected in order for reading back.
 */
#include "platform/eventkit/EKEventStore.h"

#include <utility>

#include "platform/eventkit/EKCalendar.h"
#include "platform/eventkit/EKEvent.h"
#include "platform/foundation/NSRunLoop.h"

// Reading calendars_.front() here relies on calendars_ being declared before defaultCalendar_.
EKEventStore::EKEventStore()
    : calendars_{std::make_shared<EKCalendar>("Calendar", true)}, defaultCalendar_(calendars_.front()) {}

void EKEventStore::requestAccessToEntityTypeCompletion(EKEntityType /*type*/, AccessCompletion completion) {
  if (!completion) return;
  // The answer is copied when the question is asked, so a later setAccessAnswer does not change
  // one already on its way.
  NSRunLoop::mainRunLoop()->postTask(
      [completion = std::move(completion), granted = granted_, error = accessError_] { completion(granted, error); });
}

std::vector<std::shared_ptr<EKCalendar>> EKEventStore::calendarsForEntityType(EKEntityType type) const {
  return type == EKEntityType::Event ? calendars_ : std::vector<std::shared_ptr<EKCalendar>>{};
}

bool EKEventStore::saveEventSpanCommitError(const std::shared_ptr<EKEvent>& event, EKSpan /*span*/, bool /*commit*/,
                                            std::optional<NSError>& error) {
  if (nextSaveError_) {
    error = std::move(nextSaveError_);
    // A moved-from optional still counts as filled; without the reset every later save would fail
    // too.
    nextSaveError_.reset();
    return false;
  }
  savedEvents_.push_back(event);
  return true;
}

void EKEventStore::setAccessAnswer(bool granted, std::optional<NSError> error) {
  granted_ = granted;
  accessError_ = std::move(error);
}

void EKEventStore::setCalendars(std::vector<std::shared_ptr<EKCalendar>> calendars,
                                std::shared_ptr<EKCalendar> defaultCalendar) {
  calendars_ = std::move(calendars);
  defaultCalendar_ = std::move(defaultCalendar);
}
