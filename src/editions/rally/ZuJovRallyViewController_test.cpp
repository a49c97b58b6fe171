// The run screen as a crew uses it: the code field's filter, the lunch break
// and the driving challenge that pause the drive clock, scored nodes and
// their events, the finish that closes the screen, and the clock that ends
// with the screen.
#include "editions/rally/ZuJovRallyViewController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/root/testing/ZuSignInTest.h"
#include "editions/rally/ZuJovRally.h"
#include "editions/rally/ZuJovRallyEventOutbox.h"
#include "editions/rally/ZuJovRallyManager.h"
#include "editions/rally/ZuJovRallyPopup.h"
#include "editions/rally/ZuJovRankingsViewController.h"
#include "editions/rally/ZuJovRouteNode.h"
#include "editions/rally/testing/ZuJovRallyTesting.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/ZuUISwipeDriver.h"

namespace {

using namespace std::chrono_literals;
using namespace ZuJovRallyTesting;

// Each test puts a rally under a run screen, types codes through enter() and then checks three
// places: the test's own rally object, the event outbox, and the rally the shared manager gives
// back by id. The last one shows that the screen stored the rally and did not merely change it in
// memory.
class ZuJovRallyViewControllerTest : public ZuSignInTest {
 protected:
  // A route of two pages and one node of each coded kind.
  static std::shared_ptr<ZuJovRally> startedRally() {
    // The code is also built into the node's id, so P1 becomes {N-P1} and two coded nodes of this
    // route stay distinct as long as their codes differ.
    auto node = [](const char* type, const char* code, const char* score) {
      return nodeItem({{"RouteNodeType", type}, {"RouteNodeCode", code}, {"RouteNodeScore", score},
                       {"RouteNodeId", std::string("{N-") + code + "}"}});
    };
    // The order and the scores carry the numbers the tests expect. The two pages stand second and
    // sixth among seven nodes, so paging has to step over coded nodes, and P1 with its 40 points
    // is the only node that adds to the score.
    auto rally = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord(
        {{"RallyId", "{R1}"}, {"RallyName", "Spring run"}},
        {node("3", "GO", "0"), nodeItem({{"RouteNodeType", "0"}, {"RouteNodeTextNL", "Rechtsaf"}}), node("1", "P1", "40"),
         node("5", "LUNCH", "0"), node("6", "DC", "0"), nodeItem({{"RouteNodeType", "0"}}), node("4", "FIN", "0")}));
    // The drive clock starts here, before the screen exists, so time a test lets pass counts from
    // this point.
    rally->start();
    return rally;
  }

  // The run screen on a navigation stack, above a first screen.
  void showRun(std::shared_ptr<ZuJovRally> rally) {
    rally_ = std::move(rally);
    // The screen underneath gives the run screen something to return to. Without it, neither the
    // finish nor a pop could be seen to leave the run screen.
    navigation_ = show(std::make_shared<ZuViewController>());
    run_ = std::make_shared<ZuJovRallyViewController>();
    // The rally is handed over before the push, so the screen already has it when its view loads.
    run_->setRally(rally_);
    navigation_->pushViewControllerAnimated(run_, false);
    env_.runUntilIdle();
  }

  // Types the code and presses return; the banner it gave, or "".
  std::string enter(const std::string& code) {
    // These six seconds also pass on a running drive clock, so a duration has to be read after
    // this call if it is to be compared later.
    env_.fastForwardBy(6s);  // the last banner has gone
    // A refused code stays in the field, so without clearing it a P1 typed after LUNCH would be
    // entered as LUNCHP1.
    run_->routeNodeCodeTextField()->setText("");
    EXPECT_TRUE(ZuUIDriver::typeText(run_->routeNodeCodeTextField(), code + "\n"));
    env_.runUntilIdle();
    const std::string text = ZuUIDriver::screenText();
    // The search relies on the screen showing the bare text keys. An empty result means only that
    // none of these nine messages is visible; another message, such as the landmark refusal, also
    // comes back as an empty string.
    for (const char* key : {"JovEmptyRouteNodeCode", "JovInvalidRouteNodeCode", "JovRouteNodeIsCompleted",
                            "JovRallyOnBreak", "JovRallyOnDrivingChallenge", "JovRallyBreakStart", "JovRallyBreakStop",
                            "JovRallyDrivingChallengeStart", "JovRallyDrivingChallengeStop"}) {
      if (text.find(key) != std::string::npos) return key;
    }
    return "";
  }

  // The outbox belongs to the shared manager, so the tests compare with a count taken earlier
  // instead of expecting an absolute number.
  static std::size_t events() { return ZuJovRallyManager::sharedManager()->eventOutbox()->waitingEventCount(); }
  std::shared_ptr<ZuJovRouteNode> node(const std::string& code) const { return rally_->getRouteNodeWithCode(code); }

  std::shared_ptr<ZuJovRally> rally_;
  std::shared_ptr<UINavigationController> navigation_;
  std::shared_ptr<ZuJovRallyViewController> run_;
};

TEST_F(ZuJovRallyViewControllerTest, TheCodeFieldTakesDigitsAndCapitalsOnly) {
  showRun(startedRally());
  // Of the seven characters typed, only P and 1 occur in kCodeCharacters; the space is dropped
  // along with the lower case, the dash and the accented letter.
  ASSERT_TRUE(ZuUIDriver::typeText(run_->routeNodeCodeTextField(), "aP-1b é"));
  EXPECT_EQ(run_->routeNodeCodeTextField()->text(), "P1") << "lower case and other characters are refused";
  ASSERT_TRUE(ZuUIDriver::pressDelete(run_->routeNodeCodeTextField()));
  EXPECT_EQ(run_->routeNodeCodeTextField()->text(), "P");
}

TEST_F(ZuJovRallyViewControllerTest, ALunchCodeStartsAndEndsTheBreakThenIsRefused) {
  showRun(startedRally());
  const std::size_t before = events();
  EXPECT_EQ(enter("LUNCH"), "JovRallyBreakStart");
  EXPECT_EQ(rally_->rallyActiveLunchBreakCode, "LUNCH");
  // Read once the break has begun, because the six seconds inside enter() still counted until the
  // code was taken.
  const auto paused = rally_->getRallyDurationInSeconds();
  env_.fastForwardBy(10min);
  EXPECT_EQ(rally_->getRallyDurationInSeconds(), paused) << "the clock stands during the break";
  EXPECT_EQ(enter("P1"), "JovRallyOnBreak");
  EXPECT_FALSE(node("P1")->isFinished());
  // The start of the break added nothing, so the single new event belongs to the refused P1.
  EXPECT_EQ(events(), before + 1) << "the refused code is reported";

  EXPECT_EQ(enter("LUNCH"), "JovRallyBreakStop");
  EXPECT_TRUE(node("LUNCH")->isFinished());
  EXPECT_EQ(rally_->rallyActiveLunchBreakCode, "");
  env_.fastForwardBy(10s);
  EXPECT_GT(rally_->getRallyDurationInSeconds(), paused) << "the clock runs again";
  EXPECT_EQ(events(), before + 1) << "a break sends no event";

  EXPECT_EQ(enter("LUNCH"), "JovRouteNodeIsCompleted");
  // One event for P1 and one for the second LUNCH; both came from refusals.
  EXPECT_EQ(events(), before + 2);
  EXPECT_EQ(run_->routeNodeCodeTextField()->text(), "LUNCH") << "a refused code stays in the field";
  EXPECT_EQ(ZuJovRallyManager::sharedManager()->getRallyWithId("{R1}")->rallyActiveLunchBreakCode, "")
      << "the break is stored with the rally";
}

TEST_F(ZuJovRallyViewControllerTest, DuringADrivingChallengeOnlyItsCodeIsTaken) {
  showRun(startedRally());
  EXPECT_EQ(enter("DC"), "JovRallyDrivingChallengeStart");
  // The list covers a scoring node, the finish and the other kind of pause, so a lunch break
  // cannot be opened inside a challenge either.
  for (const char* other : {"P1", "FIN", "LUNCH"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(enter(other), "JovRallyOnDrivingChallenge");
  }
  EXPECT_EQ(rally_->rallyState, ZuJovRally::kRunning) << "not even the finish";
  // An unknown or empty code keeps its own message during the challenge, so those checks have to
  // come before the one for a running challenge.
  EXPECT_EQ(enter("XYZ"), "JovInvalidRouteNodeCode");
  EXPECT_EQ(enter(""), "JovEmptyRouteNodeCode");
  EXPECT_EQ(enter("DC"), "JovRallyDrivingChallengeStop");
  EXPECT_EQ(enter("GO"), "") << "the start node's code changes nothing";
  // The field is empty because the screen cleared it after taking GO; a refused code would still
  // be there.
  EXPECT_EQ(run_->routeNodeCodeTextField()->text(), "");
}

TEST_F(ZuJovRallyViewControllerTest, APhotoPointScoresOnceAndShowsItsScore) {
  showRun(startedRally());
  const std::size_t before = events();
  EXPECT_EQ(enter("P1"), "");
  EXPECT_EQ(rally_->rallyCurrentScore, 40);
  EXPECT_EQ(node("P1")->routeNodeObtainedScore, 40);
  EXPECT_EQ(events(), before + 1);
  auto popup = ZuUIDriver::findViewOfType<ZuJovRallyPopup>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->popupTitleLabel()->text(), "JovNavigationPointCompleted:");
  // One second in, the popup is still up for the picture. The four seconds further down bring the
  // total to five, past kScorePopupSeconds with room for the dismissal.
  env_.fastForwardBy(1s);
  ASSERT_TRUE(picture("rally-run-scored"));
  EXPECT_EQ(ZuJovRallyManager::sharedManager()->getRallyWithId("{R1}")->rallyCurrentScore, 40) << "stored at once";
  env_.fastForwardBy(4s);
  EXPECT_FALSE(ZuUIDriver::findViewOfType<ZuJovRallyPopup>()) << "gone after 3 s";
  // Obtained score over maximum score; both are 40 because P1 alone carries points.
  EXPECT_EQ(run_->currentScoreLabel()->text(), "40/40");
  EXPECT_EQ(enter("P1"), "JovRouteNodeIsCompleted");
  EXPECT_EQ(rally_->rallyCurrentScore, 40);
}

TEST_F(ZuJovRallyViewControllerTest, TheFinishShowsTheScoreFiveSecondsAndCloses) {
  showRun(startedRally());
  EXPECT_EQ(enter("P1"), "");
  // Counted after P1, whose own event would otherwise hide whether the finish sends one.
  const std::size_t before = events();
  EXPECT_EQ(enter("FIN"), "");
  EXPECT_EQ(rally_->rallyState, ZuJovRally::kFinished);
  EXPECT_FALSE(node("FIN")->isFinished()) << "the finish node stays open";
  EXPECT_EQ(events(), before) << "no event for the finish";
  EXPECT_EQ(ZuJovRallyManager::sharedManager()->getRallyWithId("{R1}")->rallyState, ZuJovRally::kFinished);
  auto popup = ZuUIDriver::findViewOfType<ZuJovRallyPopup>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->popupDescriptionLabel()->text(), "JovRallyCompleted");
  // Just under kFinishPopupSeconds. The next two seconds make 6.5 in all, which leaves time for
  // the popup to go and the screen to close.
  env_.fastForwardBy(4500ms);
  EXPECT_EQ(navigation_->topViewController(), run_) << "still shown after 4.5 s";
  env_.fastForwardBy(2s);
  EXPECT_NE(navigation_->topViewController(), run_) << "closed after 5 s";
}

TEST_F(ZuJovRallyViewControllerTest, TheClockHasNoHourLimitAndEndsWithTheScreen) {
  EXPECT_EQ(ZuJovRallyViewController::getFormattedTimeWithSeconds(0), "00:00:00");
  EXPECT_EQ(ZuJovRallyViewController::getFormattedTimeWithSeconds(3661), "01:01:01");
  auto rally = startedRally();
  // Whole seconds already driven are kept apart from the interval now running. This is 359998 s,
  // or 99:59:58, so two seconds later the label has to pass 99 hours.
  rally->rallyDurationInSeconds = 100 * 3600 - 2;
  showRun(rally);
  env_.fastForwardBy(2s);
  EXPECT_EQ(run_->currentTimeLabel()->text(), "JovTime: 100:00:00");
  EXPECT_TRUE(run_->isTimerRunning());

  std::weak_ptr<ZuJovRallyViewController> gone = run_;
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_FALSE(run_->isTimerRunning()) << "the clock stops when the screen goes";
  // The fixture's own pointer has to go as well, or the weak pointer could not expire. A timer
  // that still held the screen would keep it alive here.
  run_.reset();
  env_.fastForwardBy(3s);
  EXPECT_TRUE(gone.expired()) << "nothing keeps the closed screen";
}

TEST_F(ZuJovRallyViewControllerTest, PagesGoThroughTheNavigationNodesOnly) {
  showRun(startedRally());
  // Two pages, although the route has seven nodes; coded nodes do not count towards the page
  // number.
  EXPECT_EQ(run_->currentNodeLabel()->text(), "1/2");
  EXPECT_EQ(run_->routeNodeDescriptionLabel()->text(), "Rechtsaf");
  ASSERT_TRUE(picture("rally-run"));
  EXPECT_FALSE(run_->previousNodeButton()->isEnabled());
  ASSERT_TRUE(ZuUISwipeDriver::swipe(run_->view(), UISwipeGestureRecognizerDirectionLeft));
  EXPECT_EQ(run_->currentNodeLabel()->text(), "2/2");
  EXPECT_FALSE(run_->nextNodeButton()->isEnabled());
  // Called directly, because the button is disabled on the last page and the handler must hold the
  // limit by itself. The index counts pages from 1, so 2 is the last.
  run_->didPressNextNodeButton();
  EXPECT_EQ(rally_->rallyActiveRouteNodeIndex, 2) << "the last page stays";
  ASSERT_TRUE(ZuUIDriver::tap(run_->previousNodeButton()));
  EXPECT_EQ(rally_->rallyActiveRouteNodeIndex, 1);

  const auto right = run_->navigationItem()->rightBarButtonItems();
  ASSERT_EQ(right.size(), 2u);
  EXPECT_EQ(right[0]->imageName(), "vote_car_of_the_day-grijs");
  right[1]->performAction();
  env_.runUntilIdle();
  auto rankings = std::dynamic_pointer_cast<ZuJovRankingsViewController>(navigation_->topViewController());
  ASSERT_TRUE(rankings) << "the rally's ranking";
}

TEST_F(ZuJovRallyViewControllerTest, ALandmarkBeforeAScoredLaterOneIsRefusedWithItsOwnCode) {
  auto rally = ZuJovRally::rallyWithFolderDocumentObject(*rallyRecord(
      {{"RallyId", "{R1}"}, {"RallyName", "Landmarks"}},
      {nodeItem({{"RouteNodeType", "0"}, {"RouteNodeAssistAddress", ""}}), landmark("L1", 10), landmark("L2", 20)}));
  rally->start();
  showRun(rally);
  EXPECT_EQ(enter("L2"), "");
  EXPECT_EQ(rally_->rallyCurrentScore, 20);
  const std::size_t before = events();
  // Done by hand because enter() does not look for the landmark refusal and would report it as an
  // empty string.
  env_.fastForwardBy(6s);
  run_->routeNodeCodeTextField()->setText("");
  ASSERT_TRUE(ZuUIDriver::typeText(run_->routeNodeCodeTextField(), "L1\n"));
  env_.runUntilIdle();
  EXPECT_NE(ZuUIDriver::screenText().find("JovLandmarkScoreDenied"), std::string::npos);
  EXPECT_FALSE(node("L1")->isFinished()) << "it stays open";
  // The refusal of L1 is reported; L2's own event was counted before.
  EXPECT_EQ(events(), before + 1);
  EXPECT_EQ(rally_->rallyCurrentScore, 20);

  env_.fastForwardBy(6s);
  ASSERT_TRUE(ZuUIDriver::tap(run_->routeNodeAssistanceButton()));
  EXPECT_NE(ZuUIDriver::screenText().find("JovAssistanceUnavailable"), std::string::npos)
      << "a page without an assistance address";
  EXPECT_EQ(alert(), "none");
}

}  // namespace
