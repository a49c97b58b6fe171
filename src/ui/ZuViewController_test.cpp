/*
 * Runs ZuViewController inside a real window and navigation stack, with the app's services
 * replaced by fakes. Banners and document styles write to one shared log, so a test compares a
 * single string to check both what happened and in which order. The fixture shows home_ as the
 * first screen before each test body starts; tests then post notifications, tap through ZuUIDriver
 * and move the clock past the push or pop transition. Bundle keys are set inside the tests, before
 * the step that reads them.
 */
#include "ui/ZuViewController.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/ZuVapraSettings.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuInAppBanner.h"
#include "ui/testing/ZuFakeAppServices.h"

namespace {

// A banner that runs its handler when tapped and records what happens to it.
class FakeBanner : public ZuInAppBanner {
 public:
  // The log is shared with the fixture, so the banner's entries and the style entries keep their
  // common order.
  FakeBanner(std::string title, std::function<void()> onTap, std::shared_ptr<std::string> log)
      : title_(std::move(title)), onTap_(std::move(onTap)), log_(std::move(log)) {}
  void setPresentFromTop(bool fromTop) override { *log_ += fromTop ? "top " : "bottom "; }
  void show() override {
    // Gives the banner an area to be hit in, as wide as the test window; without a size no tap
    // could land on it.
    setFrame({0, 0, 320, 64});
    *log_ += "show:" + title_ + " ";
  }
  void dismiss() override {
    // Leaving the window uncovers what lay beneath, which the test with two stacked banners
    // depends on.
    removeFromSuperview();
    *log_ += "dismiss ";
  }
  // The end of a touch counts as the tap, whatever its position.
  void touchesEnded(UITouch&) override { onTap_(); }

 private:
  std::string title_;
  std::function<void()> onTap_;
  std::shared_ptr<std::string> log_;
};

// Stands in for the document screen and keeps the id and style number it was made with, so a test
// can tell which request produced the screen on top.
class DocumentScreen : public UIViewController {
 public:
  DocumentScreen(std::string id, int style) : id(std::move(id)), style(style) {}
  std::string id;
  int style;
};

// Supplies the test window as the application's window, which is where the first test expects the
// banner to appear.
struct ViewControllerTestAppDelegate : UIApplicationDelegate {
  std::shared_ptr<UIWindow> window_;
  std::shared_ptr<UIWindow> window() const override { return window_; }
};

// Each test gets a fresh fixture, so the log, the counters and the navigation stack start clean.
class ZuViewControllerTest : public ::testing::Test {
 protected:
  ZuViewControllerTest() {
    UIAssetCatalog::setMainCatalog(catalog_);
    auto delegate = std::make_shared<ViewControllerTestAppDelegate>();
    delegate->window_ = window_;
    UIApplication::sharedApplication()->setDelegate(delegate);

    auto services = ZuFakeAppServices::install();
    // The handlers capture the fixture itself and read its members when called, so a test can
    // change opened_ between two steps and the next call sees the new value.
    services->onOpenedFolderDocumentId = [this] { return opened_; };
    services->onPrepareDocumentScreen = [this](const ZuDocumentScreenRequest& request) {
      // The number is drawn when the style is prepared, not when the screen is built. That
      // difference lets the tests tell a style made on arrival from one made at the tap.
      const int style = ++stylesMade_;
      // The record's id is logged only when there is one: "style1:R1 " with R1, plain "style1 "
      // without.
      const std::string& objectId = request.folderDocumentObjectId;
      *log_ += "style" + std::to_string(style) + (objectId.empty() ? "" : ":" + objectId) + " ";
      // The maker copies the id and style, because the request is only a reference and the maker
      // may run much later, at a tap.
      return ZuAppServices::DocumentScreenMaker(
          [id = request.folderDocumentId, style] { return std::make_shared<DocumentScreen>(id, style); });
    };
    services->onMakeBanner = [this](int style, const std::string& title, const std::string& subTitle, double delay,
                                    std::function<void()> onTap) {
      // These checks apply to every banner that any test causes, so the tests themselves compare
      // only title and order.
      EXPECT_EQ(style, 5);
      EXPECT_EQ(subTitle, "");
      EXPECT_EQ(delay, 4.0);
      // Only the latest banner is kept here; a test that needs an earlier one must copy the
      // pointer first.
      banner_ = std::make_shared<FakeBanner>(title, std::move(onTap), log_);
      return banner_;
    };
    services->onDidReceiveInput = [this] { ++inputs_; };
    services->onSetBeaconNavigationController = [this](const std::shared_ptr<UINavigationController>& navigation) {
      beaconNavigation_ = navigation;
    };
    // Comes last, so that the delegate and the fakes are in place when home_ loads and appears.
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  void post(const char* name, ZuValue::Dictionary info) {
    NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(name, nullptr, std::move(info));
  }
  // Reads and empties the log in one step, so each check sees only what happened since the
  // previous one.
  std::string takeLog() { return std::exchange(*log_, ""); }
  // Null when the top screen is of another kind, such as home_, which makes it usable as a test
  // for "a document was pushed".
  std::shared_ptr<DocumentScreen> topDocument() {
    return std::dynamic_pointer_cast<DocumentScreen>(navigation_->topViewController());
  }

  // Members are built in this order and destroyed in reverse, so the task environment outlives the
  // views and screens below it.
  ZuTaskEnvironment env_;
  ZuTestHome testHome_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  // Must stay above navigation_, whose initializer takes it as the root screen.
  std::shared_ptr<ZuViewController> home_ = std::make_shared<ZuViewController>();
  std::shared_ptr<UINavigationController> navigation_ = std::make_shared<UINavigationController>(home_);
  std::shared_ptr<std::string> log_ = std::make_shared<std::string>();
  std::shared_ptr<FakeBanner> banner_;
  std::shared_ptr<UINavigationController> beaconNavigation_;
  std::string opened_;
  int stylesMade_ = 0;
  int inputs_ = 0;
};

TEST_F(ZuViewControllerTest, OneObservationHoweverOftenTheScreenAppears) {
  // Two more rounds of leaving and returning, on top of the appearance from the fixture. An
  // observation left over from any round would show up as a second banner in the log.
  for (int i = 0; i < 2; ++i) {
    home_->beginAppearanceTransition(false, false);
    home_->endAppearanceTransition();
    home_->beginAppearanceTransition(true, false);
    home_->endAppearanceTransition();
  }
  EXPECT_TRUE(home_->hasViewAppeared());
  post("OnOpenFolderDocument", {{"FolderDocumentId", "7"}, {"FolderDocumentName", "News"}});
  // The post is handled before it returns, so no clock step is needed to see the banner.
  EXPECT_EQ(takeLog(), "top show:News ");
  ASSERT_TRUE(banner_);
  EXPECT_EQ(banner_->window(), window_);

  // Tapping opens the document, with a style made at the tap.
  ASSERT_TRUE(ZuUIDriver::tap(banner_));
  // The banner goes first and the style is made after it, both within the tap.
  EXPECT_EQ(takeLog(), "dismiss style1 ");
  env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
  ASSERT_TRUE(topDocument());
  EXPECT_EQ(topDocument()->id, "7");

  // Covered by the document screen, the base screen no longer reacts.
  post("OnOpenFolderDocument", {{"FolderDocumentId", "8"}});
  EXPECT_EQ(takeLog(), "");
}

// Each row posts one notification and gives the full log it must cause, plus the id of the pushed
// document, or null when home_ must stay on top.
TEST_F(ZuViewControllerTest, WhichNotificationsOpenWhat) {
  struct Row {
    const char* name;
    const char* notification;
    ZuValue::Dictionary info;
    // The document id that the services report as already open; empty for none.
    std::string opened;
    const char* log;
    const char* pushedId;
  };
  const Row rows[] = {
      {"banner by default",
       "OnOpenFolderDocument",
       {{"FolderDocumentId", "7"}, {"FolderDocumentName", "A"}},
       "",
       "top show:A ",
       nullptr},
      {"no banner: pushed at once",
       "OnOpenFolderDocument",
       {{"FolderDocumentId", "7"}, {"ShowNotification", false}},
       "",
       "style1 ",
       "7"},
      {"no id", "OnOpenFolderDocument", {{"FolderDocumentName", "A"}}, "", "", nullptr},
      {"empty id", "OnOpenFolderDocument", {{"FolderDocumentId", ""}}, "", "", nullptr},
      {"already on screen",
       "OnOpenFolderDocument",
       {{"FolderDocumentId", "7"}, {"ShowNotification", false}},
       "7",
       "",
       nullptr},
      {"pushed: style made on arrival with the record",
       "OnOpenPushedDocument",
       {{"FolderDocumentId", "7"}, {"FolderDocumentName", "A"}, {"FolderDocumentObjectId", "R1"}},
       "",
       "style1:R1 top show:A ",
       nullptr},
      {"pushed without banner",
       "OnOpenPushedDocument",
       {{"FolderDocumentId", "7"}, {"ShowNotification", false}, {"FolderDocumentObjectId", ""}},
       "",
       "style1 ",
       "7"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // An earlier row may have left a document on top, and a covered home_ does not react to
    // notifications.
    navigation_->popToRootViewControllerAnimated(false);
    // Restarts the numbering, so that each row can expect "style1" whatever the rows before it
    // made.
    stylesMade_ = 0;
    opened_ = row.opened;
    takeLog();
    post(row.notification, row.info);
    // Applied to all rows, so a push that should not happen also has time to show itself.
    env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
    EXPECT_EQ(takeLog(), row.log);
    if (row.pushedId) {
      // A failed ASSERT leaves the whole test, so the rows after it do not run; the trace names
      // the row.
      ASSERT_TRUE(topDocument());
      EXPECT_EQ(topDocument()->id, row.pushedId);
    } else {
      EXPECT_EQ(navigation_->topViewController(), home_);
    }
  }
}

TEST_F(ZuViewControllerTest, BannerTappedAfterTheDocumentOpenedElsewhereDoesNotPushIt) {
  post("OnOpenPushedDocument", {{"FolderDocumentId", "7"}, {"FolderDocumentName", "A"}});
  EXPECT_EQ(takeLog(), "style1 top show:A ");
  // The document opens by another way between arrival and tap. The check is therefore made again
  // at the tap: the banner still goes, but nothing is pushed.
  opened_ = "7";
  ASSERT_TRUE(ZuUIDriver::tap(banner_));
  EXPECT_EQ(takeLog(), "dismiss ");
  EXPECT_EQ(navigation_->topViewController(), home_);

  // A pushed document's banner pushes with the style made on arrival.
  opened_ = "";
  post("OnOpenPushedDocument", {{"FolderDocumentId", "9"}, {"FolderDocumentName", "B"}});
  auto pushedBanner = banner_;
  post("OnOpenFolderDocument", {{"FolderDocumentId", "9"}, {"FolderDocumentName", "B"}});
  auto folderBanner = banner_;
  EXPECT_EQ(takeLog(), "style2 top show:B top show:B ");
  // Moves the counter away from the arrival numbers: a style made at the tap becomes 11, while the
  // one made on arrival stays 2.
  stylesMade_ = 10;
  EXPECT_FALSE(ZuUIDriver::tap(pushedBanner));  // the later banner lies over it
  ASSERT_TRUE(ZuUIDriver::tap(folderBanner));
  ASSERT_TRUE(topDocument());
  EXPECT_EQ(topDocument()->style, 11);  // made at the tap
  // Brings home_ back to the front; the upper banner left at its tap, so the lower one can now be
  // reached.
  navigation_->popViewControllerAnimated(false);
  ASSERT_TRUE(ZuUIDriver::tap(pushedBanner));
  ASSERT_TRUE(topDocument());
  EXPECT_EQ(topDocument()->style, 2);  // made on arrival
}

TEST_F(ZuViewControllerTest, BackButtonOnDeeperScreensOnly) {
  // Four pixels of four bytes each make the 16 bytes.
  catalog_->setImageNamed("IconBack", UIImage(2, 2, Bytes(16, 0xff)));
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackButtonIconName", "IconBack");
  bundle_.setObjectForInfoDictionaryKey("NavigationBarForegroundColor", "00ff00");
  EXPECT_EQ(home_->navigationItem()->leftBarButtonItem(), nullptr);

  auto deeper = std::make_shared<ZuViewController>();
  // The push loads the screen while the stack already holds two, so setBackButton gets past its
  // size check. The bundle keys must be set before this line.
  navigation_->pushViewControllerAnimated(deeper, false);
  auto item = deeper->navigationItem()->leftBarButtonItem();
  ASSERT_TRUE(item);
  auto button = std::dynamic_pointer_cast<UIButton>(item->customView());
  ASSERT_TRUE(button);
  EXPECT_EQ(button->frame(), (CGRect{0, 0, 32, 32}));
  EXPECT_EQ(button->contentEdgeInsets(), (UIEdgeInsets{0, -10, 0, 10}));
  EXPECT_EQ(button->currentImage()->renderingMode(), UIImageRenderingMode::AlwaysTemplate);
  EXPECT_TRUE(button->tintColor()->isEqual(*UIColor::colorFromHex("00ff00")));
  EXPECT_EQ(button->allControlEvents(), std::uint32_t(UIControlEventTouchDown));

  ASSERT_TRUE(ZuUIDriver::tap(button));
  // The pop is animated, so the clock moves past the transition before the stack is checked.
  env_.fastForwardBy(ZuClock::seconds(UIViewController::kTransitionDuration));
  EXPECT_EQ(navigation_->topViewController(), home_);
  EXPECT_EQ(beaconNavigation_, navigation_);

  // Touches in the screen's own views restart the idle period; the bar is
  // not part of the screen.
  EXPECT_EQ(inputs_, 0);
  auto field = std::make_shared<UIView>(CGRect{0, 100, 320, 50});
  // Inside home_'s view, so touches on the field climb the responder chain through home_, whose
  // nextResponder does the counting.
  home_->view()->addSubview(field);
  ASSERT_TRUE(ZuUIDriver::tap(field));
  EXPECT_EQ(inputs_, 4);  // began and ended, each routed and passed on
}

// These screens are in no navigation stack, so setBackButton returns early and the left item can
// only be the menu item or nothing.
TEST_F(ZuViewControllerTest, MenuButtonIconTintAndRemoval) {
  catalog_->setImageNamed("IconMenu", UIImage(2, 2, Bytes(16, 0xff)));
  bundle_.setObjectForInfoDictionaryKey("NavigationBarMenuIconName", "IconMenu");
  bundle_.setObjectForInfoDictionaryKey("NavigationBarForegroundColor", "");  // the clear colour
  auto screen = std::make_shared<ZuViewController>();
  auto menu = std::make_shared<UIBarButtonItem>("Menu", UIBarButtonItemStyle::Plain);
  auto right = std::make_shared<UIBarButtonItem>("Edit", UIBarButtonItemStyle::Plain);
  screen->navigationItem()->setLeftBarButtonItem(menu);
  screen->navigationItem()->setRightBarButtonItem(right);
  screen->loadViewIfNeeded();
  EXPECT_EQ(menu->image()->name(), "IconMenu");
  EXPECT_TRUE(UIColorsEqual(menu->tintColor(), UIColor::clearColor()));
  EXPECT_TRUE(UIColorsEqual(right->tintColor(), UIColor::clearColor()));

  auto hidden = std::make_shared<ZuViewController>();
  hidden->navigationItem()->setLeftBarButtonItem(menu);
  // Has to precede loading, since viewDidLoad reads the flag once.
  hidden->setHideMenuButton(true);
  hidden->loadViewIfNeeded();
  EXPECT_EQ(hidden->navigationItem()->leftBarButtonItem(), nullptr);
}

TEST_F(ZuViewControllerTest, HiddenBarStaysHiddenOnEveryAppearance) {
  bundle_.setObjectForInfoDictionaryKey("HideNavigationBar", true);
  // The fixture showed home_ before the key was set, so it must leave and appear again for the key
  // to take effect.
  home_->beginAppearanceTransition(false, false);
  home_->endAppearanceTransition();
  home_->beginAppearanceTransition(true, false);
  home_->endAppearanceTransition();
  EXPECT_TRUE(navigation_->isNavigationBarHidden());
  auto other = std::make_shared<UIViewController>();
  navigation_->pushViewControllerAnimated(other, false);
  // Undoes the hiding by hand; the bar can then be hidden at the end only if home_'s return hides
  // it again.
  navigation_->setNavigationBarHidden(false);  // a pushed screen shows the bar again
  navigation_->popViewControllerAnimated(false);
  EXPECT_TRUE(navigation_->isNavigationBarHidden());
}

TEST_F(ZuViewControllerTest, RotationFollowsTheConfiguration) {
  struct Row {
    std::int64_t stored;
    std::uint32_t mask;
  };
  // The single bits 2, 4, 8 and 16 add up to 30, the mask that allows all four orientations.
  // Stored values 3 to 6 pick one bit each, and the others listed, including 7, give the full
  // mask.
  const Row rows[] = {{0, 30}, {1, 30}, {2, 30}, {3, 8}, {4, 16}, {5, 2}, {6, 4}, {7, 30}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    // The same screen answers for each row, so the setting must be read at every call rather than
    // kept from loading.
    ZuVapraSettings::setStartUpDeviceOrientation(row.stored);
    EXPECT_EQ(home_->supportedInterfaceOrientations(), row.mask);
  }
  // Without the setting the answer is no.
  EXPECT_FALSE(home_->shouldAutorotate());
  bundle_.setVapraSetting({"GeneralSettings", "ShouldAutorotate"}, true);
  EXPECT_TRUE(home_->shouldAutorotate());
}

TEST_F(ZuViewControllerTest, NavigationBarImageAndBorder) {
  // With scale 2 the pixel size and the point size differ, so the two branches give different
  // frames: 50 by 20 here, 100 by 40 for "JQV".
  UIScreen::mainScreen()->setScale(2);
  auto image = std::make_shared<UIImage>(100, 40, Bytes(100 * 40 * 4));
  home_->setNavigationBarImage(image);
  auto title = home_->navigationItem()->titleView();
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*title),
            "UIImageView {0, 0, 50, 20}\n"
            "  UIImageView {0, 0, 50, 20} image=100x40\n");
  bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "JQV");
  home_->setNavigationBarImage(image);
  EXPECT_EQ(home_->navigationItem()->titleView()->frame(), (CGRect{0, 0, 100, 40}));

  home_->hideNavigationBarBottomBorder();
  auto bar = navigation_->navigationBar();
  // A zero size shows that the empty image was set in both places.
  EXPECT_EQ(bar->shadowImage()->size(), CGSizeZero);
  EXPECT_EQ(bar->backgroundImageForBarPositionBarMetrics(UIBarPosition::Any, UIBarMetrics::Default)->size(),
            CGSizeZero);
}

}  // namespace
