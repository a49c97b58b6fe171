/*
 * Moves and resizes views one part at a time and mostly compares the whole frame afterwards, so a
 * setter that disturbs another part fails. Rounding depends on the main screen's scale, which
 * ScreenScale sets for the length of a scope. The later tests check changes to a group of
 * subviews, a forced layout, a label's line cap and the single parts of a scroll view's insets,
 * size and offset.
 */
#include <gtest/gtest.h>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// A fresh environment whose main screen has the given scale, for one test.
class ScreenScale {
 public:
  // Members are built before this body runs, so the main screen is set inside the new environment.
  explicit ScreenScale(CGFloat scale) {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, scale));
  }

 private:
  ZuTaskEnvironment env_;
};

TEST(UIViewFramePartsTest, GettersAndPlainSetters) {
  auto view = std::make_shared<UIView>(CGRect{10, 20, 100, 44});
  EXPECT_EQ(view->bottomY(), 64);
  EXPECT_EQ(view->rightX(), 110);
  EXPECT_EQ(view->centerX(), 60);
  EXPECT_EQ(view->centerY(), 42);
  view->setOriginX(5.5);
  view->setHeight(10.4);
  EXPECT_EQ(view->frame(), (CGRect{5.5, 20, 100, 10.4}));
  // The size is kept and the origin moves: 100 - 10.4 / 2 = 94.8.
  view->setCenterY(100);
  EXPECT_EQ(view->frame(), (CGRect{5.5, 94.8, 100, 10.4}));
  view->setSize({50, 50});
  view->setOrigin({1, 2});
  view->setWidth(60);
  view->setOriginY(3);
  // With a width of 60 the left edge lands at 40 - 30 = 10.
  view->setCenterX(40);
  EXPECT_EQ(view->frame(), (CGRect{10, 3, 60, 50}));
}

TEST(UIViewFramePartsTest, IntegralSettersRoundOnlyOnScaleOneScreens) {
  struct {
    const char* name;
    CGFloat scale;
    CGRect start;
    CGRect result;
  } cases[] = {
      {"scale 1 at origin 0", 1, {0, 0, 20, 5}, {0, 0, 20, 11}},
      {"scale 1 at origin 2.5", 1, {0, 2.5, 20, 5}, {0, 2, 20, 11}},  // covers 2.5 to 12.9
      {"scale 2", 2, {0, 2.5, 20, 5}, {0, 2.5, 20, 10.4}},
      {"scale 3", 3, {0, 2.5, 20, 5}, {0, 2.5, 20, 10.4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenScale screen(c.scale);
    auto view = std::make_shared<UIView>(c.start);
    view->setHeightIntegral(10.4, true);
    EXPECT_EQ(view->frame(), c.result);
  }
  ScreenScale screen(1);
  auto view = std::make_shared<UIView>(CGRect{0.5, 0.5, 10, 10});
  view->setHeightIntegral(10.4, false);
  // With false the fraction stays, even at scale 1.
  EXPECT_EQ(view->frame(), (CGRect{0.5, 0.5, 10, 10.4}));
  view->setCenterXIntegral(20.2, true);  // centre moves, then the frame is made integral
  // The centre puts x at 15.2 and the right edge at 25.2, which widens to 15 to 26. Vertically 0.5
  // to 10.9 becomes 0 to 11.
  EXPECT_EQ(view->frame(), (CGRect{15, 0, 11, 11}));
  view->setFrameIntegral({0.2, 0.2, 1, 1}, true);
  EXPECT_EQ(view->frame(), (CGRect{0, 0, 2, 2}));
}

TEST(UIViewFramePartsTest, MakeIntegralRoundsOnEveryScreen) {
  ScreenScale screen(2);
  auto view = std::make_shared<UIView>(CGRect{0.5, 2.5, 10, 10.4});
  view->makeIntegral();
  EXPECT_EQ(view->frame(), (CGRect{0, 2, 11, 11}));
}

TEST(UIViewFramePartsTest, SubviewsHiddenAndAlphaExceptSome) {
  auto root = std::make_shared<UIView>();
  auto a = std::make_shared<UIView>();
  auto b = std::make_shared<UIView>();
  auto grandchild = std::make_shared<UIView>();
  root->addSubview(a);
  root->addSubview(b);
  a->addSubview(grandchild);
  // Without exceptions all direct subviews change, while the view itself and its grandchildren are
  // left alone.
  root->setAllSubviewsHiddenExept(true);
  EXPECT_TRUE(a->isHidden());
  EXPECT_TRUE(b->isHidden());
  EXPECT_FALSE(grandchild->isHidden());
  EXPECT_FALSE(root->isHidden());
  // An excepted view keeps what it had: b stays hidden from the call before.
  root->setAllSubviewsHiddenExept(false, {b});
  EXPECT_FALSE(a->isHidden());
  EXPECT_TRUE(b->isHidden());
  root->setAllSubviewsAlphaExept(0.5, {a});
  EXPECT_EQ(a->alpha(), 1);
  EXPECT_EQ(b->alpha(), 0.5);
  EXPECT_EQ(grandchild->alpha(), 1);
}

TEST(UIViewFramePartsTest, SizeInvalidateFitsAndLaysOut) {
  class FittingView : public UIView {
   public:
    using UIView::UIView;
    int layouts = 0;
    // The fitting size equals the current one, so a change of size cannot be what causes the
    // second layout.
    CGSize sizeThatFits(CGSize) const override { return {30, 40}; }
    void layoutSubviews() override { ++layouts; }
  };
  auto view = std::make_shared<FittingView>(CGRect{5, 5, 30, 40});
  view->layoutIfNeeded();
  view->sizeInvalidate();  // the size stays, yet the view is laid out again
  EXPECT_EQ(view->frame(), (CGRect{5, 5, 30, 40}));
  EXPECT_EQ(view->layouts, 2);
}

TEST(UILabelTest, SizeThatFitsCapsTheLines) {
  auto label = std::make_shared<UILabel>();
  label->setFont(UIFont::systemFontOfSize(10));  // line height 12
  label->setNumberOfLines(0);
  label->setText("one two three four five six");
  const CGSize unlimited = label->sizeThatFits({40, 1000});
  // The text must need more than two lines of 12 points, or the cap of 2 below would prove
  // nothing.
  ASSERT_GT(unlimited.height, 24);
  EXPECT_EQ(label->sizeThatFitsMaxNumberOfLines({40, 1000}, 2), (CGSize{unlimited.width, 24}));
  EXPECT_EQ(label->sizeThatFitsMaxNumberOfLines({40, 1000}, 100), unlimited);
}

TEST(UIScrollViewTest, SinglePartsKeepTheOthers) {
  auto scroll = std::make_shared<UIScrollView>(CGRect{0, 0, 320, 480});
  scroll->setContentSize({320, 2000});
  scroll->setContentSizeHeight(3000);
  EXPECT_EQ(scroll->contentSize(), (CGSize{320, 3000}));
  scroll->setContentInset({1, 2, 3, 4});
  scroll->setContentInsetBottom(30);
  scroll->setScrollIndicatorInsetLeft(20);
  scroll->setContentAndScrollIndicatorInsetTop(64);
  // The insets run top, left, bottom, right. Just the top is set for content and indicators
  // together.
  EXPECT_EQ(scroll->contentInset(), (UIEdgeInsets{64, 2, 30, 4}));
  EXPECT_EQ(scroll->scrollIndicatorInsets(), (UIEdgeInsets{64, 20, 0, 0}));
  EXPECT_EQ(scroll->contentInsetRight(), 4);
  scroll->setContentOffset({10, 100});
  scroll->setContentOffsetY(200);
  scroll->setContentOffsetXAnimated(5, true);
  // The animated setter already reports its target of 5 here, with y kept at 200.
  EXPECT_EQ(scroll->contentOffset(), (CGPoint{5, 200}));
  EXPECT_EQ(scroll->frame(), (CGRect{0, 0, 320, 480}));
}

}  // namespace
