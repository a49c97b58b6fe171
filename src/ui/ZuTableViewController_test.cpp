/*
 * Puts a table screen on a navigation stack in a 320 by 480 window and checks it from outside: the
 * top screen, the table's footer and the questions the screen asked. The screen under test is its
 * own load-more delegate; it logs each question and keeps the completion, so a test decides when
 * the answer arrives. One test covers general screen behaviour, the other follows loading more
 * from question to failure, success and switch-off. The steps of a test build on each other, so
 * their order matters.
 */
#include "ui/ZuTableViewController.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/ZuVapraSettings.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "ui/testing/ZuFakeAppServices.h"

namespace {

class StatefulInbox : public ZuTableViewController, public ZuStatefulTableViewControllerDelegate {
 public:
  std::int64_t rows = 20;
  std::string log;
  // The answer still owed to the screen. It is empty until the delegate has been asked, and
  // calling an empty std::function throws.
  std::function<void(bool)> pendingAnswer;

  void onInit() override { log += "init "; }
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return rows; }
  void statefulTableViewControllerShouldBeginLoadingMoreCompletion(ZuStatefulTableViewController&,
                                                                   std::function<void(bool)> completion) override {
    log += "may-load-more? ";
    pendingAnswer = std::move(completion);
  }
  std::shared_ptr<UIView> statefulTableViewControllerViewForLoadMoreWithError(
      ZuStatefulTableViewController&, const std::optional<NSError>& error) override {
    auto view = std::make_shared<UIView>(CGRect{0, 0, 10, 40});
    // The tag lets a test tell the two footers apart: 1 without an error, 2 with one.
    view->setTag(error ? 2 : 1);
    return view;
  }
};

class ZuTableViewControllerTest : public ::testing::Test {
 protected:
  ZuTableViewControllerTest() {
    auto services = ZuFakeAppServices::install();
    // Answers in two steps: the request yields a maker, and the maker builds a plain screen that
    // differs from the inbox.
    services->onPrepareDocumentScreen = [](const ZuDocumentScreenRequest&) {
      return ZuAppServices::DocumentScreenMaker([] { return std::make_shared<UIViewController>(); });
    };
    services->onDidReceiveInput = [this] { ++inputs_; };
    inbox_->setStatefulDelegate(inbox_);
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // Members are built in this order and destroyed in reverse, so the environment, home and bundle
  // come before the views; navigation_ also needs home_ above it.
  ZuTaskEnvironment env_;
  ZuTestHome testHome_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> home_ = std::make_shared<UIViewController>();
  std::shared_ptr<UINavigationController> navigation_ = std::make_shared<UINavigationController>(home_);
  std::shared_ptr<StatefulInbox> inbox_ = std::make_shared<StatefulInbox>();
  int inputs_ = 0;
};

TEST_F(ZuTableViewControllerTest, BehavesAsABaseScreenWithoutTheBackButton) {
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackButtonIconName", "IconBack");
  bundle_.setObjectForInfoDictionaryKey("HideNavigationBar", "YES");
  ZuVapraSettings::setStartUpDeviceOrientation(6);
  navigation_->pushViewControllerAnimated(inbox_, false);
  EXPECT_EQ(inbox_->log, "init ");
  EXPECT_EQ(inbox_->navigationItem()->leftBarButtonItem(), nullptr);
  EXPECT_TRUE(navigation_->isNavigationBarHidden());
  EXPECT_EQ(inbox_->supportedInterfaceOrientations(), std::uint32_t(UIInterfaceOrientationMaskPortraitUpsideDown));

  // The post must put another screen on top. The observer count of 0 then shows that the covered
  // inbox has stopped listening.
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(
      "OnOpenFolderDocument", nullptr, {{"FolderDocumentId", "3"}, {"ShowNotification", false}});
  EXPECT_NE(navigation_->topViewController(), inbox_);
  EXPECT_EQ(NSNotificationCenter::defaultCenter()->observerCountForName("OnOpenFolderDocument"), 0u);

  navigation_->popViewControllerAnimated(false);
  ASSERT_TRUE(ZuUIDriver::selectRow(inbox_->tableView(), {0, 0}));
  EXPECT_EQ(inputs_, 2);  // began and ended were routed through the screen; the table keeps them
}

TEST_F(ZuTableViewControllerTest, LoadsMoreAtTheEndWhenTheDelegateAgrees) {
  navigation_->pushViewControllerAnimated(inbox_, false);
  auto table = inbox_->tableView();
  window_->layoutIfNeeded();
  table->setContentOffset({0, 100});  // 20 rows of 44: not near the end yet
  EXPECT_EQ(inbox_->log, "init ");
  inbox_->setCanLoadMore(true);
  inbox_->setStatefulState(ZuStatefulTableViewController::State::Idle);
  // Counting 880 points of rows and 480 visible ones, the last offset is 400; 360 leaves 40 to go.
  table->setContentOffset({0, 880 - 480 - 40});  // within 44 points of the end
  EXPECT_EQ(inbox_->log, "init may-load-more? ");
  // Asking alone changes no state; that waits for the completion.
  EXPECT_EQ(inbox_->statefulState(), ZuStatefulTableViewController::State::Idle);
  inbox_->pendingAnswer(true);
  EXPECT_EQ(inbox_->statefulState(), ZuStatefulTableViewController::State::LoadingMore);
  EXPECT_EQ(table->tableFooterView()->tag(), 1);
  inbox_->triggerLoadMore();  // busy: not asked again
  EXPECT_EQ(inbox_->log, "init may-load-more? ");

  inbox_->setHasFinishedLoadingMoreWithErrorShowErrorView(NSError::urlError(NSError::kURLErrorTimedOut), true);
  EXPECT_EQ(inbox_->statefulState(), ZuStatefulTableViewController::State::Idle);
  EXPECT_EQ(table->tableFooterView()->tag(), 2);
  // No error means no footer, even though an error view is allowed.
  inbox_->setHasFinishedLoadingMoreWithErrorShowErrorView(std::nullopt, true);
  EXPECT_EQ(table->tableFooterView(), nullptr);

  // The state is Idle again here, so only the cleared flag can hold the question back.
  inbox_->setCanLoadMore(false);
  inbox_->triggerLoadMore();
  EXPECT_EQ(inbox_->log, "init may-load-more? ");
}

}  // namespace
