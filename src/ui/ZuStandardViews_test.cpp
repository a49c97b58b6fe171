/*
 * Checks the badge, the table footer, the empty-list view and the loading view against exact
 * frames, texts and colours. The fixture installs a test bundle and an image catalog; a test
 * changes settings first and then makes the view, since the views are expected to show the
 * configuration they were made with. Whole view trees are compared as dumped text, which also
 * fixes the order of subviews. Where the main screen's size matters, the expected numbers assume
 * 375 by 667 points.
 */
#include <gtest/gtest.h>
#include "platform/uikit/NSStringDrawing.h"
#include <cmath>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "ui/ZuBadge.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

// Stands in for a missing colour with a text, so a null colour fails a comparison instead of
// crashing the test.
std::string standardViewsDesc(const std::shared_ptr<UIColor>& color) { return color ? color->description() : "none"; }

// One opaque white pixel is enough, because the tests look at an image's name and rendering mode,
// not at its content.
UIImage pixel() { return UIImage(1, 1, Bytes(4, 0xff)); }

class ZuStandardViewsTest : public ::testing::Test {
 protected:
  // Runs before each test, so the views find these images by name as soon as they are made; a test
  // adds further images itself.
  ZuStandardViewsTest() {
    UIAssetCatalog::setMainCatalog(catalog_);
    catalog_->setImageNamed("IconNoFile", pixel());
    catalog_->setImageNamed("LaunchImage", pixel());
    catalog_->setImageNamed("LaunchImage_iPad", pixel());
  }

  // Declared first, so the environment exists before the bundle and the catalog and outlives them.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
};

// A badge's body for a text of two characters or more.
CGFloat badgeWidth(const char* text) {
  // The width is rounded up before the 22 points are added. One-character badges don't follow this
  // formula: they are 22 by 22 whatever the character.
  return std::ceil(NSString::widthWithFont(text, *UIFont::boldSystemFontOfSize(12))) + 22;
}

TEST_F(ZuStandardViewsTest, BadgeTextsAndSizes) {
  struct Row {
    const char* name;
    std::int64_t maximum;
    // A function and not a finished badge, because the maximum is read while the badge is made and
    // each row has to set its own first.
    std::shared_ptr<ZuBadge> (*make)();
    const char* text;
    CGSize size;
  };
  // A number equal to the maximum is shown as it is; above it the maximum and a plus appear, so 10
  // with a maximum of 9 reads "9+". The emoji takes two UTF-16 units and therefore gets the wide
  // body, 12 + 22 = 34, instead of the 22-point circle.
  const Row rows[] = {
      // Width: the bold 12-point text, rounded up, + 22.
      {"100 above the default maximum", 99, [] { return std::make_shared<ZuBadge>(100); }, "99+",
       {badgeWidth("99+"), 22}},
      {"99 at the maximum", 99, [] { return std::make_shared<ZuBadge>(99); }, "99", {badgeWidth("99"), 22}},
      {"10 above a maximum of 9", 9, [] { return std::make_shared<ZuBadge>(10); }, "9+", {badgeWidth("9+"), 22}},
      {"one digit", 99, [] { return std::make_shared<ZuBadge>(7); }, "7", {22, 22}},
      {"one-character text", 99, [] { return std::make_shared<ZuBadge>(std::string("!")); }, "!", {22, 22}},
      {"one emoji is two characters",
       99,
       [] { return std::make_shared<ZuBadge>(std::string("\xF0\x9F\x94\xA5")); },
       "\xF0\x9F\x94\xA5",
       {34, 22}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Has to come before row.make(), which builds the badge's text from this setting.
    bundle_.setVapraSetting({"GeneralSettings", "MaximumBadgeCount"}, row.maximum);
    auto badge = row.make();
    EXPECT_EQ(badge->frame().size, row.size);
    auto label = ZuUIDriver::findViewOfType<UILabel>(badge);
    // Stops the test here, since the lines below would dereference a null label.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), row.text);
    EXPECT_EQ(label->frame(), (CGRect{CGPointZero, row.size}));
  }
}

TEST_F(ZuStandardViewsTest, BadgeColoursBorderAndInversion) {
  // No indicator colours are set, so the body falls back to the bar's background colour and the
  // digit to its foreground colour.
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "ff0000");
  bundle_.setObjectForInfoDictionaryKey("NavigationBarForegroundColor", "00ff00");
  auto badge = std::make_shared<ZuBadge>(3);
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*badge),
            "ZuBadge {0, 0, 22, 22}\n"
            "  UIView {0, 0, 22, 22}\n"
            "  UILabel {0, 0, 22, 22} \"3\"\n");
  auto body = badge->subviews().front();
  EXPECT_EQ(standardViewsDesc(body->backgroundColor()), "rgb(1 0 0 1)");
  // Half of 22, which makes the one-digit body a full circle.
  EXPECT_EQ(body->layer()->cornerRadius(), 11);
  EXPECT_TRUE(body->clipsToBounds());
  EXPECT_EQ(standardViewsDesc(ZuUIDriver::findViewOfType<UILabel>(badge)->textColor()), "rgb(0 1 0 1)");
  EXPECT_EQ(standardViewsDesc(badge->backgroundColor()), standardViewsDesc(UIColor::clearColor()));

  // A border colour adds a second view behind the body and one point on each side: the height
  // grows from 22 to 24, the body moves to (1, 1) and the outer radius becomes 12.
  bundle_.setVapraSetting({"GeneralSettings", "NewItemIndicatorBorderColor"}, "0000ff");
  bundle_.setVapraSetting({"GeneralSettings", "HasInvertedBadgeColors"}, true);
  // The badge is made anew because the settings changed after the first one was built.
  badge = std::make_shared<ZuBadge>(std::string("12"));
  const std::string outer = NSStringFromCGRect({0, 0, badgeWidth("12") + 2, 24});
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*badge), "ZuBadge " + outer + "\n  UIView " + outer + "\n  UIView " +
                                                  NSStringFromCGRect({1, 1, badgeWidth("12"), 22}) + "\n  UILabel " +
                                                  outer + " \"12\"\n");
  EXPECT_EQ(standardViewsDesc(badge->subviews()[0]->backgroundColor()), standardViewsDesc(UIColor::blueColor()));
  EXPECT_EQ(badge->subviews()[0]->layer()->cornerRadius(), 12);
  EXPECT_EQ(standardViewsDesc(badge->subviews()[1]->backgroundColor()), "rgb(0 1 0 1)");  // swapped
  EXPECT_EQ(standardViewsDesc(ZuUIDriver::findViewOfType<UILabel>(badge)->textColor()), "rgb(1 0 0 1)");
  // The border is still configured, so one digit gives 22 + 2 on both sides; the colour flag has
  // no influence on the size.
  EXPECT_EQ(std::make_shared<ZuBadge>(5, false)->frame().size, (CGSize{24, 24}));
}

TEST_F(ZuStandardViewsTest, BadgeFlagDecidesItsColoursOverTheConfiguration) {
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "ff0000");
  bundle_.setObjectForInfoDictionaryKey("NavigationBarForegroundColor", "00ff00");
  struct Row {
    const char* name;
    bool configured;
    std::shared_ptr<ZuBadge> (*make)();
    const char* body;
  };
  // Inversion swaps the two bar colours, so a green body means swapped. The third and fourth rows
  // set the flag against the configuration, and the flag wins both times.
  const Row rows[] = {
      {"no flag follows the configuration", false, [] { return std::make_shared<ZuBadge>(4); }, "rgb(1 0 0 1)"},
      {"no flag, inverted configuration", true, [] { return std::make_shared<ZuBadge>(4); }, "rgb(0 1 0 1)"},
      {"flag set, plain configuration", false, [] { return std::make_shared<ZuBadge>(4, true); }, "rgb(0 1 0 1)"},
      {"flag clear, inverted configuration", true, [] { return std::make_shared<ZuBadge>(4, false); }, "rgb(1 0 0 1)"},
      {"text with the flag set", false, [] { return std::make_shared<ZuBadge>(std::string("new"), true); },
       "rgb(0 1 0 1)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    bundle_.setVapraSetting({"GeneralSettings", "HasInvertedBadgeColors"}, row.configured);
    auto badge = row.make();
    EXPECT_EQ(standardViewsDesc(badge->subviews().front()->backgroundColor()), row.body);
    // Wrapping the literal in std::string compares the characters and not the two pointers. The
    // text must have whichever of the two colours the body doesn't.
    const std::string text = row.body == std::string("rgb(1 0 0 1)") ? "rgb(0 1 0 1)" : "rgb(1 0 0 1)";
    EXPECT_EQ(standardViewsDesc(ZuUIDriver::findViewOfType<UILabel>(badge)->textColor()), text);
  }
}

TEST_F(ZuStandardViewsTest, FooterFitsItsText) {
  // The height of 5 passed in is replaced by the label's 20 plus 30 points above and below, 80 in
  // all; the label's width is 320 - 2 * 30 = 260.
  auto footer =
      std::make_shared<ZuTableViewFooterView>(CGRect{0, 500, 320, 5}, "Kept for 30 days.", NSTextAlignment::Center);
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*footer),
            "ZuTableViewFooterView {0, 500, 320, 80}\n"
            "  UILabel {30, 30, 260, 20} \"Kept for 30 days.\"\n");
  auto label = std::static_pointer_cast<UILabel>(ZuUIDriver::findViewWithText("Kept for 30 days.", footer));
  EXPECT_EQ(label->textAlignment(), NSTextAlignment::Center);
  EXPECT_EQ(standardViewsDesc(label->textColor()), "gray(0.718 1)");
  // 40 characters of 8 points wrap into two lines of the 260-point label.
  auto wrapped =
      std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, 320, 0}, std::string(20, 'a') + " " + std::string(19, 'b'));
  // Two lines take 39 points where one takes 20, so the height is rounded up for the whole text
  // and not line by line.
  EXPECT_EQ(wrapped->frame(), (CGRect{0, 0, 320, 39 + 60}));
  // No alignment was passed, so this is the constructor's default.
  EXPECT_EQ(ZuUIDriver::findViewOfType<UILabel>(wrapped)->textAlignment(), NSTextAlignment::Left);
}

TEST_F(ZuStandardViewsTest, NoItemsViewTakesTheScreenWidthAndFollowsItsText) {
  // Only the origin of this frame survives: the width comes from the 375-point screen and the
  // height from the text. The icon is centred at (375 - 38) / 2 = 168.5, and the label keeps 60
  // points on each side, which leaves 255.
  auto empty = std::make_shared<ZuNoItemsView>(CGRect{0, 64, 0, 999}, "No items");
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*empty),
            "ZuNoItemsView {0, 64, 375, 134}\n"
            "  UIImageView {168.5, 35, 38, 38} image=IconNoFile\n"
            "  UILabel {60, 102, 255, 17} \"No items\"\n");
  auto icon = ZuUIDriver::findViewOfType<UIImageView>(empty);
  EXPECT_EQ(icon->image()->renderingMode(), UIImageRenderingMode::AlwaysTemplate);
  EXPECT_EQ(standardViewsDesc(icon->tintColor()), standardViewsDesc(KemColor::lightGrayTextColor()));
  EXPECT_EQ(standardViewsDesc(empty->backgroundColor()), standardViewsDesc(KemColor::defaultBackgroundColor()));

  // The width of 200 set here is kept when the text changes, so the label is wrapped at 200 - 120
  // = 80 points and not at the screen's width.
  empty->setFrame({10, 64, 200, 134});
  empty->setEmptyText(std::string(30, 'x'));  // wrapped in an 80-point label
  auto text = std::dynamic_pointer_cast<UILabel>(ZuUIDriver::findViewWithText(std::string(30, 'x'), empty));
  ASSERT_TRUE(text);
  const CGFloat height =
      std::ceil(NSString::boundingRectWithSizeFont(std::string(30, 'x'), {80, 0}, *text->font()).height());
  // Makes sure the text really takes more than two lines; otherwise the heights below would prove
  // nothing about wrapping.
  ASSERT_GT(height, 2 * text->font()->lineHeight());
  // The 117 points are the 102 above the label and 15 below it, which also gives 134 for the
  // single 17-point line above.
  EXPECT_EQ(empty->frame(), (CGRect{10, 64, 200, height + 117}));
  EXPECT_EQ(text->frame(), (CGRect{60, 102, 80, height}));
}

TEST_F(ZuStandardViewsTest, SmallLoadingViewStartsHiddenAndComesToTheFront) {
  auto parent = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
  auto loading = ZuLoadingView::loadingViewWithFrameActivityIndicatorOffsetY({0, 0, 320, 200}, 30);
  parent->addSubview(loading);
  // A sibling added later lies in front of the loading view, so show() has to move it to be the
  // last subview.
  parent->addSubview(std::make_shared<UIView>());
  // The spinner is centred and then moved down by the offset: x is (320 - 20) / 2 = 150 and y is
  // (200 - 20) / 2 + 30 = 120.
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*loading),
            "ZuLoadingView {0, 0, 320, 200} hidden\n"
            "  UIView {0, 0, 320, 200}\n"
            "    UIActivityIndicatorView {150, 120, 20, 20}\n");
  loading->show();
  EXPECT_FALSE(loading->isHidden());
  EXPECT_EQ(parent->subviews().back(), loading);
  loading->hide();
  EXPECT_TRUE(loading->isHidden());

  // Unchecked casts and fixed indexes are fine here because the dump above has shown this very
  // nesting.
  auto spinner = std::static_pointer_cast<UIActivityIndicatorView>(loading->subviews()[0]->subviews()[0]);
  EXPECT_EQ(spinner->activityIndicatorViewStyle(), UIActivityIndicatorViewStyle::White);
  EXPECT_EQ(standardViewsDesc(spinner->color()), standardViewsDesc(KemColor::grayTextColor()));
  EXPECT_TRUE(spinner->isAnimating());
}

TEST_F(ZuStandardViewsTest, ZeroFrameLoadingViewFollowsItsSizeThroughConstraints) {
  // Set before the view is made: on a pad the indicator is 37 points wide instead of 20.
  UIScreen::mainScreen()->setUserInterfaceIdiom(UIUserInterfaceIdiom::Pad);
  // With a zero frame there is no size to centre in yet, so the positions can only come out right
  // once a real frame is set and laid out: (300 - 37) / 2 = 131.5 across and (100 - 37) / 2 + 10 =
  // 41.5 down.
  auto loading = ZuLoadingView::loadingViewWithFrameActivityIndicatorOffsetY(CGRectZero, 10);
  loading->setFrame({0, 0, 300, 100});
  loading->layoutIfNeeded();
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*loading),
            "ZuLoadingView {0, 0, 300, 100} hidden\n"
            "  UIView {0, 0, 300, 100}\n"
            "    UIActivityIndicatorView {131.5, 41.5, 37, 37}\n");
  // A second size shows that the content keeps following the view and wasn't just placed once.
  loading->setFrame({0, 0, 200, 400});
  loading->layoutIfNeeded();
  EXPECT_EQ(loading->subviews()[0]->frame(), (CGRect{0, 0, 200, 400}));
}

TEST_F(ZuStandardViewsTest, ProgressIsStoredAtOnceAndShownOnTheMainLoop) {
  // The view controller may be null; the view then has no navigation bar to look after. The ring
  // is centred at (375 - 80) / 2 = 147.5.
  auto loading =
      ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress({0, 0, 375, 667}, nullptr, true);
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*loading),
            "ZuLoadingView {0, 0, 375, 667} hidden\n"
            "  UIImageView {0, 0, 375, 667} image=LaunchImage\n"
            "  ZuCircularProgressView {147.5, 572, 80, 80} progress=0\n"
            "    UIView {0, 0, 80, 80}\n"  // the track
            "    UIView {0, 0, 80, 80}\n"  // the ring filled as far as the progress
            "    UILabel {0, 0, 80, 80} \"0%\"\n");
  ASSERT_TRUE(loading->backgroundColor()) << "opaque also where the bundle has no launch image";
  EXPECT_EQ(standardViewsDesc(loading->backgroundColor()), standardViewsDesc(KemColor::darkGrayBackgroundColor()));
  loading->setHidden(false);
  auto ring = ZuUIDriver::findViewOfType<ZuCircularProgressView>(loading);
  // The percentage label is the ring's central view, so the unchecked cast depends on that being a
  // UILabel, as the dump above shows.
  auto label = std::static_pointer_cast<UILabel>(ring->centralView());
  EXPECT_EQ(label->font()->name(), "HelveticaNeue-UltraLight");
  EXPECT_EQ(standardViewsDesc(label->textColor()), standardViewsDesc(UIColor::whiteColor()));

  struct Row {
    float progress;
    const char* text;
    float ring;
  };
  // The percentage is rounded to the nearest whole, 42.6 to 43 and 0.49 to 0, while the ring keeps
  // the exact fraction. The ring stays within 0 and 1; the text is capped only at the top.
  // Neighbouring rows need different texts, and the first must differ from "0%", or the check
  // before the loop runs would fail.
  const Row rows[] = {{0.426f, "43%", 0.426f}, {1.5f, "100%", 1.0f}, {0.0049f, "0%", 0.0049f}, {-0.2f, "-20%", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    loading->setProgress(row.progress);
    EXPECT_NE(label->text(), row.text);  // the display follows on the main loop
    // Runs the display update that setProgress left for the main loop; until then the label has
    // its old text.
    env_.runUntilIdle();
    EXPECT_EQ(label->text(), row.text);
    EXPECT_FLOAT_EQ(ring->progress(), row.ring);
    // The second subview is the filled ring; the first is the track behind it. Its stroke end is
    // what draws the progress.
    const CALayer& filled = *ring->subviews()[1]->layer();
    EXPECT_FLOAT_EQ(static_cast<float>(filled.strokeEnd()), row.ring);
    EXPECT_EQ(standardViewsDesc(filled.borderColor()), standardViewsDesc(UIColor::whiteColor()));
    EXPECT_EQ(filled.cornerRadius(), 40) << "a circle";
  }

  // From another thread: the last value stored is the one shown.
  std::thread worker([loading] {
    // Two values are stored before the main loop gets to run, so the display has to take the
    // latest one and not the one current at the first call.
    loading->setProgress(0.25f);
    loading->setProgress(0.5f);
  });
  // Joining first makes sure both values are stored before the main loop updates the label;
  // otherwise the expected text would depend on timing.
  worker.join();
  env_.runUntilIdle();
  EXPECT_EQ(label->text(), "50%");
}

TEST_F(ZuStandardViewsTest, FullScreenLoadingViewKeepsTheBarHiddenWhileShown) {
  auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
  auto screen = std::make_shared<UIViewController>();
  auto navigation = std::make_shared<UINavigationController>(screen);
  // The screen sits inside a navigation controller, which is how the loading view, given only the
  // screen, can reach the bar.
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();

  auto loading =
      ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress(window->bounds(), screen, false);
  // Without progress the last subview is the spinner. Its centre at y 612 is where the progress
  // ring would have its own, 572 + 40.
  EXPECT_EQ(loading->subviews().back()->frame(), (CGRect{177.5, 602, 20, 20}));
  screen->view()->addSubview(loading);
  loading->show();
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  // Hides the spinner alone; the loading view itself stays up and the bar stays hidden until
  // hide().
  loading->hideLoadingIndicator();
  EXPECT_TRUE(loading->subviews().back()->isHidden());
  // The text has no effect here; the false flag brings the spinner back.
  loading->setLoadingViewTextHideLoadingIndicator("ignored", false);
  EXPECT_FALSE(loading->subviews().back()->isHidden());
  loading->hide();
  EXPECT_FALSE(navigation->isNavigationBarHidden());

  // A bar hidden before the view was made stays hidden after hide().
  navigation->setNavigationBarHidden(true);
  auto second =
      ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress(window->bounds(), screen, false);
  // show() finds the bar already hidden, so the hide() that follows has nothing to bring back.
  second->show();
  second->hide();
  EXPECT_TRUE(navigation->isNavigationBarHidden());
}

TEST_F(ZuStandardViewsTest, LaunchImageMatchesTheViewSizeAndOrientation) {
  // Only this splash has an image in the catalog. "Splash-Landscape" is named in the list below
  // but has none, which the landscape case near the end relies on.
  catalog_->setImageNamed("Splash-568h", pixel());
  // An entry must match in both size and orientation. The text entry is skipped, and "Wrong" pairs
  // the portrait size with the landscape orientation, so it fits neither lookup.
  bundle_.setObjectForInfoDictionaryKey("UILaunchImages",
                                           ZuValue::Array{
                                               ZuValue("not a dictionary"),
                                               ZuValue::Dictionary{{"UILaunchImageSize", "{375, 667}"},
                                                                   {"UILaunchImageOrientation", "Landscape"},
                                                                   {"UILaunchImageName", "Wrong"}},
                                               ZuValue::Dictionary{{"UILaunchImageSize", "{375, 667}"},
                                                                   {"UILaunchImageOrientation", "Portrait"},
                                                                   {"UILaunchImageName", "Splash-568h"}},
                                               ZuValue::Dictionary{{"UILaunchImageSize", "{667, 375}"},
                                                                   {"UILaunchImageOrientation", "Landscape"},
                                                                   {"UILaunchImageName", "Splash-Landscape"}},
                                           });
  auto loading =
      ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress({0, 0, 375, 667}, nullptr, false);
  EXPECT_EQ(loading->splashImageNameForOrientation(UIInterfaceOrientation::Portrait), "Splash-568h");
  // The view is still 375 by 667, yet the entry for 667 by 375 matches: for landscape the two
  // sides are swapped before comparing.
  EXPECT_EQ(loading->splashImageNameForOrientation(UIInterfaceOrientation::LandscapeLeft), "Splash-Landscape");
  EXPECT_EQ(std::static_pointer_cast<UIImageView>(loading->subviews().front())->image()->name(), "Splash-568h");

  // A named image the bundle lacks falls back to the launch image.
  UIApplication::sharedApplication()->setStatusBarOrientation(UIInterfaceOrientation::LandscapeRight);
  // Made again because the image is chosen while the view is built; the status bar's landscape
  // orientation now leads to the splash without an image.
  loading = ZuLoadingView::fullScreenLoadingViewWithFrameViewControllerShowProgress({0, 0, 375, 667}, nullptr, false);
  EXPECT_EQ(std::static_pointer_cast<UIImageView>(loading->subviews().front())->image()->name(), "LaunchImage");
  bundle_.setObjectForInfoDictionaryKey("UILaunchImages", "garbage");
  // The existing view is asked again and finds nothing, so the list is read at each call, and a
  // text in place of the list counts as having no entries.
  EXPECT_EQ(loading->splashImageNameForOrientation(UIInterfaceOrientation::Portrait), std::nullopt);
}

}  // namespace
