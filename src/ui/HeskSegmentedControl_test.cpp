// The segmented control with count badges, driven as a person would.

#include <gtest/gtest.h>
#include "platform/uikit/NSStringDrawing.h"
#include <cmath>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "ui/HeskSegmentedControl.h"

namespace {

// Colours are compared as text, since comparing the shared pointers would ask whether they are the
// same object.
std::string desc(const std::shared_ptr<UIColor>& color) { return color ? color->description() : "none"; }

// "centre=(x, y) size=w x h" of a badge, or "none" when it is not shown.
std::string placed(const std::shared_ptr<HeskSegmentedControlBadgeView>& badge) {
  // Covers both ways out of view: a cleared badge has lost its superview, while badgeViewsHidden()
  // only sets the hidden flag.
  if (!badge || !badge->superview() || badge->isHidden()) return "none";
  const CGRect f = badge->frame();
  return "centre=(" + std::to_string(int(f.midX())) + ", " + std::to_string(int(f.midY())) +
         ") size=" + std::to_string(int(f.width())) + "x" + std::to_string(int(f.height()));
}

class HeskSegmentedControlTest : public ::testing::Test {
 protected:
  // The members exist before this body runs, so the screen is set in the test's own environment.
  // The window is declared last and therefore goes first, while the bundle and environment still
  // stand.
  HeskSegmentedControlTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    window_->makeKeyAndVisible();
  }

  std::shared_ptr<HeskSegmentedControl> made(std::shared_ptr<HeskSegmentedControl> control) {
    // This frame gives the expected positions: segments 100 wide from x 10, and badge centres at y
    // 50 + 3 = 53.
    control->setFrame({10, 50, 300, 29});
    window_->addSubview(control);
    return control;
  }
  std::shared_ptr<HeskSegmentedControl> withItems() {
    return made(HeskSegmentedControl::initWithItems({"Open", "Done", "All"}));
  }
  // As a layout file makes it: segments, but no badge table.
  std::shared_ptr<HeskSegmentedControl> fromLayoutFile() {
    auto control = std::make_shared<HeskSegmentedControl>();
    for (const char* title : {"Open", "Done", "All"})
      control->insertSegmentWithTitleAtIndexAnimated(title, control->numberOfSegments(), false);
    return made(control);
  }
  // Null both when the control has no badge table and when the segment has no badge yet.
  std::shared_ptr<HeskSegmentedControlBadgeView> badge(const HeskSegmentedControl& control, std::int64_t index) {
    if (!control.badgeViews()) return nullptr;
    auto found = control.badgeViews()->find(index);
    return found == control.badgeViews()->end() ? nullptr : found->second;
  }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
};

TEST_F(HeskSegmentedControlTest, BadgeSitsOnTheChosenUpperCornerOfItsSegment) {
  auto control = withItems();
  // Set before there is a badge, so this checks that a new badge takes the stored alignment.
  control->setBadgeAlignment(1);
  control->addBadgeViewWithTitleIndex("5", 1);
  auto five = badge(*control, 1);
  // The right corner of segment 1 is at 10 + 200 = 210, less the inset of 3.
  EXPECT_EQ(placed(five), "centre=(207, 53) size=20x20");
  EXPECT_EQ(five->layer()->cornerRadius(), 10);
  EXPECT_EQ(five->superview(), window_);
  EXPECT_EQ(five->title(), "5");

  // The same badge moves without a new title: the left corner is at 110, giving 107.
  control->setBadgeAlignment(0);
  EXPECT_EQ(placed(five), "centre=(107, 53) size=20x20");
  // The label sits in the badge's middle.
  EXPECT_EQ(five->titleLabel()->center().x, 10);
  EXPECT_EQ(five->titleLabel()->center().y, 10);
}

TEST_F(HeskSegmentedControlTest, WideTitlesMakeAPill) {
  auto control = withItems();
  struct Case {
    const char* title;
  } cases[] = {{"9"}, {"99"}, {"999+"}, {"12345"}};
  // The titles go to one badge in turn, so each pass also checks that it is fitted again from its
  // previous width.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    control->addBadgeViewWithTitleIndex(c.title, 2);
    auto pill = badge(*control, 2);
    const CGFloat label = pill->titleLabel()->width();
    // Worked out from the label's own width, so the check holds whatever the font measures.
    EXPECT_EQ(pill->width(), label <= 20 ? 20 : label + 10);
    EXPECT_EQ(pill->height(), 20);
    EXPECT_EQ(pill->titleLabel()->center().x, pill->width() / 2);
  }
}

TEST_F(HeskSegmentedControlTest, ALabelWiderThanTwentyPointsGivesABadgeTenPointsWider) {
  auto control = withItems();
  control->addBadgeViewWithTitleIndex("999+", 0);
  auto pill = badge(*control, 0);
  // Measured apart from the label and rounded up to whole points, so that the label's width is
  // checked too and not just the badge's sum.
  const CGFloat label = std::ceil(NSString::widthWithFont("999+", *pill->titleLabel()->font()));
  // Stops here if the text would fit in 20 points, as the wide case would then not be tested.
  ASSERT_GT(label, 20);
  ASSERT_EQ(pill->titleLabel()->width(), label);
  EXPECT_EQ(pill->width(), label + 10);
  EXPECT_EQ(pill->height(), 20);
}

TEST_F(HeskSegmentedControlTest, AnEmptyTitleTakesTheBadgeOutOfViewUntilTheNextTitle) {
  auto control = withItems();
  control->addBadgeViewWithTitleIndex("", 0);
  control->addBadgeViewWithTitleIndex(std::nullopt, 0);
  // The table exists from initWithItems() on, but clearing a segment without a badge makes none.
  EXPECT_TRUE(control->badgeViews()->empty());

  control->addBadgeViewWithTitleIndex("7", 0);
  auto seven = badge(*control, 0);
  control->addBadgeViewWithTitleIndex("", 0);
  EXPECT_EQ(placed(seven), "none");
  // The badge stays in the table although it is out of view.
  EXPECT_EQ(badge(*control, 0), seven);

  // A change of segment leaves a cleared badge out of view.
  ASSERT_TRUE(ZuUIDriver::tapSegment(control, 2));
  EXPECT_EQ(placed(seven), "none");

  control->addBadgeViewWithTitleIndex("3", 0);
  // The next title brings back the same badge object. At the default alignment its centre is at 10
  // - 3 = 7.
  EXPECT_EQ(badge(*control, 0), seven);
  EXPECT_EQ(seven->title(), "3");
  EXPECT_EQ(placed(seven), "centre=(7, 53) size=20x20");
}

TEST_F(HeskSegmentedControlTest, SettingsReachEveryBadgeAtOnce) {
  auto control = withItems();
  EXPECT_EQ(desc(control->badgeBackgroundColor()), desc(UIColor::redColor()));
  EXPECT_EQ(desc(control->badgeTextColor()), desc(UIColor::whiteColor()));
  // Badge 0 is there before the border is set and badge 1 comes after it, so the border checks
  // cover both the setters and the values handed to a new badge. The text and background colours
  // are changed when both exist.
  control->addBadgeViewWithTitleIndex("1", 0);
  control->setBadgeBorderColor(UIColor::whiteColor());
  control->setBadgeBorderWidth(1);
  control->addBadgeViewWithTitleIndex("2", 1);
  control->setBadgeTextColor(UIColor::blackColor());
  control->setBadgeBackgroundColor(UIColor::blueColor());
  for (std::int64_t index : {0, 1}) {
    SCOPED_TRACE(index);
    auto shown = badge(*control, index);
    EXPECT_EQ(shown->layer()->borderWidth(), 1);
    EXPECT_EQ(desc(shown->layer()->borderColor()), desc(UIColor::whiteColor()));
    EXPECT_EQ(desc(shown->textColor()), desc(UIColor::blackColor()));
    EXPECT_EQ(desc(shown->backgroundColor()), desc(UIColor::blueColor()));
  }

  // Hidden badges keep their superview, title and table entry, so showing them needs no new title.
  control->badgeViewsHidden(true);
  EXPECT_EQ(placed(badge(*control, 0)) + " " + placed(badge(*control, 1)), "none none");
  control->badgeViewsHidden(false);
  EXPECT_EQ(placed(badge(*control, 0)) + " " + placed(badge(*control, 1)),
            "centre=(7, 53) size=20x20 centre=(107, 53) size=20x20");
}

TEST_F(HeskSegmentedControlTest, AControlFromALayoutFileTakesTheBundleColoursWithItsFirstBadge) {
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "336699");
  bundle_.setObjectForInfoDictionaryKey("NavigationBarForegroundColor", "ffee00");
  auto control = fromLayoutFile();
  EXPECT_FALSE(control->badgeViews());
  // The red is there to be replaced: the first badge takes its border colour from the bundle. The
  // width and alignment set next must survive.
  control->setBadgeBorderColor(UIColor::redColor());
  control->setBadgeBorderWidth(1);
  control->setBadgeAlignment(1);

  control->addBadgeViewWithTitleIndex("4", 2);
  auto four = badge(*control, 2);
  EXPECT_EQ(desc(four->layer()->borderColor()), desc(UIColor::colorFromHex("ffee00")));
  EXPECT_EQ(desc(four->textColor()), desc(UIColor::colorFromHex("ffee00")));
  EXPECT_EQ(desc(four->backgroundColor()), desc(UIColor::colorFromHex("336699")));
  EXPECT_EQ(four->layer()->borderWidth(), 1);
  // The right corner of the last segment is the control's right edge, 310, less 3.
  EXPECT_EQ(placed(four), "centre=(307, 53) size=20x20");

  // It listens to the selection from now on.
  window_->addSubview(std::make_shared<UIView>(CGRect{0, 90, 320, 100}));
  ASSERT_TRUE(ZuUIDriver::tapSegment(control, 0));
  // The plain view was added after the badge, so the badge can only be last again if
  // valueChanged() ran. That view starts at y 90, below the control's end at 79, and leaves the
  // tap free.
  EXPECT_EQ(window_->subviews().back(), four);
}

TEST_F(HeskSegmentedControlTest, SelectingAnotherSegmentKeepsTheBadgesInPlaceAndInFront) {
  auto control = withItems();
  control->setBadgeAlignment(1);
  control->addBadgeViewWithTitleIndex("5", 1);
  control->addBadgeViewWithTitleIndex("12", 2);
  auto five = badge(*control, 1);
  auto twelve = badge(*control, 2);
  // Taken before the tap, so the comparison needs no width for the title 12, which depends on the
  // font.
  const std::string before = placed(five) + " " + placed(twelve);
  // Something laid over the control afterwards, below the badges' spot.
  window_->addSubview(std::make_shared<UIView>(CGRect{0, 90, 320, 100}));

  ASSERT_TRUE(ZuUIDriver::tapSegment(control, 2));
  EXPECT_EQ(control->selectedSegmentIndex(), 2);
  // The tap places the badges again from the control's unchanged frame, so nothing may shift.
  EXPECT_EQ(placed(five) + " " + placed(twelve), before);
  // The order goes from control, five, twelve, cover to control, cover, five, twelve. Both badges
  // pass the cover and keep their order by segment index.
  const auto& front = window_->subviews();
  ASSERT_GE(front.size(), 2u);
  EXPECT_EQ(front[front.size() - 2], five);
  EXPECT_EQ(front.back(), twelve);
}

TEST_F(HeskSegmentedControlTest, PictureOfTheBadges) {
  window_->setBackgroundColor(UIColor::whiteColor());
  auto control = withItems();
  control->setBadgeAlignment(1);
  control->setBadgeBorderColor(UIColor::whiteColor());
  control->setBadgeBorderWidth(1);
  control->addBadgeViewWithTitleIndex("5", 0);
  control->addBadgeViewWithTitleIndex("99+", 1);
  // Selecting a segment first puts the picture in the state after valueChanged(), with a selected
  // segment under a badge.
  ASSERT_TRUE(ZuUIDriver::tapSegment(control, 1));
  // Only the writing is asserted; no pixels are compared, so the look of the badges is left to
  // whoever opens the picture.
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/segmented-control-badges.png"));
}

}  // namespace
