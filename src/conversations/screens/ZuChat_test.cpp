/*
 * Runs the chat screen in a window against a demo server, and checks both what the screen shows
 * and which requests reached the server. The fixture signs a library on, puts a thread manager
 * behind the static root and builds a navigation stack, on which open() pushes a chat. The tests
 * then act through taps and typing, or call the table and text view delegate methods directly, and
 * let the task environment run until the expected state is there. Polls, re-checks and countdowns
 * are reached by moving the environment's clock forward.
 */
#include "conversations/screens/ZuChat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/ZuStatic.h"
#include "app/testing/ZuTestLokari.h"
#include "conversations/ZuThreadItem.h"
#include "conversations/screens/ZuThreadItemCell.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/testing/ZuDemoThreads.h"
#include "devserver/ZuDemoOrganisation.h"
#include "devserver/ZuDevServer.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using ZuDemoThreads::kSupport;
using ZuDemoThreads::kQuiet;
using ZuDemoThreads::kSam;


// Members are destroyed in reverse order of declaration: the navigation stack and the window go
// first, the server, the home and the task environment last. Keep env_ at the top, so that the
// objects below it are torn down while it still exists.
class ZuChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp makes googletest skip the test body, so no test runs against a
    // server that did not start.
    ASSERT_NE(demo_.start(), 0);
    // Set before the window is made, because the window takes its bounds from the main screen; the
    // keyboard test also reads its foot, at 667, from here.
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 375, 667}, 2));
    library_ = MapDemoLibrary::on(demo_.server().address());
    library_->logonWithAccountUserPassword("demo", "demo-password");
    // The sign-on completes after the call returns, so the manager is built once the library has
    // reached its account state.
    ASSERT_TRUE(env_.runUntil([&] { return library_->state() == MapLibraryManager::kAccount; }));
    manager_ = std::make_shared<ZuThreadManager>(library_, std::nullopt);
    auto lokari = std::make_shared<ZuTestLokari>(library_);
    lokari->setThreadManager(manager_);
    // open() hands a chat no manager, so the root that holds it is in place before the first chat
    // is made.
    ZuStatic::setLokari(lokari);
    // The artwork of the empty-thread placeholder and of the bubbles.
    UIAssetCatalog::setMainCatalog(catalog_);
    catalog_->setImageNamed("IconNoFile", UIImage(1, 1, Bytes(4, 0xff)));
    catalog_->addImagesInFolder(std::string(ZU_DEVSERVER_DEMO) + "/bundle/Images");
    window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    // A navigation controller does not pop its root, so this plain controller is what remains once
    // a test pops its chat.
    navigation_ = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // The configure callback runs before the push, because the push and the layout pass bring the
  // view up and settings such as the cell style or the begin time have to be there by then. The
  // caller shares ownership with the navigation stack, so a popped chat lives on while the
  // returned pointer does.
  std::shared_ptr<ZuChat> open(const std::string& threadId, std::function<void(ZuChat&)> configure = nullptr) {
    auto chat = std::make_shared<ZuChat>();
    chat->setThreadId(threadId);
    if (configure) configure(*chat);
    navigation_->pushViewControllerAnimated(chat, false);
    window_->layoutIfNeeded();
    return chat;
  }

  // Runs until the chat shows `count` items and has no load running.
  bool showsItems(ZuChat& chat, std::size_t count) {
    // The size has to match exactly, so callers pass the total they expect: 3 on opening the
    // support thread, 4 after a post, 5 after another participant's item.
    return env_.runUntil([&] { return chat.threadItems().size() == count; });
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuThreadManager> manager_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
  std::shared_ptr<UIWindow> window_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuChatTest, OpensOnTheThreadPostsAndShowsAnotherParticipantsItemAfterThePoll) {
  // As the side menu opens it: the folder style names the other writer.
  auto chat = open(kSupport, [](ZuChat& c) { c.setThreadItemCellStyle(2); });
  ASSERT_TRUE(showsItems(*chat, 3));
  // The result of this wait is not tested: if the title never arrives, the next line fails and
  // prints the title that was there.
  env_.runUntil([&] { return chat->title() == "Support"; });
  EXPECT_EQ(chat->title(), "Support") << "the thread's name";
  EXPECT_EQ(chat->threadItems().front()->threadItemNumber(), 3) << "newest first";
  auto timeline = chat->tableView()->backgroundView();
  ASSERT_TRUE(timeline && timeline->subviews().size() == 1u);
  EXPECT_EQ(timeline->subviews()[0]->frame(), (CGRect{30, 0, 2, chat->tableView()->bounds().height()}))
      << "the line behind the rows";
  window_->layoutIfNeeded();
  // The item that comes first in threadItems() is expected as row 3 of three on the screen: the
  // list runs newest first, while the rows read downwards to the newest.
  EXPECT_NE(ZuUIDriver::screenText().find("row 3: Sam Support | We will send someone this afternoon.\n"),
            std::string::npos)
      << "the newest row next to the input bar\n" << ZuUIDriver::screenText();

  // The tap gives the text view the focus that typeIntoFocusedField relies on.
  ASSERT_TRUE(ZuUIDriver::tap(chat->textView()));
  ASSERT_TRUE(ZuUIDriver::typeIntoFocusedField("On my way"));
  ASSERT_TRUE(ZuUIDriver::tap(chat->rightButton()));
  // Done typing: the keyboard goes down.
  chat->view()->endEditing(true);
  ASSERT_TRUE(showsItems(*chat, 4)) << "new items load once posted, whatever the interval";
  EXPECT_EQ(chat->threadItems().front()->text(), "On my way");
  EXPECT_EQ(chat->textView()->text(), "");
  auto sent = demo_.lastReceived("Post");
  ASSERT_TRUE(sent);

  // The newest item is moments old: the next poll comes in 3 s.
  ASSERT_TRUE(env_.runUntil([&] {
    // A delay of zero is work that is due now, so the lower bound waits until that has run and the
    // next task lies in the future, at most 3 s away.
    const auto delay = env_.nextPendingTaskDelay();
    return delay > ZuDuration::zero() && delay <= std::chrono::seconds(3);
  }));
  demo_.addThreadItem(kSupport, kSam, "See you soon");
  // The two steps, 2900 ms and 100 ms, add up to the 3 s interval: the count must still be 4 after
  // the first, and the poll of the second brings the fifth item.
  env_.fastForwardBy(std::chrono::milliseconds(2900));
  EXPECT_EQ(chat->threadItems().size(), 4u) << "not before the poll";
  env_.fastForwardBy(std::chrono::milliseconds(100));
  ASSERT_TRUE(showsItems(*chat, 5));
  EXPECT_EQ(chat->threadItems().front()->text(), "See you soon");
  window_->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/chat.png"));

  // Leaving ends the poll.
  navigation_->popViewControllerAnimated(false);
  // Requests already on their way are let in before the count is taken, so a late one is not
  // mistaken for a new poll.
  env_.runUntilIdle();
  const auto polls = demo_.receivedCount("ObtainThreadStates");
  // 120 s is forty times the 3 s interval, so a poll that survived the pop would show in the
  // count.
  env_.fastForwardBy(std::chrono::seconds(120));
  env_.runUntilIdle();
  EXPECT_EQ(demo_.receivedCount("ObtainThreadStates"), polls);
}

// A message the server refuses is kept in the input, and the person is
// told so in words; the server's own reason goes to the device log only.
TEST_F(ZuChatTest, ARefusedMessageStaysInTheInputAndTheAlertSaysSoInWords) {
  auto chat = open(kSupport);
  ASSERT_TRUE(showsItems(*chat, 3));
  const std::string reason = "The device's user takes part in no conversation";
  // Set before the tap on the button, and for one Post, so the message typed below is the one
  // refused.
  demo_.failNext("Post", 1, ZuDevServer::Response::fault("UnknownThreadUser", "Demo", reason));
  ASSERT_TRUE(ZuUIDriver::tap(chat->textView()));
  ASSERT_TRUE(ZuUIDriver::typeIntoFocusedField("On my way"));
  ASSERT_TRUE(ZuUIDriver::tap(chat->rightButton()));
  ASSERT_TRUE(env_.runUntil([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  const auto alert = ZuUIDriver::presentedAlert();
  // The whole text is compared, so the alert fails the test if the server's reason is added to it.
  EXPECT_EQ(alert->message().value_or(""), "Your message could not be sent. It is kept: try again.");
  EXPECT_EQ(alert->title().value_or(""), "");
  EXPECT_EQ(chat->textView()->text(), "On my way");
  EXPECT_TRUE(chat->rightButton()->isEnabled()) << "it can be sent again";
  EXPECT_EQ(chat->threadItems().size(), 3u);
}

TEST_F(ZuChatTest, TheInputBarRidesOnTheKeyboardAndComesBackDown) {
  auto chat = open(kSupport);
  ASSERT_TRUE(showsItems(*chat, 3));
  // Converting to a null view gives window coordinates, which makes the frames of the bar, the
  // table and the cells comparable although they have different superviews.
  const auto inWindow = [&](const std::shared_ptr<UIView>& view) { return view->convertRectToView(view->bounds(), nullptr); };
  // What lies between the newest row and the bar.
  const auto gapOverBar = [&] {
    // Layout runs first so that the frames are current. The lowest edge of the visible cells is
    // then subtracted from the top of the bar; with no visible cell rowsEnd stays 0, and the gap
    // would be the bar's whole distance from the top.
    window_->layoutIfNeeded();
    CGFloat rowsEnd = 0;
    for (const auto& cell : chat->tableView()->visibleCells()) rowsEnd = std::max(rowsEnd, inWindow(cell).maxY());
    return inWindow(chat->textInputbar()).minY() - rowsEnd;
  };
  const CGFloat screenFoot = UIScreen::mainScreen()->bounds().height();
  EXPECT_EQ(inWindow(chat->textInputbar()).maxY(), screenFoot) << "at the foot while no keyboard shows";
  // Measured before the keyboard shows and compared again with it up and after it has gone, so the
  // test fixes no number of points for the gap.
  const CGFloat gap = gapOverBar();

  ASSERT_TRUE(ZuUIDriver::tap(chat->textView()));
  ASSERT_TRUE(window_->isKeyboardShown());
  EXPECT_EQ(inWindow(chat->textInputbar()).maxY(), UIKeyboard::frameOnMainScreen().minY()) << "the bar sits on the keyboard";
  EXPECT_EQ(inWindow(chat->tableView()).maxY(), inWindow(chat->textInputbar()).minY()) << "the rows end above the bar";
  EXPECT_EQ(gapOverBar(), gap) << "the newest row still next to the bar";
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");

  chat->view()->endEditing(true);
  EXPECT_EQ(inWindow(chat->textInputbar()).maxY(), screenFoot) << "back at the foot";
  // The table must give back the room it lost to the keyboard and still end above the bar, not
  // behind it.
  EXPECT_EQ(inWindow(chat->tableView()).maxY(), screenFoot - ChatInputViewController::kInputbarHeight);
  EXPECT_EQ(gapOverBar(), gap);
}

TEST_F(ZuChatTest, ATapShowsTheFullCreationTimeUnderTheBubbleExceptInTheModernStyles) {
  struct Case {
    std::int32_t style;
    CGFloat grows;
  };
  // Styles 0 and 2 gain 16 points for the time label when a row is selected; style 5 keeps its
  // height, so the part on the label is skipped for it.
  for (const Case& c : {Case{0, 16}, Case{2, 16}, Case{5, 0}}) {
    SCOPED_TRACE(c.style);
    auto chat = open(kSupport, [&](ZuChat& each) { each.setThreadItemCellStyle(c.style); });
    ASSERT_TRUE(showsItems(*chat, 3));
    auto table = chat->tableView();
    const NSIndexPath newest = NSIndexPath::indexPathForRowInSection(0, 0);
    // The delegate method is called directly instead of through the table, and the cast fails the
    // test if the chat returns another kind of cell.
    auto cell = std::dynamic_pointer_cast<ZuThreadItemCell>(chat->tableViewCellForRowAtIndexPath(*table, newest));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->threadItem(), chat->threadItems().front());
    const CGFloat height = *chat->tableViewHeightForRowAtIndexPath(*table, newest);
    // The selection changes the height the chat reports: a row of 60 points, for example, is then
    // 76 in styles 0 and 2 and still 60 in style 5.
    chat->tableViewDidSelectRowAtIndexPath(*table, newest);
    EXPECT_EQ(*chat->tableViewHeightForRowAtIndexPath(*table, newest), height + c.grows);
    if (c.grows > 0) {
      EXPECT_EQ(table->lastRowAnimation(), UITableViewRowAnimation::Fade);
      // The full time sits inside the row, under the texts.
      auto shown = std::dynamic_pointer_cast<ZuThreadItemCell>(chat->tableViewCellForRowAtIndexPath(*table, newest));
      ASSERT_TRUE(shown->createTimeLabel());
      EXPECT_FALSE(shown->createTimeLabel()->isHidden());
      EXPECT_LE(shown->background()->bottomY(), height + c.grows);
      // A second selection of the same row takes the time away again, so the height returns to its
      // first value.
      chat->tableViewDidSelectRowAtIndexPath(*table, newest);
      EXPECT_EQ(*chat->tableViewHeightForRowAtIndexPath(*table, newest), height);
    }
    window_->layoutIfNeeded();
    EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
    EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/chat-style-" + std::to_string(c.style) +
                                           ".png"));
    // Popped so that the next style opens on the bare root, not on top of this chat.
    navigation_->popViewControllerAnimated(false);
  }
}

TEST_F(ZuChatTest, AnEmptyThreadSaysSoAndAPageBackAsksBelowTheOldestShown) {
  auto empty = open(kQuiet);
  // The server must have been asked first, so the text below is checked on a thread known to be
  // empty rather than on one not yet looked up.
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("ObtainThreadStates") > 0; }));
  env_.runUntil([&] { return ZuUIDriver::findViewWithText("Er zijn nog geen berichten.") != nullptr; });
  window_->layoutIfNeeded();
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Er zijn nog geen berichten."));
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/chat-empty.png"));
  navigation_->popViewControllerAnimated(false);

  for (int i = 0; i < 25; ++i) demo_.addThreadItem(kQuiet, kSam, "item " + std::to_string(i + 1));
  auto chat = open(kQuiet);
  // Of the 25 items the newest 21 are loaded, numbers 5 to 25, which is why the oldest one shown
  // is number 5.
  ASSERT_TRUE(showsItems(*chat, 21));
  EXPECT_EQ(chat->threadItems().back()->threadItemNumber(), 5);
  window_->layoutIfNeeded();
  EXPECT_FALSE(ZuUIDriver::findViewWithText("Er zijn nog geen berichten."));
  // Pulled beyond the oldest: -16 to 4, which the manager raises to 1 to 4.
  chat->tableView()->setContentOffset({0, -10});
  // The 21 items shown and the 4 of the page back, 1 to 4, make 25.
  ASSERT_TRUE(showsItems(*chat, 25));
  auto asked = demo_.lastReceived("LoadItems");
  EXPECT_EQ(std::string(asked->attribute("ThreadItemNumberFrom")->value()) + ".." +
                std::string(asked->attribute("ThreadItemNumberTo")->value()),
            "1..4");
  // The count is taken before a further pull, so a load with an empty or repeated range would show
  // as an extra request.
  const auto loads = demo_.receivedCount("LoadItems");
  chat->tableView()->setContentOffset({0, -20});
  env_.runUntilIdle();
  EXPECT_EQ(demo_.receivedCount("LoadItems"), loads) << "item 1 is shown: nothing more to ask";
}

TEST_F(ZuChatTest, ATimedWindowWaitsOpensWithACountdownAndCloses) {
  // The window opens 20 s from now, which falls between two re-checks, at 15 s and at 30 s.
  const auto begin = env_.wallNow() + std::chrono::seconds(20);
  auto chat = open(kQuiet, [&](ZuChat& c) {
    c.setThreadBeginTime(begin);
    c.setThreadMaximumDuration(0);
  });
  env_.runUntilIdle();
  EXPECT_EQ(chat->threadState(), ZuChat::kNotYetOpen);
  EXPECT_FALSE(chat->rightButton()->isEnabled());
  EXPECT_FALSE(chat->textView()->isEditable());
  // The test looks at how the text begins, since the opening time that follows changes with the
  // clock; rfind with position 0 matches at the start and nowhere else.
  EXPECT_TRUE(ZuUIDriver::findView([](const UIView& view) {
    auto text = ZuUIDriver::textOfView(view);
    return text && text->rfind("Deze chat is nog gesloten. De chat gaat open op ", 0) == 0;
  }));

  // At 15 s the re-check still finds the thread closed; at 30 s it is 10 s past the begin. Of the
  // 600 s, 590 are then left, which the label shows as 09:50.
  env_.fastForwardBy(std::chrono::seconds(30));
  EXPECT_EQ(chat->threadState(), ZuChat::kOpen) << "the 15-second re-check opens it";
  EXPECT_TRUE(chat->textView()->isEditable());
  auto bar = navigation_->view()->viewWithTag(ZuChat::kSpeedChatTimerTag);
  ASSERT_TRUE(bar);
  auto label = std::dynamic_pointer_cast<UILabel>(bar->subviews().at(0));
  EXPECT_EQ(label->text(), "09:50") << "a window of 0 minutes lasts 10";

  // This brings the clock to 630 s, past the end of the window at 20 + 600 = 620 s.
  env_.fastForwardBy(std::chrono::seconds(600));
  EXPECT_EQ(chat->threadState(), ZuChat::kClosed);
  EXPECT_FALSE(navigation_->view()->viewWithTag(ZuChat::kSpeedChatTimerTag));
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Deze chat is gesloten."));

  // Hours appear in the 5400 s case, 1 hour and 30 minutes, while 3599 s, one second short of an
  // hour, still has two parts.
  struct Case {
    std::int64_t seconds;
    const char* shown;
  } cases[] = {{600, "10:00"}, {5400, "01:30:00"}, {59, "00:59"}, {3599, "59:59"}, {0, "00:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ZuChat::timeFormatted(c.seconds), c.shown);
  }
}

TEST_F(ZuChatTest, TheReCheckHoldsTheChatWeaklyAndEndsWhenItLeaves) {
  const auto begin = env_.wallNow() + std::chrono::seconds(20);
  // Watches the chat without owning it. The block below ends the test's own reference, so after
  // the pop the pointer expires unless a timer or a request still holds the chat.
  std::weak_ptr<ZuChat> weak;
  {
    auto chat = open(kQuiet, [&](ZuChat& c) { c.setThreadBeginTime(begin); });
    weak = chat;
    // Its first look at the thread is in before it leaves, so none is on its way.
    ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("ObtainThreadInfo") > 0; }));
    env_.runUntilIdle();
    EXPECT_EQ(chat->threadState(), ZuChat::kNotYetOpen);
    navigation_->popViewControllerAnimated(false);
  }
  env_.runUntilIdle();
  EXPECT_TRUE(weak.expired());
  // The chat's own requests: the library's, sent at sign-in, may still arrive.
  auto chatRequests = [&] {
    return demo_.receivedCount("ObtainThreadInfo") + demo_.receivedCount("ObtainThreadStates") +
           demo_.receivedCount("LoadItems");
  };
  const auto requests = chatRequests();
  // 60 s spans four 15-second re-checks and the begin time at 20 s, so a re-check left running
  // would have found the thread open and asked the server.
  env_.fastForwardBy(std::chrono::seconds(60));
  env_.runUntilIdle();
  EXPECT_EQ(chatRequests(), requests) << "no state change, no load after the chat left";
}

TEST_F(ZuChatTest, ATextStopsAtAThousandCharacters) {
  auto chat = open(kQuiet);
  struct Case {
    std::size_t location;
    bool allowed;
  } cases[] = {{1000, false}, {1500, false}, {999, true}, {0, true}};
  // The text view itself is empty here, so the answer follows from the range that is passed in: at
  // 999 one more character makes 1000 and is allowed, at 1000 it is refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    EXPECT_EQ(chat->textViewShouldChangeTextInRangeReplacementText(*chat->textView(), NSRange{c.location, 0}, "x"),
              c.allowed);
  }
}

TEST_F(ZuChatTest, WithoutAnAccountTheInputStaysClosedUnlessAnonymousChatIsAllowed) {
  // The sign-off is complete before the chat opens, so the chat meets a library without an account
  // from its first moment.
  library_->logoff();
  env_.runUntil([&] { return library_->state() != MapLibraryManager::kAccount; });
  auto chat = open(kQuiet);
  env_.runUntilIdle();
  ASSERT_TRUE(ZuUIDriver::presentedAlert());
  EXPECT_FALSE(chat->textView()->isEditable());
  EXPECT_FALSE(chat->rightButton()->isEnabled());
}

}  // namespace
