// The matching edition's state: its values on a new installation and after
// log-off, the names and icons of states, and the conversations of running
// matches made active against the demo's matches.

#include "editions/ostra/ZuOstra.h"

#include <future>

#include "app/root/testing/ZuSignInTest.h"
#include "conversations/ZuThreadManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// Covers the edition's static state. The tests that ask for matches sign in themselves, as the
// others need no session.
class ZuOstraTest : public ZuSignInTest {
 protected:
  // Sorted, so that the comparisons don't depend on the order in which the manager returns the
  // ids.
  std::vector<std::string> activeIds() {
    auto ids = ZuStatic::lokari()->getThreadManager()->getActiveThreadIds();
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // The "SearchProperty" values of every QueryByRule the server received.
  std::vector<std::string> searchedStates() const {
    // Takes the values of every such request in order of arrival, whatever the rule or property
    // code. A second query would lengthen the list, so an exact comparison also proves that there
    // was just one.
    std::vector<std::string> states;
    for (const auto& request : demo_.received()) {
      if (request.operation != "QueryByRule") continue;
      for (const auto& property : request.message->list("Properties")->items()) {
        states.push_back(std::string(property->attribute("PropertyValue")->value()));
      }
    }
    return states;
  }
};

// Besides giving the name, with "none" for a null view, it checks that every icon is 22 by 22, the
// size the tests expect whatever the state.
std::string iconName(const std::shared_ptr<UIImageView>& view) {
  if (!view) return "none";
  EXPECT_EQ(view->frame(), (CGRect{0, 0, 22, 22}));
  return view->imageName();
}

TEST_F(ZuOstraTest, ANewInstallationAndALogOffGiveTheirDefaults) {
  EXPECT_FALSE(ZuOstra::getUserProfileVisible()) << "invisible on a new installation";
  // Has to come before the first read below, because that read stores the defaults.
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey("OstraVacancyFilterStates"));
  const ZuOstra::FilterStates allShown{{"0", true}, {"1", true}, {"2", true}, {"3", true},
                                       {"4", true}, {"5", true}, {"6", true}};
  EXPECT_EQ(ZuOstra::getVacancyFilterStates(), allShown);
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey("OstraVacancyFilterStates")) << "stored on first read";
  // Reading a flag changes it: the first call gives true and uses it up, the second gives false.
  // Each flag is used up here, so the check after the log-off can pass only if the reset restored
  // it.
  const std::vector<bool (*)()> flags{
      &ZuOstra::isOpeningHomeForTheFirstTime, &ZuOstra::isOpeningProfileForTheFirstTime,
      &ZuOstra::isOpeningStatusOverviewForTheFirstTime, &ZuOstra::isOpeningSelectionOverviewForTheFirstTime};
  for (auto flag : flags) {
    EXPECT_TRUE(flag());
    EXPECT_FALSE(flag()) << "YES once";
  }

  ZuOstra::setCompanyId("{C1}");
  ZuOstra::setCompanyName("Harbour Logistics");
  ZuOstra::setDepartmentFolderId("{F1}");
  ZuOstra::setDepartmentName("Warehouse");
  ZuOstra::setEmployeeMbtiType("INTJ");
  ZuOstra::setVacanciesFolderId("{F2}");
  // Set to false so that the true expected after the reset can come only from the reset.
  ZuOstra::setUserProfileVisible(false);
  ZuOstra::setVacancyFilterStates(ZuOstra::FilterStates{{"3", false}});
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("OstraDeparmentFolderId"), "{F1}")
      << "the key stored files know";
  // A second object reads the same file, so a value held only in the first one's memory would not
  // pass.
  NSUserDefaults reread(NSUserDefaults::standardUserDefaults()->file());
  EXPECT_EQ(reread.objectForKey("OstraVacancyFilterStates"), ZuValue(ZuValue::Dictionary{{"3", false}}))
      << "written through";

  ZuOstra::resetValues();
  for (auto getter : {&ZuOstra::getCompanyId, &ZuOstra::getCompanyName, &ZuOstra::getDepartmentFolderId,
                      &ZuOstra::getDepartmentName, &ZuOstra::getEmployeeMbtiType, &ZuOstra::getVacanciesFolderId}) {
    EXPECT_EQ(getter(), std::nullopt);
  }
  // The two defaults differ: false on a new installation, true after a log-off.
  EXPECT_TRUE(ZuOstra::getUserProfileVisible()) << "visible after a log-off";
  EXPECT_EQ(ZuOstra::getVacancyFilterStates(), allShown);
  for (auto flag : flags) EXPECT_TRUE(flag()) << "YES again after a log-off";
}

// States 3 and 4 mirror each other: where one side waits, the other has to act. States 1 and 2
// give an icon to one side only, while 6, 10, 11 and 95 look the same to both. The last rows cover
// numbers without an icon and a text that is no number; both give a null view, not a default
// picture.
TEST_F(ZuOstraTest, MatchStateIconsDependOnTheSide) {
  struct Row {
    const char* state;
    const char* employee;
    const char* company;
  };
  const Row rows[] = {
      {"1", "IconMatchStateWaiting", "none"},          {"2", "none", "IconMatchStateWaiting"},
      {"3", "IconMatchStateWaiting", "IconMatchStateActionRequired"},
      {"4", "IconMatchStateActionRequired", "IconMatchStateWaiting"},
      {"6", "IconMatchStateSpeedChatStarted", "IconMatchStateSpeedChatStarted"},
      {"10", "IconMatchStateMatched", "IconMatchStateMatched"},
      {"11", "IconMatchStateCompleted", "IconMatchStateCompleted"},
      {"95", "IconMatchStateRejected", "IconMatchStateRejected"},
      {"0", "none", "none"},   {"12", "none", "none"},   {"90", "none", "none"},
      {"103", "none", "none"}, {"seven", "none", "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    EXPECT_EQ(iconName(ZuOstra::getMatchStateIconForStateUserType(row.state, "0")), row.employee);
    EXPECT_EQ(iconName(ZuOstra::getMatchStateIconForStateUserType(row.state, "1")), row.company);
  }
}

TEST_F(ZuOstraTest, VacancyStatesHaveNamesAndGreyIconsWhateverTheSide) {
  EXPECT_EQ(ZuOstra::getVacancyStateNameForState(3), "Paused");
  EXPECT_EQ(iconName(ZuOstra::getVacancyStateIconForStateUserType("3", "0")), "IconVacancyStateInactive");
  EXPECT_EQ(ZuOstra::getVacancyStateNameForState(4), "Completed");
  EXPECT_EQ(iconName(ZuOstra::getVacancyStateIconForStateUserType("4", "1")), "IconVacancyStateFilled");
  // The tint is optional, so the view and then the tint are asserted before the colour is read.
  auto icon = ZuOstra::getVacancyStateIconForStateUserType("0", "1");
  ASSERT_TRUE(icon);
  ASSERT_TRUE(icon->tintColor());
  EXPECT_EQ(*icon->tintColor(), *UIColor::colorFromHex("8b8b8b"));
  // An unknown state gives a null view and an empty name. The number -1 covers the lower end,
  // which a check of the upper bound alone would miss.
  EXPECT_EQ(iconName(ZuOstra::getVacancyStateIconForStateUserType("7", "0")), "none");
  EXPECT_EQ(ZuOstra::getVacancyStateNameForState(7), "");
  EXPECT_EQ(ZuOstra::getVacancyStateNameForState(-1), "");
}

TEST_F(ZuOstraTest, AnotherEditionsBuildMakesNoConversationActive) {
  ASSERT_TRUE(logOnAnonymously());
  // A made-up id, which can still be there at the end only if nothing has replaced the list.
  ZuStatic::lokari()->getThreadManager()->setActiveThreadIds(std::vector<std::string>{"{KEPT}"});
  // Only count queries: a request of the log-on may still arrive late.
  const auto before = demo_.receivedCount("QueryByRule");
  // The bundle identifier decides whether the edition's query runs. It is changed after the
  // sign-in, just before the call under test.
  bundle_.setObjectForInfoDictionaryKey("CFBundleIdentifier", "org.zu.calvio");
  ZuOstra::obtainAndSetActiveThreadIds();
  env_.runUntilIdle();
  EXPECT_EQ(demo_.receivedCount("QueryByRule"), before) << "no query";
  EXPECT_EQ(activeIds(), (std::vector<std::string>{"{KEPT}"}));
}

TEST_F(ZuOstraTest, TheRunningMatchesConversationsBecomeTheActiveOnes) {
  ASSERT_TRUE(logOnAnonymously());
  // An id that belongs to no match, so its absence at the end shows that the list is replaced, not
  // added to.
  ZuStatic::lokari()->getThreadManager()->setActiveThreadIds(std::vector<std::string>{"{GONE}"});
  bundle_.setObjectForInfoDictionaryKey("CFBundleIdentifier", ZuOstra::kProductionBundleIdentifier);
  ZuOstra::obtainAndSetActiveThreadIds();
  // The company side's matches in states 6 to 9: two with a conversation,
  // one without.
  ASSERT_TRUE(waitFor([&] { return activeIds().size() == 2; }));
  EXPECT_EQ(activeIds(), (std::vector<std::string>{"{00000000-0000-0083-0002-000000000001}",
                                                   "{00000000-0000-0083-0002-000000000002}"}));
  EXPECT_EQ(searchedStates(), (std::vector<std::string>{"state:6", "state:7", "state:8", "state:9"}));
  // The test sets no user type, and the company side's rule is the one asked for.
  EXPECT_EQ(demo_.lastReceived("QueryByRule")->attribute("RuleCode")->value(), "QueryEmployees");
}

TEST_F(ZuOstraTest, TheEmployeeSideAsksForVacanciesAndAFailureKeepsTheIds) {
  ASSERT_TRUE(logOnAnonymously());
  // "0" turns the rule from QueryEmployees to QueryVacancies.
  ZuStatic::lokari()->getDocumentManager()->setPersistedDocumentConfigValueWithCodeValue("UserType", "0");
  ZuStatic::lokari()->getThreadManager()->setActiveThreadIds(std::vector<std::string>{"{KEPT}"});
  bundle_.setObjectForInfoDictionaryKey("CFBundleIdentifier", ZuOstra::kDevelopmentBundleIdentifier);
  // Fails one request only, so the same call further down succeeds without more setup.
  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::httpStatus(503, "busy"));
  ZuOstra::obtainAndSetActiveThreadIds();
  // Waits first for the request to reach the server, then until the loop is idle, so that the
  // failure has been handled before the ids are checked. Checking at once would pass before
  // anything had happened.
  ASSERT_TRUE(waitFor([&] { return receivedOperation("QueryByRule"); }));
  env_.runUntilIdle();
  EXPECT_EQ(activeIds(), (std::vector<std::string>{"{KEPT}"})) << "a failure leaves them";

  ZuOstra::obtainAndSetActiveThreadIds();
  // Waits for any change rather than a number of ids, so that a wrong result shows up in the
  // comparison below and not as a timeout.
  ASSERT_TRUE(waitFor([&] { return activeIds() != std::vector<std::string>{"{KEPT}"}; }));
  EXPECT_EQ(demo_.lastReceived("QueryByRule")->attribute("RuleCode")->value(), "QueryVacancies");
  EXPECT_EQ(activeIds(), (std::vector<std::string>{"{00000000-0000-0083-0002-000000000006}",
                                                   "{00000000-0000-0083-0002-000000000007}",
                                                   "{00000000-0000-0083-0002-000000000009}"}))
      << "the baker's speed chat comes first: its ad-hoc conversation counts still";
}

// While the main loop is busy and waits for the background queue, the
// edition's background steps still end: they hand their results over and
// return, never waiting for the main loop.
TEST_F(ZuOstraTest, TheBackgroundStepsNeverWaitForTheMainLoop) {
  ASSERT_TRUE(logOnAnonymously());
  bundle_.setObjectForInfoDictionaryKey("CFBundleIdentifier", ZuOstra::kProductionBundleIdentifier);
  ZuOstra::obtainAndSetActiveThreadIds();
  // The marker refers to this local promise, so the promise has to live until the marker has run.
  std::promise<void> reached;
  // Posted after the edition's own steps, so it can run only once they have let go of the queue.
  NSRunLoop::mainRunLoop()->postBackgroundTask([&reached] { reached.set_value(); });
  // The main loop runs nothing meanwhile: a background step that waited for
  // it would hold the queue, and the marker behind it would never run.
  EXPECT_EQ(reached.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_FALSE(receivedOperation("QueryByRule")) << "the query starts on the main loop, which has not run";
  // Once the main loop runs again, the held-back query goes out and its two conversations become
  // active, so the steps did hand their work over.
  ASSERT_TRUE(waitFor([&] { return activeIds().size() == 2; }));
}

}  // namespace
