// The narrowcast list and detail inside the assembled app, against the demo
// organisation's messages.
#include "maps/narrowcasts/ZuNarrowCasting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "app/root/testing/ZuSignInTest.h"
#include "library/MapNarrowcastManager.h"
#include "maps/narrowcasts/ZuNarrowCastView.h"
#include "maps/narrowcasts/ZuNarrowCastingDetail.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "ui/ZuTableView.h"

namespace {

TEST(ZuNarrowCastViewTest, TheRowGrowsWithItsTextAndCentresTheLevelIcon) {
  ZuTaskEnvironment env;
  struct Row {
    std::int32_t level;
    const char* icon;
  } rows[] = {{0, "IconLogInfo"}, {1, "IconLogWarning"}, {2, "IconLogError"}, {7, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    ZuNarrowCastView view(std::chrono::system_clock::time_point{}, "Name", "Text", row.level);
    EXPECT_EQ(view.iconView()->imageName(), row.icon);
    // Replaces the layout the constructor made from the real text, so the numbers below do not
    // depend on font metrics: date at 19 + 13 + 43 = 75, height 75 + 30 = 105, icon at 105 / 2 -
    // 15 = 37.
    view.layoutForTextHeight(19);
    EXPECT_EQ(view.height(), 105);
    EXPECT_EQ(view.dateLabel()->originY(), 75);
    EXPECT_EQ(view.iconView()->originY(), 37);
    EXPECT_EQ(view.iconView()->width(), 30);
  }
  ZuNarrowCastView twoLines(std::chrono::system_clock::time_point{}, "Name",
                            "A text long enough to need both of the two lines the row gives it", 0);
  ZuNarrowCastView oneLine(std::chrono::system_clock::time_point{}, "Name", "Short", 0);
  EXPECT_GT(twoLines.height(), oneLine.height());
  // Repeats the layout's sum with its cut to whole points, because the fitted height may have a
  // fraction.
  EXPECT_EQ(twoLines.dateLabel()->originY(), static_cast<int>(twoLines.textLabel()->height() + 13 + 43));
}

// Puts the list on screen in a signed-in app with one message loaded. The library's manager, the
// list and its navigation controller are kept for the tests, which drive the screen and watch the
// requests it causes.
class ZuNarrowCastingTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    auto main = UIStoryboard::storyboardWithName("Main");
    // Scenes and segue are added before the list is made, as the storyboard has to know the
    // identifier and the later "toNarrowcast".
    main->addSceneWithIdentifier("ZuNarrowCasting", [] { return std::make_shared<ZuNarrowCasting>(); });
    main->addSceneWithIdentifier("ZuNarrowCastingDetail", [] { return std::make_shared<ZuNarrowCastingDetail>(); });
    main->addSegue("ZuNarrowCasting", "toNarrowcast", "ZuNarrowCastingDetail", UIStoryboardSegueKind::Show);
    // The sign-in comes before the list: viewDidLoad takes the narrowcast manager from lokari once
    // and does not look again.
    ASSERT_TRUE(logOnAnonymously());
    narrowcasts_ = ZuStatic::lokari()->getNarrowcastManager();
    list_ = std::dynamic_pointer_cast<ZuNarrowCasting>(main->instantiateViewControllerWithIdentifier("ZuNarrowCasting"));
    navigation_ = show(list_);
    // As in the app: the bundle's artwork, screens below an opaque bar.
    UIAssetCatalog::mainCatalog()->addImagesInFolder(std::filesystem::path(ZU_DEVSERVER_DEMO) / "bundle" / "Images");
    navigation_->navigationBar()->setTranslucent(false);
    navigation_->view()->window()->layoutIfNeeded();
    // The logon fetched the demo's message.
    ASSERT_TRUE(waitFor([&] { return table()->numberOfRowsInSection(0) == 1; }));
  }

  std::shared_ptr<UITableView> table() const { return list_->tableViewNarrowCasting()->tableView(); }

  std::shared_ptr<MapNarrowcastManager> narrowcasts_;
  std::shared_ptr<ZuNarrowCasting> list_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuNarrowCastingTest, PullingListsTheMessagesAndATapOpensOne) {
  // Emptied on purpose, so that the row seen later can only come from the refresh.
  narrowcasts_->removeAllNarrowcasts();
  narrowcasts_->setNarrowcasts();
  table()->reloadData();
  EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("NarrowcastingNoNarrowcastsAvailable"));

  // The logon has already asked for messages, so the count is taken before the pull and compared
  // with one more.
  const std::size_t queries = received({"QueryMessages"}).size();
  ASSERT_TRUE(ZuUIDriver::pullToRefresh(table()));
  // Still running, as the control stops only when the library's report reaches refreshFinished.
  EXPECT_TRUE(list_->tableViewRefreshControl()->isRefreshing());
  ASSERT_TRUE(waitFor([&] { return !list_->tableViewRefreshControl()->isRefreshing(); }));
  EXPECT_EQ(received({"QueryMessages"}).size(), queries + 1);
  EXPECT_EQ(table()->numberOfRowsInSection(0), 1);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Welcome to the demo organisation."));
  auto row = table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(0, 0));
  ASSERT_TRUE(row);
  // Converted to window coordinates, so a row inset by its table would show up too.
  EXPECT_EQ(row->convertRectToView(row->bounds(), nullptr).maxX(), list_->view()->width()) << "to the screen's edge";
  EXPECT_EQ(ZuLayoutCheck::problems(*UIApplication::sharedApplication()->keyWindow()), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/narrowcasts.png"));

  ASSERT_TRUE(ZuUIDriver::selectRow(table(), NSIndexPath::indexPathForRowInSection(0, 0)));
  // Gives the push time to finish on the test clock before the top screen is read.
  env_.fastForwardBy(ZuClock::seconds(1));
  auto detail = std::dynamic_pointer_cast<ZuNarrowCastingDetail>(navigation_->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->messageName()->text(), "Welcome");
  EXPECT_EQ(detail->messageText()->text(), "Welcome to the demo organisation.");
  EXPECT_EQ(detail->messageIcon()->imageName(), "IconLogInfo");
  EXPECT_EQ(detail->messageDate()->originY(), detail->messageName()->originY() + detail->messageName()->height());
  EXPECT_EQ(ZuLayoutCheck::problems(*UIApplication::sharedApplication()->keyWindow()), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/narrowcast-detail.png"));
}

TEST_F(ZuNarrowCastingTest, ASwipeDeletesTheMessageHereAndOnTheServer) {
  auto button = ZuUIDriver::swipeRowToDelete(table(), NSIndexPath::indexPathForRowInSection(0, 0));
  ASSERT_TRUE(button);
  ASSERT_TRUE(ZuUIDriver::tap(button));
  ASSERT_TRUE(waitFor([&] { return !received({"DeleteMessage"}).empty(); }));
  EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
  // If the server still had the message, this refresh would bring the row back.
  ASSERT_TRUE(ZuUIDriver::pullToRefresh(table()));
  ASSERT_TRUE(waitFor([&] { return !list_->tableViewRefreshControl()->isRefreshing(); }));
  EXPECT_EQ(table()->numberOfRowsInSection(0), 0) << "the server forgot it too";
}

TEST_F(ZuNarrowCastingTest, ASelectedIndexOutsideTheListShowsNothing) {
  // One message is loaded, so 5 lies past the end.
  ZuVariables::setSelectedNarrowcastIndexWithIndex(5);
  auto detail = std::make_shared<ZuNarrowCastingDetail>();
  // Pushing loads the view, and viewDidLoad does the lookup, so the index has to be set before.
  navigation_->pushViewControllerAnimated(detail, false);
  env_.runUntilIdle();
  EXPECT_EQ(detail->messageName()->text(), "");
  EXPECT_EQ(detail->messageIcon()->imageName(), "");
}

TEST_F(ZuNarrowCastingTest, ViewLatestOpensTheSelectedMessageOnAppearing) {
  ZuVariables::setSelectedNarrowcastIndexWithIndex(0);
  ZuVariables::setViewLatestNarrowcast(true);
  // Called by hand because the list had already appeared in SetUp, before the flag was set.
  list_->viewDidAppear(false);
  // 0.2 s is short of the 0.3 s delay, so the list must still be on top; the next step goes well
  // past it.
  env_.fastForwardBy(ZuClock::seconds(0.2));
  EXPECT_EQ(navigation_->topViewController(), list_);
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuNarrowCastingDetail>(navigation_->topViewController()));
  // The flag is set through a static call and does not go away with the screen; left set, it could
  // open the detail in a later test. The checks above are EXPECTs, so this line runs even if they
  // fail.
  ZuVariables::setViewLatestNarrowcast(false);
}

}  // namespace
