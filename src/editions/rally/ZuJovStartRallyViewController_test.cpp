// The rallies list and a rally's start screen over the demo organisation:
// the list of the rally user with rallies dated today and tomorrow, the
// start screen waiting for the kept rally while the manager loads it, the
// start code, and the look into the store that ends with the screen or with
// a failed load.
#include "editions/rally/ZuJovStartRallyViewController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/root/testing/ZuSignInTest.h"
#include "editions/rally/ZuJovRalliesViewController.h"
#include "editions/rally/ZuJovRally.h"
#include "editions/rally/ZuJovRallyManager.h"
#include "editions/rally/ZuJovRallyTableViewCell.h"
#include "editions/rally/ZuJovRallyViewController.h"
#include "editions/rally/testing/ZuJovRallyTesting.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "runtime/NSDate.h"
#include "ui/ZuLoadingView.h"

namespace {

using namespace std::chrono_literals;
using namespace ZuJovRallyTesting;

// "yyyy/MM/dd" of the day `days` from the virtual clock's day.
std::string dayFrom(std::chrono::system_clock::time_point now, int days) {
  // The days are added as steps of 24 hours before the conversion to local time, so month and year
  // ends roll over: 2026/01/31 with `days` 1 gives "2026/02/01".
  const ZuLocalTime day = ZuLocalTime::fromDate(now + std::chrono::hours(24) * days);
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", day.year, day.month, day.day);
  return text;
}

// Drives the start screen through the real navigation stack and the shared rally manager. `listed`
// makes the list's record and `keep` puts a rally with the same id, "{R1}", into the manager, so a
// test chooses whether `showStart` finds a kept rally or has to wait for one.
class ZuJovStartRallyViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // These tests use status 2 as online and 0 as offline. It is set before a test body runs, so a
    // test that wants to be offline has to change it itself.
    ZuUIDriver::setNetworkStatus(2);
    env_.runUntilIdle();
  }

  // The record names the rally "Spring run" while `keep` names it "Kept", so an assertion on a
  // name shows which of the two sources the screen read.
  std::shared_ptr<ZuFolderDocumentObject> listed(const std::string& date) const {
    return std::make_shared<ZuFolderDocumentObject>(
        "{F}", "{L1}", std::chrono::system_clock::time_point{},
        values({{"RallyId", "{R1}"}, {"RallyName", "Spring run"}, {"RallyDate", date}, {"RouteName", "Veluwe loop"},
                {"RallyProviderName", "Club East"}}));
  }

  // A kept rally whose start node has `startCode` ("" for no start node).
  static std::shared_ptr<ZuJovRally> keep(const std::string& startCode) {
    Values nodes{nodeItem({{"RouteNodeType", "0"}})};
    // The start node goes in front of the ordinary one. With an empty `startCode` the rally has no
    // start node at all, which is the case where any typed code starts it.
    if (!startCode.empty()) nodes.insert(nodes.begin(), nodeItem({{"RouteNodeType", "3"}, {"RouteNodeCode", startCode}}));
    auto rally = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord({{"RallyId", "{R1}"}, {"RallyName", "Kept"}}, nodes));
    ZuJovRallyManager::sharedManager()->setRally(rally);
    return rally;
  }

  std::shared_ptr<ZuJovStartRallyViewController> showStart(const std::string& date) {
    // A plain controller lies at the bottom of the stack, so the start screen can be popped again.
    // Each call replaces `navigation_`, so `closeRun` acts on the screen shown last.
    navigation_ = show(std::make_shared<ZuViewController>());
    auto start = std::make_shared<ZuJovStartRallyViewController>();
    // The record is set before the push, so the screen has its rally id by the time its view
    // loads.
    start->setSelectedFolderDocumentObject(listed(date));
    navigation_->pushViewControllerAnimated(start, false);
    env_.runUntilIdle();
    return start;
  }

  // Closes the run screen on top by its close button, confirmed.
  void closeRun() {
    // A failed ASSERT here leaves only this helper and the calling test goes on, so the callers
    // check the state they need afterwards.
    auto run = std::dynamic_pointer_cast<ZuJovRallyViewController>(navigation_->topViewController());
    ASSERT_TRUE(run);
    run->navigationItem()->leftBarButtonItem()->performAction();
    ASSERT_EQ(alert(), " / JovRallyConfirmClose");
    ASSERT_TRUE(ZuUIDriver::tapAlertButton("Yes"));
    // The second lets the closing finish before the top of the stack is compared.
    env_.fastForwardBy(1s);
    ASSERT_NE(navigation_->topViewController(), run);
  }

  std::string today() const { return dayFrom(env_.wallNow(), 0); }

  // Hands the listed rally to the manager, as the rallies list does, and
  // holds the server's replies once its load has reached the server.
  bool loadHeld() {
    // What the sign-in started is answered first: a reply held from it would
    // keep the manager from asking for the rally.
    if (!waitForEveryAnswer()) return false;
    // The empty task gives the main loop something to run whenever a reply is held, so that
    // `runUntil` tests its condition again.
    demo_.setOnHeld([loop = NSRunLoop::mainRunLoop()] { loop->postTask([] {}); });
    demo_.holdReplies();
    // The count is taken before the preload, so only a request made after it satisfies the wait. A
    // held reply is required too, so the manager is still loading when this returns.
    const std::size_t gets = demo_.receivedCount("Get");
    ZuJovRallyManager::sharedManager()->preloadFolderDocumentObjects({listed(today())});
    return env_.runUntil([&] { return demo_.receivedCount("Get") > gets && demo_.heldCount() > 0; });
  }

  std::shared_ptr<UINavigationController> navigation_;
};

// Each case runs through the text field: the newline presses return, which starts the rally or
// shows a message. The cases cover a code in other letter case, a mere prefix of the code, a rally
// without a start node, and an empty entry.
TEST_F(ZuJovStartRallyViewControllerTest, TheStartCodeIgnoresLetterCase) {
  const struct {
    const char* startCode;
    const char* typed;
    bool starts;
  } cases[] = {{"StArT1", "start1", true}, {"StArT1", "START1", true}, {"StArT1", "START", false},
               {"", "ANYTHING", true}, {"StArT1", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.startCode) + " / " + c.typed);
    auto kept = keep(c.startCode);
    auto start = showStart(today());
    ASSERT_FALSE(start->startCodeTextField()->isHidden()) << "a rally of today asks for its code";
    ASSERT_TRUE(ZuUIDriver::typeText(start->startCodeTextField(), std::string(c.typed) + "\n"));
    env_.runUntilIdle();
    // The state is read back from the manager, so the case also shows that the start was stored
    // and not just set on the screen's own copy.
    auto stored = ZuJovRallyManager::sharedManager()->getRallyWithId("{R1}");
    EXPECT_EQ(stored->rallyState, c.starts ? ZuJovRally::kRunning : ZuJovRally::kNotStarted);
    EXPECT_EQ(std::dynamic_pointer_cast<ZuJovRallyViewController>(navigation_->topViewController()) != nullptr,
              c.starts);
    if (!c.starts) {
      // An empty `typed` has the terminator as its first character, so `*c.typed` is false and the
      // message for a missing code is expected; "START" expects the one for a wrong code.
      EXPECT_NE(ZuUIDriver::screenText().find(*c.typed ? "JovInvalidStartCode" : "JovEmptyStartCode"),
                std::string::npos);
    }
    // Time passes so that a message of this case is not found on the screen by the next one.
    env_.fastForwardBy(6s);
    // The manager is shared by the cases, and a case that started has left its rally running
    // there.
    ZuJovRallyManager::sharedManager()->deleteRallyWithId("{R1}");
  }
}

// Follows one kept rally through its states: not started on another day, not started today,
// running, and finished. The same start screen is looked at again after each closed run, so it has
// to refresh when it reappears.
TEST_F(ZuJovStartRallyViewControllerTest, TheStateOfTheRallyChoosesWhatIsOffered) {
  auto rally = keep("GO");
  auto tomorrow = showStart(dayFrom(env_.wallNow(), 1));
  EXPECT_EQ(tomorrow->rallyTitleLabel()->text(), "Spring run");
  EXPECT_EQ(tomorrow->rallyLocationLabel()->text(), "Veluwe loop");
  EXPECT_TRUE(tomorrow->startCodeTextField()->isHidden()) << "not on another day";
  EXPECT_TRUE(tomorrow->startRallyButton()->isHidden());
  EXPECT_FALSE(tomorrow->rallyUnavailableLabel()->isHidden()) << "the member reads why";
  ASSERT_TRUE(picture("rally-start-tomorrow"));

  auto start = showStart(today());
  EXPECT_EQ(start->title(), "Kept");
  ASSERT_TRUE(picture("rally-start"));
  ASSERT_TRUE(ZuUIDriver::typeText(start->startCodeTextField(), "go\n"));
  env_.runUntilIdle();
  closeRun();
  EXPECT_EQ(start->startRallyButton()->titleForState(UIControlStateNormal), "Continue");
  EXPECT_TRUE(start->startCodeTextField()->isHidden());
  ASSERT_TRUE(ZuUIDriver::tap(start->startRallyButton()));
  env_.runUntilIdle();
  auto run = std::dynamic_pointer_cast<ZuJovRallyViewController>(navigation_->topViewController());
  ASSERT_TRUE(run) << "a running rally continues without a code";
  // The stopped rally is handed back to the manager, because the start screen takes the state from
  // there once the run screen is closed.
  run->rally()->stop();
  ZuJovRallyManager::sharedManager()->setRally(run->rally());
  closeRun();
  EXPECT_EQ(start->rallyUnavailableLabel()->text(), "JovRallyFinished");
  EXPECT_FALSE(start->rallyUnavailableLabel()->isHidden());
  EXPECT_TRUE(start->startRallyButton()->isHidden());
}

TEST_F(ZuJovStartRallyViewControllerTest, AnUnkeptRallyOfflineSaysSoAndOnlineIsWaitedFor) {
  ASSERT_TRUE(logOnAnonymously());
  ZuUIDriver::setNetworkStatus(0);
  env_.runUntilIdle();
  auto offline = showStart(today());
  EXPECT_NE(ZuUIDriver::screenText().find("JovRallyNotLoadedNoConnection"), std::string::npos);
  EXPECT_TRUE(offline->loadingView()->isHidden());
  EXPECT_FALSE(offline->isCheckingRally()) << "offline it does not look again";
  EXPECT_EQ(offline->rallyTitleLabel()->text(), "Spring run") << "the record's data stays";
  env_.fastForwardBy(6s);

  ZuUIDriver::setNetworkStatus(2);
  env_.runUntilIdle();
  // With the server's reply held, the manager stays busy with the rally, which is the condition
  // for the screen to go on looking.
  ASSERT_TRUE(loadHeld());
  auto online = showStart(today());
  EXPECT_FALSE(online->loadingView()->isHidden());
  env_.fastForwardBy(3s);
  EXPECT_TRUE(online->isCheckingRally()) << "it looks again every second";
  // The rally is put into the store by hand while the reply is still held. The next look, at most
  // one second later, finds it and ends the wait.
  keep("GO");
  env_.fastForwardBy(1s);
  EXPECT_TRUE(online->loadingView()->isHidden());
  EXPECT_FALSE(online->isCheckingRally());
  EXPECT_EQ(online->title(), "Kept");

  // Without the kept rally the next screen has to wait again, as the manager's own load is still
  // held.
  ZuJovRallyManager::sharedManager()->deleteRallyWithId("{R1}");
  // Only a weak pointer is kept, so after going back nothing in the test holds the screen. If the
  // repeating timer owned it, `expired` would stay false.
  std::weak_ptr<ZuJovStartRallyViewController> gone = showStart(today());
  EXPECT_TRUE(gone.lock()->isCheckingRally());
  ASSERT_TRUE(ZuUIDriver::goBack());
  env_.fastForwardBy(2s);
  EXPECT_TRUE(gone.expired()) << "the look ends with the screen";
}

TEST_F(ZuJovStartRallyViewControllerTest, AFailedLoadEndsTheWaitAndSaysSo) {
  ASSERT_TRUE(logOnAnonymously());
  ASSERT_TRUE(loadHeld());
  auto start = showStart(today());
  env_.fastForwardBy(3s);
  EXPECT_TRUE(start->isCheckingRally()) << "it waits while the manager loads the rally";
  EXPECT_FALSE(start->loadingView()->isHidden());

  // The demo knows no record "{L1}": the load fails and the manager drops the rally.
  auto manager = ZuJovRallyManager::sharedManager();
  demo_.releaseReplies();
  // Both conditions are needed: a rally being loaded may have left the queue, and a queued one may
  // not be loading yet.
  ASSERT_TRUE(env_.runUntil([&] { return manager->queuedRallyIds().empty() && !manager->isLoadingRally(); }));
  // The manager has already given up, but the screen learns of it only at its next look, so it
  // still counts as checking until the second below has passed.
  EXPECT_TRUE(start->isCheckingRally());
  env_.fastForwardBy(1s);
  EXPECT_FALSE(start->isCheckingRally()) << "nothing will bring the rally now";
  EXPECT_TRUE(start->loadingView()->isHidden());
  EXPECT_NE(ZuUIDriver::screenText().find("JovRallyLoadFailed"), std::string::npos);
  EXPECT_EQ(start->rallyTitleLabel()->text(), "Spring run") << "the record's data stays";
  // Ten more intervals show that the look does not start again after the failure.
  env_.fastForwardBy(10s);
  EXPECT_FALSE(start->isCheckingRally());
  EXPECT_TRUE(start->loadingView()->isHidden());
}

TEST_F(ZuJovStartRallyViewControllerTest, TheRallyUsersListShowsTodaysAndTomorrowsRalliesAndAResetOneStartsOver) {
  // The demo dates its rallies from the real today; the test clock starts on a fixed day.
  env_.advanceClock(std::chrono::duration_cast<ZuDuration>(std::chrono::system_clock::now() - env_.wallNow()));
  ASSERT_TRUE(logOnAnonymously());
  auto list = std::make_shared<ZuJovRalliesViewController>();
  navigation_ = show(list);
  auto table = list->folderDocumentObjectsTableView()->tableView();
  ASSERT_TRUE(waitFor([&] { return table->numberOfRowsInSection(0) == 3; }));
  EXPECT_EQ(list->navigationItem()->title(), "JovMyRallies");
  // The cast gives null for a cell of another type, which the assertion on row 0 catches before
  // its labels are read.
  auto row = [&](std::int64_t index) {
    return std::dynamic_pointer_cast<ZuJovRallyTableViewCell>(
        list->folderDocumentObjectsTableView()->tableViewCellForRowAtIndexPath(*table, {0, index}));
  };
  ASSERT_TRUE(row(0));
  EXPECT_EQ(row(0)->rallyNameLabel()->text(), "Spring run");
  EXPECT_FALSE(row(0)->rallyIsActiveView()->isHidden()) << "today's rally is marked";
  EXPECT_EQ(row(1)->rallyNameLabel()->text(), "Summer coast");
  EXPECT_TRUE(row(1)->rallyIsActiveView()->isHidden());
  ASSERT_TRUE(picture("rally-list"));
  ASSERT_TRUE(waitFor([] { return ZuJovRallyManager::sharedManager()->getRallyWithId(
                                      "{00000000-0000-0000-0078-000000000203}") != nullptr; }))
      << "the list hands its rallies to the manager, which fetches them";

  ASSERT_TRUE(ZuUIDriver::selectRow(table, {0, 0}));
  env_.runUntilIdle();
  auto start = std::dynamic_pointer_cast<ZuJovStartRallyViewController>(navigation_->topViewController());
  ASSERT_TRUE(start);
  EXPECT_EQ(start->rallyId(), "{00000000-0000-0000-0078-000000000201}");
  EXPECT_FALSE(start->startCodeTextField()->isHidden());
  ASSERT_TRUE(ZuUIDriver::typeText(start->startCodeTextField(), "START\n"));
  env_.runUntilIdle();
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuJovRallyViewController>(navigation_->topViewController()))
      << "the demo's start code starts the rally";

  // Reset and opened again from the same list: the list hands it to the
  // manager again, and the start screen shows the fresh copy.
  closeRun();
  // `start` is still held by the test after the reset pops it, so its rally id can be used below
  // to wait for the new copy.
  ASSERT_TRUE(ZuUIDriver::tap(start->resetRallyButton()));
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Reset"));
  env_.fastForwardBy(1s);
  ASSERT_EQ(navigation_->topViewController(), list);
  // Waiting for the fetch before the row is selected means the new start screen finds the rally at
  // once, which is why its loading view is expected to be hidden.
  ASSERT_TRUE(waitFor([&] { return ZuJovRallyManager::sharedManager()->getRallyWithId(start->rallyId()) != nullptr; }))
      << "fetched anew";
  ASSERT_TRUE(ZuUIDriver::selectRow(table, {0, 0}));
  env_.runUntilIdle();
  auto again = std::dynamic_pointer_cast<ZuJovStartRallyViewController>(navigation_->topViewController());
  ASSERT_TRUE(again);
  ASSERT_TRUE(again->rally());
  // The earlier copy was running when it was reset, so a state of not started shows that the
  // stored rally is a new one.
  EXPECT_EQ(again->rally()->rallyState, ZuJovRally::kNotStarted);
  EXPECT_TRUE(again->loadingView()->isHidden());
  EXPECT_FALSE(again->startCodeTextField()->isHidden());
}

}  // namespace
