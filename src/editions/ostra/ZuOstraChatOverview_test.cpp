// The matching edition's chat overview against the demo's matches: which
// records become chats and speed chats, in which order, how a conversation
// opens, the refresh cycle, and the placeholder of an employee whose
// profile is not visible.

#include "editions/ostra/ZuOstraChatOverview.h"

#include "app/root/testing/ZuSignInTest.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/screens/ZuChat.h"
#include "conversations/screens/ZuThreadCell.h"
#include "editions/ostra/KemOstraRootTabBarController.h"
#include "editions/ostra/ZuOstra.h"
#include "editions/ostra/ZuOstraStatusOverview.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/ZuUIDriver.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/NSString.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"

namespace {

// Pads the number with zeros to twelve digits, so id(10) ends in 000000000010. The text is 38
// characters long and fits the buffer with room to spare.
std::string id(int thread) {
  char text[64];
  std::snprintf(text, sizeof text, "{00000000-0000-0083-0002-%012d}", thread);
  return text;
}

// The texts of the view's labels, joined.
std::string textOf(const std::shared_ptr<UIView>& view) {
  std::string text;
  // Looks at direct subviews only; a label nested deeper adds nothing.
  for (const auto& subview : view->subviews()) {
    if (auto label = std::dynamic_pointer_cast<UILabel>(subview)) text += label->text();
  }
  return text;
}

// Signs in to the demo account before each test. A test then sets the user type, and where needed
// the profile flag, before it calls open(), because the overview reads both while loading.
class ZuOstraChatOverviewTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(waitFor([this] { return library() != nullptr; }));
    library()->logonWithAccountUserPassword("demo", "demo-password");
    ASSERT_TRUE(waitFor([this] { return library()->state() == MapLibraryManager::kAccount; }));
    // The overview fetches the thread manager once, in viewDidLoad, and keeps it. Opened before
    // the manager exists, it would hold null, make no conversation active and leave its rows
    // without messages.
    ASSERT_TRUE(waitFor([] { return ZuStatic::lokari()->getThreadManager() != nullptr; }));
  }

  // Has no effect on an overview that is already open, which keeps the type it read in
  // viewDidLoad.
  void setUserType(const std::string& userType) {
    ZuStatic::lokari()->getDocumentManager()->setPersistedDocumentConfigValueWithCodeValue("UserType", userType);
  }

  // Shows the overview and waits for the answers to the queries of its
  // loading and first appearance.
  std::shared_ptr<ZuOstraChatOverview> open() {
    auto overview = std::make_shared<ZuOstraChatOverview>();
    navigation_ = show(overview);
    // With a list, viewDidLoad and viewWillAppear each send a query, hence two answers. Without
    // one nothing is asked, and the count is 0 from the start.
    const std::int64_t asked = overview->isListAvailable() ? 2 : 0;
    EXPECT_TRUE(waitFor([&] { return overview->answerCount() == asked; }));
    return overview;
  }

  // Gives the total since the server began recording, so a test that wants only the new queries
  // takes the count before its step and compares.
  std::size_t queries() const { return received({"QueryByRule"}).size(); }

  // Calls the delegate method as a tap would and returns the chat it pushed, or null when the row
  // opened none.
  std::shared_ptr<ZuChat> openRow(const std::shared_ptr<ZuOstraChatOverview>& overview, std::int64_t row) {
    overview->tableViewDidSelectRowAtIndexPath(*overview->tableView(), {0, row});
    env_.runUntilIdle();
    auto chat = std::dynamic_pointer_cast<ZuChat>(navigation_->topViewController());
    // Pops only when a chat is on top; otherwise the pop would be aimed at the overview itself.
    if (chat) navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
    return chat;
  }

  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuOstraChatOverviewTest, TheCompanySideListsChatsNewestFirstAndMakesThemActive) {
  // On this side the names are joined from three properties, which the row checks below rely on.
  setUserType("1");
  auto overview = open();
  ASSERT_TRUE(waitFor([&] { return !overview->chatList().chats.empty(); }));
  const auto& list = overview->chatList();
  // Daan (6 March), Chloe (5 March), Finn (3 March), Gijs (2 March); Ivo
  // has no conversation; Eva's is a speed chat.
  EXPECT_EQ(list.threadIds, (std::vector<std::string>{id(2), id(1), id(4), id(5)}));
  EXPECT_EQ(list.speedChatThreadIds, (std::vector<std::string>{id(3)}));
  auto active = ZuStatic::lokari()->getThreadManager()->getActiveThreadIds();
  // Sorted because this check is about which ids are active, not their order; the order is checked
  // on the list itself just after.
  std::sort(active.begin(), active.end());
  EXPECT_EQ(active, (std::vector<std::string>{id(1), id(2), id(3), id(4), id(5)}));
  EXPECT_EQ(list.activeThreadIds(), (std::vector<std::string>{id(2), id(1), id(4), id(5), id(3)}))
      << "the chats, then the speed chats";

  // Asks the data source directly, so no table layout is needed to get the row.
  auto row = std::dynamic_pointer_cast<ZuThreadCell>(
      overview->tableViewCellForRowAtIndexPath(*overview->tableView(), {0, 0}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->cellTitle(), "Shop assistant");
  EXPECT_EQ(row->cellDescription(), "Daan van Visser") << "given name, insertions and family name";
  // The message comes from a callback, so the row starts without it. The same callback sets the
  // date, which can therefore be checked as soon as the text is there.
  ASSERT_TRUE(waitFor([&] { return !row->cellLastMessage().empty(); }));
  EXPECT_EQ(row->cellLastMessage(), "Hello Daan, when can you start?");
  EXPECT_EQ(row->cellDate(), NSString::toDateTime("2026/03/06 09:00:00:000")) << "the record's time";
  auto chloe = std::dynamic_pointer_cast<ZuThreadCell>(
      overview->tableViewCellForRowAtIndexPath(*overview->tableView(), {0, 1}));
  ASSERT_TRUE(chloe);
  EXPECT_EQ(chloe->cellDescription(), "Chloe Bakker") << "no double blank without insertions";
}

TEST_F(ZuOstraChatOverviewTest, ChatsOpenReadOnlyForCompletedMatchesAndSpeedChatsWithTheirWindow) {
  setUserType("1");
  auto overview = open();
  ASSERT_TRUE(waitFor([&] { return !overview->chatList().chats.empty(); }));
  struct Row {
    std::int64_t row;
    const char* state;
    bool readOnly;
  };
  // The two rows lie on either side of the border: "10" is not among the read-only states and "11"
  // is the first of them.
  for (const Row& row : {Row{2, "10", false}, Row{3, "11", true}}) {
    SCOPED_TRACE(row.state);
    // Checks the demo's data first, so that a changed order fails here and not as a puzzling
    // read-only flag.
    ASSERT_EQ(overview->chatList().chats[row.row]->getDocumentPropertyValueWithPropertyCode("MatchState"), row.state);
    auto chat = openRow(overview, row.row);
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->threadReadOnly(), row.readOnly);
    EXPECT_EQ(chat->threadItemCellStyle(), 2);
    EXPECT_FALSE(chat->threadBeginTime()) << "chats have no timed window";
  }
  overview->segmentedControl()->setSelectedSegmentIndex(1);
  // Called directly in place of the control's action; it reads the index set just before.
  overview->setViewMode();
  // A query of a chat popped above may still be on its way.
  ASSERT_TRUE(waitForEveryAnswer());
  const auto before = queries();
  EXPECT_EQ(overview->tableViewNumberOfRowsInSection(*overview->tableView(), 0), 1);
  EXPECT_EQ(queries(), before) << "a segment switch asks for nothing";
  auto speed = openRow(overview, 0);
  ASSERT_TRUE(speed);
  // The start and the duration come from the record's MatchSpeedTime and ThreadMaximumDuration,
  // which a tap reads only on the second segment.
  EXPECT_EQ(speed->threadBeginTime(), NSString::toDateTime("2026/03/20 14:00:00:000"));
  EXPECT_EQ(speed->threadMaximumDuration(), 15);
  EXPECT_EQ(speed->threadItemUserDisplayName(), "Eva Smit");
}

TEST_F(ZuOstraChatOverviewTest, TheFirstThreadPropertyDecidesAndRecordsWithoutOneAreLeftOut) {
  setUserType("0");
  // An employee gets a list only with a visible profile, and the overview looks at the flag while
  // loading, so it is set before open().
  ZuOstra::setUserProfileVisible(true);
  auto overview = open();
  ASSERT_TRUE(waitFor([&] { return !overview->chatList().chats.empty(); }));
  const auto& list = overview->chatList();
  // The baker's record names its speed chat before its ad-hoc one.
  EXPECT_EQ(list.speedChatThreadIds, (std::vector<std::string>{id(8)}));
  EXPECT_EQ(list.threadIds, (std::vector<std::string>{id(7), id(6), id(10)}));
  EXPECT_EQ(received({"QueryByRule"}).size(), 2u) << "loading and the first appearance each ask";
}

TEST_F(ZuOstraChatOverviewTest, TheListAsksAgainEvery15SecondsUntilAQueryFails) {
  setUserType("1");
  auto overview = open();
  ASSERT_TRUE(waitFor([&] { return !overview->chatList().chats.empty(); }));
  // The replies to opening held records, so a timer is waiting; without it the clock step below
  // would trigger nothing.
  ASSERT_TRUE(overview->hasPendingRefresh());
  const auto before = queries();
  const auto shown = overview->chatList().threadIds;
  // Set before the clock moves, so that the refresh itself is the query that fails.
  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::httpStatus(503, "busy"));
  // Exactly one refresh interval, so the timer fires once. Opening took two answers, which makes
  // the failed one the third.
  env_.fastForwardBy(ZuClock::seconds(15));
  ASSERT_TRUE(waitFor([&] { return overview->answerCount() == 3; }));
  EXPECT_EQ(overview->chatList().threadIds, shown) << "a server fault is no empty list";
  EXPECT_NE(alert(), "none") << "the person is told";
  EXPECT_EQ(queries(), before + 1);
  EXPECT_FALSE(overview->hasPendingRefresh()) << "a failure stops the cycle";
  // The rows are still there, so the footer must not have become the placeholder for an empty
  // list.
  EXPECT_NE(overview->tableViewViewForFooterInSection(*overview->tableView(), 0), overview->noItemsView());
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  // Four intervals of 15 s would fit in here, so an unchanged count shows that no timer was left
  // running.
  env_.fastForwardBy(ZuClock::seconds(60));
  EXPECT_EQ(queries(), before + 1);

  // Stands for a return to the screen. Its query brings the fourth answer and with it a new timer,
  // which viewWillDisappear then drops.
  overview->viewWillAppear(false);
  ASSERT_TRUE(waitFor([&] { return overview->answerCount() == 4; }));
  EXPECT_FALSE(overview->chatList().chats.empty()) << "appearing asks at once";
  overview->viewWillDisappear(false);
  EXPECT_FALSE(overview->hasPendingRefresh());
}

TEST_F(ZuOstraChatOverviewTest, AnEmployeeWithAnInvisibleProfileSeesOnlyThePlaceholder) {
  // The profile flag is left alone, since it is NO on a new installation.
  setUserType("0");
  const auto before = queries();
  auto overview = open();
  // Two refresh intervals, long enough for a timer to have asked if one had been started.
  env_.fastForwardBy(ZuClock::seconds(30));
  EXPECT_TRUE(overview->stateSegmentedControlView()->isHidden());
  // Here the placeholder lies on the screen's own view, not in the table's footer, and its text
  // differs from the one for an empty list.
  EXPECT_EQ(overview->noItemsView()->superview(), overview->view());
  EXPECT_EQ(textOf(overview->noItemsView()), "OqvScreenUnavailable");
  ASSERT_TRUE(overview->loadingView());
  EXPECT_TRUE(overview->loadingView()->isHidden()) << "hidden right after it was shown";
  EXPECT_EQ(queries(), before);
}


// A list filled again before the answers of its last filling arrive hands
// each row object to another conversation; every row shows the answers of
// the conversation it shows now, whatever the order they come in.
TEST_F(ZuOstraChatOverviewTest, ARowFilledAgainTakesOnlyTheAnswersOfItsNewConversation) {
  setUserType("1");
  auto overview = open();
  // rows() below reads four rows, so the list has to hold all four chats first.
  ASSERT_TRUE(waitFor([&] { return overview->chatList().chats.size() == 4; }));
  auto table = overview->tableView();
  auto cellAt = [&](std::int64_t row) {
    // Takes the cells the table has on show; asking the data source, as the tests above do, would
    // start another filling.
    return std::dynamic_pointer_cast<ZuThreadCell>(table->cellForRowAtIndexPath({0, row}));
  };
  // Each row as "message|date|unread count|picture".
  auto rows = [&] {
    // After a reload the table builds its rows at layout, so this has to come before they are
    // read.
    table->layoutIfNeeded();
    std::vector<std::string> shown;
    for (std::int64_t row = 0; row < 4; ++row) {
      auto cell = cellAt(row);
      shown.push_back(cell ? cell->cellLastMessage() + "|" + cell->dateLabel()->text() + "|" +
                                 std::to_string(cell->cellUnreadCount()) + "|" + cell->cellImageUrl().value_or("")
                           : "no row");
    }
    return shown;
  };
  const std::vector<std::string> ownMessages{"Hello Daan, when can you start?", "Hello Chloe, when can you start?",
                                             "Hello Finn, when can you start?", "Hello Gijs, when can you start?"};
  std::vector<std::string> own;
  ASSERT_TRUE(waitFor([&] {
    own = rows();
    for (std::size_t row = 0; row < own.size(); ++row) {
      // The separator after the message makes the whole text count, not just its beginning.
      if (!own[row].starts_with(ownMessages[row] + "|")) return false;
    }
    return true;
  })) << ::testing::PrintToString(own);
  // The loop above waited for the messages only. Unread counts and pictures come from separate
  // callbacks, so all answers must be in before these rows can serve as the reference.
  ASSERT_TRUE(waitForEveryAnswer());
  own = rows();
  // Each filling takes the rows back in reverse from the reuse pool; until
  // its own answers come, a row shows nothing of the conversation before.
  for (int filling = 0; filling < 3; ++filling) {
    SCOPED_TRACE(filling);
    table->reloadData();
    table->layoutIfNeeded();
    const auto filled = rows();
    for (std::size_t row = 0; row < filled.size(); ++row) {
      SCOPED_TRACE(row);
      // "||0|" is a row with no message, no date, no unread items and no picture. A row may be
      // blank or complete at this point, but text from another conversation fails the check.
      EXPECT_TRUE(filled[row] == own[row] || filled[row] == "||0|") << filled[row];
    }
  }
  ASSERT_TRUE(waitForEveryAnswer());
  // Three refills later, with late answers of earlier fillings also delivered, each row must again
  // show just its own conversation.
  EXPECT_EQ(rows(), own);
}

// The first screen of the edition holds the chats in its second tab; each
// tab titles the navigation bar and brings its screen's own buttons there.
TEST_F(ZuOstraChatOverviewTest, OnTheFirstScreenEachTabTitlesTheBarWithItsScreensButtons) {
  setUserType("1");
  auto buttons = [](const std::shared_ptr<UIViewController>& screen) {
    std::vector<std::string> labels;
    for (const auto& item : screen->navigationItem()->rightBarButtonItems()) {
      labels.push_back(item->barView()->accessibilityLabel());
    }
    return labels;
  };
  auto tabs = std::make_shared<KemOstraRootTabBarController>();
  navigation_ = show(tabs);
  std::vector<std::string> titles;
  for (const auto& item : tabs->tabBar()->items()) titles.push_back(item->title.value_or(""));
  EXPECT_EQ(titles, (std::vector<std::string>{"OqvTabBarItemStatus", "OqvTabBarItemChats", "KEMWTabBarItemSettings"}));
  ASSERT_TRUE(std::dynamic_pointer_cast<ZuOstraStatusOverview>(tabs->selectedViewController()));
  // The tab controller is what the navigation stack holds, so title and buttons are read from its
  // item and not from the selected screen's.
  EXPECT_EQ(tabs->navigationItem()->title(), "OqvTabBarItemStatus");
  EXPECT_EQ(buttons(tabs), (std::vector<std::string>{"OqvStatusTour", "OqvStatusFilter", "OqvStatusDeleteDenied"}))
      << "the status overview's tour, filter and removal, on the bar the tab bar's item fills";

  ASSERT_TRUE(ZuUIDriver::tapTab("OqvTabBarItemChats"));
  auto chats = std::dynamic_pointer_cast<ZuOstraChatOverview>(tabs->selectedViewController());
  ASSERT_TRUE(chats);
  EXPECT_EQ(tabs->navigationItem()->title(), "OqvTabBarItemChats");
  EXPECT_TRUE(buttons(tabs).empty()) << "the chats have no buttons of their own";
  // The chats' loading view covers the tabs until its answers are in.
  ASSERT_TRUE(waitFor([&] { return chats->answerCount() == 2; }));

  ASSERT_TRUE(ZuUIDriver::tapTab("OqvTabBarItemStatus"));
  // The chats emptied the bar, so this checks that going back brings the status overview's three
  // buttons in again.
  EXPECT_EQ(buttons(tabs).size(), 3u);
}

}  // namespace
