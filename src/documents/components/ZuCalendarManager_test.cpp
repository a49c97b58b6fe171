/*
 * Runs ZuCalendarManager against the environment's event store and checks what is saved, refused
 * and listed. The create helper turns times relative to now into one call of the manager and folds
 * its answer into a string, so that each test compares plain text. The tests feed the store first,
 * with calendars, an access answer or a save error, and then read back its saved events or the
 * manager's calendars. Creating an event answers within the call, while an access answer needs the
 * main loop to run.
 */
#include "documents/components/ZuCalendarManager.h"

#include <gtest/gtest.h>

#include "platform/eventkit/EKCalendar.h"
#include "platform/eventkit/EKEvent.h"
#include "platform/eventkit/EKEventStore.h"
#include "platform/foundation/NSRunLoop.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Each test gets its own environment, and with it a manager and store that hold nothing from other
// tests.
class ZuCalendarManagerTest : public ::testing::Test {
 protected:
  // "ok" or the error's description.
  std::string create(std::optional<std::string> title, std::optional<std::chrono::seconds> startFromNow,
                     std::optional<std::chrono::seconds> endFromNow = std::nullopt) {
    // The base is the main run loop's wall clock, which the tests also read for the times they
    // expect.
    const auto now = NSRunLoop::mainRunLoop()->wallNow();
    // This text survives only if the callback has not run by the return, so a late or lost answer
    // fails the comparison. The callback writes to this local by reference and must not run after
    // create returns.
    std::string outcome = "no answer";
    manager_->createCalendarEventWithTitleEventStartDateEventEndDateOnCreateCalendarEvent(
        title, startFromNow ? std::optional(now + *startFromNow) : std::nullopt,
        endFromNow ? std::optional(now + *endFromNow) : std::nullopt,
        [&](bool success, const std::optional<NSError>& error) {
          outcome = success ? "ok" : error ? error->domain() + " " + std::to_string(error->code()) + " " +
                                                 error->localizedDescription()
                                           : "failed";
        });
    return outcome;
  }

  // Declared before manager_ because sharedManager() needs the environment to exist; members are
  // built in this order and destroyed in reverse.
  ZuTaskEnvironment env_;
  std::shared_ptr<ZuCalendarManager> manager_ = ZuCalendarManager::sharedManager();
};

TEST_F(ZuCalendarManagerTest, AnEventWithoutAnEndLastsAnHourInTheDefaultCalendar) {
  // The exact comparison of start times below needs the clock to read the same here and inside
  // create.
  const auto start = NSRunLoop::mainRunLoop()->wallNow() + std::chrono::minutes(1);
  EXPECT_EQ(create("Visit", std::chrono::minutes(1)), "ok");
  ASSERT_EQ(manager_->eventStore()->savedEvents().size(), 1u);
  const auto& event = *manager_->eventStore()->savedEvents().front();
  EXPECT_EQ(event.title(), "Visit");
  EXPECT_EQ(event.startDate(), start);
  EXPECT_EQ(event.endDate(), start + std::chrono::seconds(3600));
  EXPECT_EQ(event.calendar(), manager_->eventStore()->defaultCalendarForNewEvents());
  EXPECT_EQ(create("Call", std::chrono::seconds(0), std::chrono::minutes(30)), "ok") << "a start of now is accepted";
  // The second event is the last saved. It starts at now and ends 1800 seconds later, so a given
  // end wins over the default of 3600 seconds.
  EXPECT_EQ(manager_->eventStore()->savedEvents().back()->endDate() - manager_->eventStore()->savedEvents().back()->startDate(),
            std::chrono::minutes(30));
}

// The first case breaks two rules at once, an empty title and a past start, and expects the
// message about required fields, which fixes the order of the checks.
TEST_F(ZuCalendarManagerTest, RefusedEventsSayWhy) {
  const std::string required = "ErrorDomain -1 An event title and start date are required to create an event.";
  struct Case {
    const char* name;
    std::optional<std::string> title;
    std::optional<std::chrono::seconds> start;
    std::string outcome;
  };
  for (const Case& c : {Case{"empty title, past start", "", -std::chrono::seconds(60), required},
                        Case{"no title", std::nullopt, std::chrono::seconds(60), required},
                        Case{"no start", "Visit", std::nullopt, required},
                        Case{"past", "Visit", -std::chrono::seconds(60),
                             "ErrorDomain -1 Events from the past can't be added to your calendar."}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(create(c.title, c.start), c.outcome);
  }
  // The input that follows is valid, so the refusal comes from the store, and its domain, code and
  // text must arrive unchanged.
  manager_->eventStore()->failNextSaveWithError(NSError("EKErrorDomain", 1, "No calendar"));
  EXPECT_EQ(create("Visit", std::chrono::minutes(1)), "EKErrorDomain 1 No calendar");
  // Covers the four refused cases as well as the failed save, since all share one store.
  EXPECT_TRUE(manager_->eventStore()->savedEvents().empty());
}

TEST_F(ZuCalendarManagerTest, AccessFillsTheModifiableCalendarsOnlyWhenGranted) {
  auto holidays = std::make_shared<EKCalendar>("Holidays", false);
  auto work = std::make_shared<EKCalendar>("Work", true);
  manager_->eventStore()->setCalendars({holidays, work}, work);
  std::vector<std::string> answers;
  const auto ask = [&] {
    manager_->requestAccessWithOnRequestCalendarAccess([&](bool granted, const std::optional<NSError>& error) {
      answers.push_back(std::string(granted ? "granted" : "denied") + (error ? " with error" : ""));
    });
    // The answer is delivered on the main loop; without this run the checks would read answers and
    // calendars() too early.
    env_.runUntilIdle();
  };
  manager_->eventStore()->setAccessAnswer(false, std::nullopt);
  ask();
  EXPECT_TRUE(manager_->calendars().empty()) << "unchanged";
  manager_->eventStore()->setAccessAnswer(true, std::nullopt);
  ask();
  // The store holds two calendars, but Holidays was made with false and is left out.
  ASSERT_EQ(manager_->calendars().size(), 1u);
  EXPECT_EQ(manager_->calendars().front(), work);
  EXPECT_EQ(answers, (std::vector<std::string>{"denied", "granted"}));
}

}  // namespace
