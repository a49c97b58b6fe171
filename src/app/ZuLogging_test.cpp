/*
 * Drives the device-log screen as a person would, by taps, typing and picks, against a log manager
 * that stores files in a test home folder. The fixture puts the screen into a navigation
 * controller in a visible window, which matters because live entries refresh the list only there.
 * Most tests store entries through the fixture's helper, call viewWillAppear to bring controls and
 * list up to date, and compare the codes shown. The others check the screen's lifetime, the layout
 * of single rows, and the finished look in pictures.
 */
#include "app/ZuLogging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/ZuLogView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

// A filled 30-point square in one colour, so the icons show in pictures.
UIImage square(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  Bytes pixels;
  // 60 by 60 pixels of four bytes, the last one opaque; at scale 2 that makes 30 points a side.
  for (int i = 0; i < 60 * 60; ++i) pixels.insert(pixels.end(), {red, green, blue, 0xff});
  return UIImage(60, 60, std::move(pixels), 2);
}

class ZuLoggingTest : public testing::Test {
 protected:
  ZuLoggingTest() {
    // 320 points is also the fixed width of a log row.
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 568}, 2));
    UIAssetCatalog::setMainCatalog(catalog_);
    catalog_->setImageNamed("IconLogInfo", square(0x4a, 0x90, 0xe2));
    catalog_->setImageNamed("IconLogWarning", square(0xf5, 0xa6, 0x23));
    catalog_->setImageNamed("IconLogError", square(0xd0, 0x02, 0x1b));
    catalog_->setImageNamed("ButtonPause", square(0x33, 0x33, 0x33));
    catalog_->setImageNamed("ButtonPlay", square(0x7e, 0xd3, 0x21));
    screen_->setTitle("Device log");
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // One entry per second, so every entry has a file of its own.
  void add(const std::string& code, std::int32_t type, const std::string& text = "Timed out") {
    logManager_->addTraceLogWithCodeSourceTextType(code, "Sync", text, type);
    env_.advanceClock(std::chrono::seconds(1));
  }

  // The codes of the rows shown, top to bottom, or their sources when the
  // code is empty.
  std::string rows() {
    std::string out;
    for (const auto& view : screen_->scrollViewLogs()->subviews()) {
      // The separator lines are subviews too, so the cast picks out the rows.
      auto row = std::dynamic_pointer_cast<ZuLogView>(view);
      if (row) out += (row->codeLabel() ? row->codeLabel()->text() : "-") + " ";
    }
    return out;
  }

  // The order matters: the clock and home folder come first and are destroyed last, and
  // navigation_ needs screen_ built before it.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
  std::shared_ptr<ZuLogManager> logManager_ = std::make_shared<ZuLogManager>();
  std::shared_ptr<ZuLogging> screen_ = std::make_shared<ZuLogging>(logManager_);
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 568});
  std::shared_ptr<UINavigationController> navigation_ = std::make_shared<UINavigationController>(screen_);
};

TEST_F(ZuLoggingTest, ShowsTheNewestFirstAndTheCountAPersonPicks) {
  // One more than the default count, the fewest that show the limit.
  for (int i = 0; i < 101; ++i) add("C" + std::to_string(i), i % 4);
  screen_->viewWillAppear(false);
  auto& shown = screen_->scrollViewLogs()->subviews();
  // 100 rows have 99 separators between them, hence the count by type.
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                          [](auto& v) { return std::dynamic_pointer_cast<ZuLogView>(v) != nullptr; }),
            100);
  EXPECT_TRUE(rows().starts_with("C100 C99 C98 "));
  EXPECT_EQ(screen_->logCount()->text(), "100");

  ASSERT_TRUE(ZuUIDriver::tapIdentifier("logCount"));
  EXPECT_FALSE(screen_->viewLogCountPicker()->isHidden());
  // The picker opens on the current count: 100 / 10 - 1 = 9.
  EXPECT_EQ(screen_->logCountPicker()->selectedRowInComponent(0), 9);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("100 messages"));
  // The pick alone changes no setting; Done applies it as 0 * 10 + 10 = 10.
  ASSERT_TRUE(ZuUIDriver::pickRow(screen_->logCountPicker(), 0));
  ASSERT_TRUE(ZuUIDriver::tapText("Done"));
  EXPECT_TRUE(screen_->viewLogCountPicker()->isHidden());
  EXPECT_EQ(logManager_->showCount(), 10);
  EXPECT_EQ(screen_->logCount()->text(), "10");
  EXPECT_EQ(rows(), "C100 C99 C98 C97 C96 C95 C94 C93 C92 C91 ");
}

TEST_F(ZuLoggingTest, FiltersFromTheSegmentsAndFields) {
  add("net-1", 2);
  add("a", 0);
  add("NET-2", 1);
  add("b", 3);
  screen_->viewWillAppear(false);
  EXPECT_EQ(rows(), "b NET-2 a net-1 ");
  ASSERT_TRUE(ZuUIDriver::pickSegmentWithTitle("Error"));
  EXPECT_EQ(logManager_->type(), 2);
  EXPECT_EQ(rows(), "net-1 ");  // a crash is stored as ".crash", not ".error"
  ASSERT_TRUE(ZuUIDriver::pickSegmentWithTitle("All"));
  // The line feed acts as Return, which applies the filter and ends editing; "Net" finds both
  // codes whatever their case.
  ASSERT_TRUE(ZuUIDriver::typeText(screen_->logCode(), "Net\n"));
  EXPECT_EQ(logManager_->code(), "Net");
  EXPECT_EQ(rows(), "NET-2 net-1 ");
  EXPECT_FALSE(screen_->logCode()->isEditing());

  // Crashes only: no segment stands for it, so the control stays.
  logManager_->setType(1);
  screen_->viewWillAppear(false);
  EXPECT_EQ(screen_->logTypes()->selectedSegmentIndex(), 0);
  // The code filter "Net" still holds, and the one crash, "b", doesn't contain it.
  EXPECT_EQ(rows(), "");
  EXPECT_FALSE(screen_->noLogsFound()->isHidden());
}

TEST_F(ZuLoggingTest, NewEntriesShowWhileOnScreenAndNotWhenPaused) {
  screen_->viewWillAppear(false);
  EXPECT_FALSE(screen_->noLogsFound()->isHidden());
  add("live", 0);
  // Nothing called viewWillAppear since the entry was added, so the row came through the update
  // handler.
  EXPECT_EQ(rows(), "live ");
  EXPECT_TRUE(screen_->noLogsFound()->isHidden());

  ASSERT_TRUE(ZuUIDriver::tap(screen_->logUpdates()));
  EXPECT_FALSE(logManager_->updates());
  EXPECT_EQ(screen_->logUpdates()->currentImage(), UIImage::imageNamed("ButtonPlay"));
  add("paused", 0);
  EXPECT_EQ(rows(), "live ");
  // Appearing reads the files whatever the update state, so the entry stored while paused turns
  // up.
  screen_->viewWillAppear(false);
  EXPECT_EQ(rows(), "paused live ");
}

TEST_F(ZuLoggingTest, AClosedScreenIsNotKeptByTheManager) {
  // Registration happens when the view loads; without this step the manager would have nothing
  // that could keep the screen.
  screen_->loadViewIfNeeded();
  std::weak_ptr<ZuLogging> closed = screen_;
  // The window holds the navigation controller and that holds the screen, so both references must
  // go, along with the fixture's own, before the screen can be freed.
  navigation_.reset();
  window_->setRootViewController(nullptr);
  screen_.reset();
  EXPECT_TRUE(closed.expired());
  add("after", 0);  // nobody to tell
}

TEST_F(ZuLoggingTest, RowsLayTheirLinesOutByTheCode) {
  const auto date = ZuVirtualClock::startWallTime();
  ZuLogView withCode("E1", "Sync", "Timed out", 2, date);
  ZuLogView withoutCode("", "Sync", "Timed out", 3, date);
  ZuLogView unknown("", "Sync", "Timed out", 9, date);
  EXPECT_EQ(withCode.textLabel()->frame().origin.y, 50);
  EXPECT_EQ(withoutCode.textLabel()->frame().origin.y, 30);
  EXPECT_FALSE(withoutCode.codeLabel());
  const CGFloat textHeight = withCode.textLabel()->frame().height();
  EXPECT_EQ(withCode.dateLabel()->frame(), (CGRect{60, 50 + textHeight, 245, 20}));
  // The 40 is the date's 20 plus the 20 left below it.
  EXPECT_EQ(withCode.height(), std::floor(50 + textHeight + 40));
  EXPECT_EQ(withCode.icon()->frame(), (CGRect{15, (withCode.height() - 30) / 2, 30, 30}));
  EXPECT_EQ(withCode.icon()->image(), withoutCode.icon()->image()) << "errors and crashes share the icon";
  EXPECT_FALSE(unknown.icon()->image());
}

TEST_F(ZuLoggingTest, Picture) {
  // The four types, two with a code and two without, and one text long enough to wrap.
  add("", 0, "Position sent");
  add("GW-2", 1, "Gateway list is older than a day; the device keeps using the last gateway it reached");
  add("E-17", 2, "Event batch 4411 could not be read");
  add("", 3, "Crashed in the document screen");
  screen_->viewWillAppear(false);
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/device-log.png"));
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
  // The layout check ran on the plain screen; this second picture shows the picker open over it.
  ASSERT_TRUE(ZuUIDriver::tapIdentifier("logCount"));
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/device-log-count-picker.png"));
}

}  // namespace
