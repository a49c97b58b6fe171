/*
 * Adds a document's calendar item to the calendar when its button is pressed. One method decides
 * whether the button is built, by comparing the configured start with the present time. The other
 * reads title, start and end from the screen, then hands them to a task on the main run loop,
 * which asks for calendar access and, once granted, creates the event. Each way out releases the
 * button, but the caller's completion runs after a successful creation and not after an alert.
 */
#include "documents/screen/ZuDocumentCalendarButtonAction.h"

#include <string>

#include "ui/ZuDropdownNotification.h"
#include "documents/ZuDocument.h"
#include "documents/components/ZuCalendarManager.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/internal/ZuDocumentButtonEnding.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "platform/foundation/NSRunLoop.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

void showCalendarAlert(const std::string& text) { ZuSupportFunctions::showAlertWithTitleAndText("", text); }

}  // namespace

bool ZuDocumentCalendarButtonAction::prepareButtonOnScreenWithSettings(ZuDocumentDefaultViewer& screen,
                                                                       const ZuDocumentButtonSettings&) const {
  // A start that gives no date yields false, and a start equal to the present moment still passes.
  const auto date = NSString::toDateTime(screen.configValueOrAnswerWithCode("CalendarItemStartDate"));
  return date && *date >= NSRunLoop::mainRunLoop()->wallNow();
}

void ZuDocumentCalendarButtonAction::performOnScreenWithButtonSettingsOnFinished(
    ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button, const ZuDocumentButtonSettings&,
    const std::function<void()>& onFinished) const {
  // The access prompt can stay open long after this call, so the closures hold the button weakly
  // and do not prolong its life.
  const std::weak_ptr<UIButton> weakButton = button;
  std::string title = screen.configValueOrAnswerWithCode("CalendarItemTitle");
  const std::string start = screen.configValueOrAnswerWithCode("CalendarItemStartDate");
  const std::string end = screen.configValueOrAnswerWithCode("CalendarItemEndDate");
  // The document's name stands in for a missing title; the alert follows if that is empty too, or
  // if there is no start.
  if (title.empty()) title = screen.document()->documentName();
  if (title.empty() || start.empty()) {
    showCalendarAlert(ZuVapraSettings::localizedString("DVMissingCalendarData"));
    ZuDocumentButtonEnding::release(weakButton.lock());
    return;
  }
  const auto startDate = NSString::toDateTime(start);
  std::optional<ZuCalendarManager::time_point> endDate;
  if (end.empty()) {
    // Without an end the event lasts kDefaultDuration from its start.
    if (startDate) endDate = *startDate + ZuCalendarManager::kDefaultDuration;
  } else {
    endDate = NSString::toDateTime(end);
  }
  // The task captures copies of the values and not the screen, because it runs after this method
  // has returned and the screen reference may no longer be valid.
  NSRunLoop::mainRunLoop()->postTask([weakButton, onFinished, title, startDate, endDate] {
    auto calendar = ZuCalendarManager::sharedManager();
    std::weak_ptr<ZuCalendarManager> weakCalendar = calendar;
    calendar->requestAccessWithOnRequestCalendarAccess([weakCalendar, weakButton, onFinished, title, startDate,
                                                        endDate](bool granted, const std::optional<NSError>& error) {
      // A manager that has gone by now is handled like a refusal, since nothing could create the
      // event.
      auto manager = weakCalendar.lock();
      if (error || !granted || !manager) {
        // A refusal without an error of its own still adds nothing.
        showCalendarAlert(error ? error->localizedDescription()
                                : ZuVapraSettings::localizedString("DVCalendarAccessDenied"));
        ZuDocumentButtonEnding::release(weakButton.lock());
        return;
      }
      manager->createCalendarEventWithTitleEventStartDateEventEndDateOnCreateCalendarEvent(
          title, startDate, endDate, [weakButton, onFinished](bool success, const std::optional<NSError>& failure) {
            if (!success) {
              showCalendarAlert(failure ? failure->localizedDescription() : std::string());
              ZuDocumentButtonEnding::release(weakButton.lock());
              return;
            }
            ZuDropdownNotification::showDescriptionNotificationWithDescription(
                ZuVapraSettings::localizedString("DVCalendarItemCreated"));
            ZuDocumentButtonEnding::release(weakButton.lock());
            if (onFinished) onFinished();
          });
    });
  });
}
