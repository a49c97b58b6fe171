// The small views and controls screens share, driven as a person would.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "ui/ZuCardView.h"
#include "ui/ZuFAB.h"
#include "ui/ZuLinkTextView.h"
#include "ui/ZuScrollView.h"
#include "ui/ZuSlider.h"
#include "ui/ZuSwitch.h"
#include "ui/ZuTopAlignedLabel.h"
#include "ui/ZuView.h"

namespace {

// Colours are compared by their description, so two separate objects of the same colour count as
// equal and a missing one can be compared without a null check.
std::string colorDescription(const std::shared_ptr<UIColor>& color) { return color ? color->description() : "none"; }

// A disc, or with `cross` a plus sign, in a 60-point square at scale 2.
UIImage shape(bool cross) {
  constexpr std::size_t kSide = 120;
  Bytes pixels(kSide * kSide * 4, 0);
  for (std::size_t y = 0; y < kSide; ++y) {
    for (std::size_t x = 0; x < kSide; ++x) {
      // Measured from the pixel's centre to the image's centre, so the values run evenly from
      // -59.5 to 59.5 and the shape is symmetric.
      const double dx = double(x) - kSide / 2.0 + 0.5;
      const double dy = double(y) - kSide / 2.0 + 0.5;
      // In pixels at scale 2: the plus has arms 8 thick and 48 long, which is 4 by 24 points, and
      // the disc a radius of 52, which is 26 points.
      const bool on = cross ? (std::abs(dx) < 4 && std::abs(dy) < 24) || (std::abs(dy) < 4 && std::abs(dx) < 24)
                            : std::hypot(dx, dy) < 52;
      // Only the fourth byte of each four-byte pixel is set; the button tests expect the colour to
      // come from the image view's tint.
      if (on) pixels[(y * kSide + x) * 4 + 3] = 0xff;
    }
  }
  return UIImage(kSide, kSide, std::move(pixels), 2);
}

// Target for control events; the count shows both that an action fired and that it fired just once
// per tap.
struct Taps {
  int count = 0;
  void tapped() { ++count; }
};

class ZuSmallViewsTest : public ::testing::Test {
 protected:
  // The images must be in the catalog before a test makes a ZuFAB, whose disc and icon are looked
  // up under these names. The window is made key so that taps and the keyboard have a window to
  // work in.
  ZuSmallViewsTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    UIAssetCatalog::setMainCatalog(catalog_);
    catalog_->setImageNamed("IconFABBackground", shape(false));
    catalog_->setImageNamed("ic_add", shape(true));
    window_->makeKeyAndVisible();
  }

  template <class View>
  std::shared_ptr<View> add(std::shared_ptr<View> view) {
    window_->addSubview(view);
    return view;
  }

  // Members are destroyed in reverse order, so the window and the catalog go before the bundle and
  // the task environment they were used with.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
};

TEST_F(ZuSmallViewsTest, RoundViewsTakeTheShorterSide) {
  struct Row {
    const char* name;
    CGRect frame;
    CGRect round;
  };
  // The origin stays and both sides become the shorter one: 80 by 40 turns into 40 by 40, with a
  // corner radius of 20.
  const Row rows[] = {
      {"wide", {5, 6, 80, 40}, {5, 6, 40, 40}},
      {"tall", {0, 0, 30, 50}, {0, 0, 30, 30}},
      {"square keeps its size", {1, 2, 24, 24}, {1, 2, 24, 24}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto view = std::make_shared<UIView>(row.frame);
    view->makeRound();
    EXPECT_EQ(view->frame(), row.round);
    EXPECT_EQ(view->layer()->cornerRadius(), row.round.width() / 2);
    EXPECT_TRUE(view->clipsToBounds());
    EXPECT_EQ(view->contentMode(), UIViewContentMode::ScaleAspectFill);
  }
  auto icon = std::make_shared<UIImageView>(CGRect{0, 0, 80, 40});
  icon->makeRoundWithBorderWidthBorderColor(7, UIColor::redColor());
  EXPECT_EQ(icon->layer()->borderWidth(), 2);  // whatever width is asked
  EXPECT_EQ(colorDescription(icon->layer()->borderColor()), colorDescription(UIColor::redColor()));
}

TEST_F(ZuSmallViewsTest, FloatingButtonIsSixtySquareWithTheIconOfItsType) {
  auto taps = std::make_shared<Taps>();
  // The asked size of 100 by 30 is ignored and only the origin is kept. The last argument picks
  // the icon: 4 gives the plus, and 5, further down, gives none.
  auto fab = add(std::make_shared<ZuFAB>(CGRect{200, 380, 100, 30}, UIColor::redColor(), 4));
  fab->addTargetActionForControlEvents(taps, &Taps::tapped, UIControlEventTouchUpInside);
  EXPECT_EQ(fab->frame(), (CGRect{200, 380, 60, 60}));
  const std::string parts =
      "  UIImageView {0, 0, 60, 60}\n"
      "  UIImageView {0, 0, 60, 60} image=IconFABBackground\n";
  // Cuts off what the dump prints before the first 60-point image view. The rest is compared to
  // its very end, so an extra subview or another order fails too.
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*fab).substr(ZuUIDriver::dumpViewTree(*fab).find("  UIImageView {0, 0, 60")),
            parts + "  UIImageView {0, 0, 60, 60} image=ic_add\n");
  // The unchecked cast relies on the order the dump has just shown: the icon is the last subview
  // and the disc the one before it.
  auto icon = std::static_pointer_cast<UIImageView>(fab->subviews().back());
  EXPECT_EQ(icon->contentMode(), UIViewContentMode::Center);
  EXPECT_EQ(colorDescription(icon->tintColor()), colorDescription(KemColor::whiteTextColor()));
  EXPECT_EQ(icon->image()->renderingMode(), UIImageRenderingMode::AlwaysTemplate);
  auto disc = std::static_pointer_cast<UIImageView>(fab->subviews()[fab->subviews().size() - 2]);
  EXPECT_EQ(colorDescription(disc->tintColor()), colorDescription(UIColor::redColor()));
  ASSERT_TRUE(ZuUIDriver::tap(fab));
  EXPECT_EQ(taps->count, 1);

  auto plain = std::make_shared<ZuFAB>(CGRect{0, 0, 10, 10}, UIColor::blueColor(), 5);
  const std::string tree = ZuUIDriver::dumpViewTree(*plain);
  EXPECT_EQ(tree.substr(tree.find("  UIImageView {0, 0, 60")), parts);  // no icon
}

// A scroll view under a floating button gains below its content only the
// stretch of its height the button covers, on top of its own inset.
TEST_F(ZuSmallViewsTest, FloatingButtonAddsTheStretchItCoversToTheBottomInset) {
  // Each expected inset is the list's own 4 plus what the 60-point button covers: a margin of 30
  // gives 94, 0 gives 64 and -30 gives 34. At -80 the button's top lies 20 points below the list,
  // so nothing is added.
  const struct {
    const char* name;
    CGFloat margin;  // the button's bottom edge above the scroll view's bottom
    CGFloat inset;
  } cases[] = {{"above the bottom", 30, 4 + 60 + 30},
               {"on the bottom", 0, 4 + 60},
               {"half below it", -30, 4 + 30},
               {"wholly below it", -80, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new list for each case, because the room is added to the inset already there and would
    // pile up on a shared one.
    auto list = std::make_shared<UIScrollView>(CGRect{0, 0, 320, 480});
    list->setContentInset({4, 0, 4, 0});
    ZuFAB::makeRoomBelowContentOfScrollViewWithBottomMargin(*list, c.margin);
    EXPECT_EQ(list->contentInset(), (UIEdgeInsets{4, 0, c.inset, 0}));
  }
}

TEST_F(ZuSmallViewsTest, SliderTakesTouchesJustBesideIt) {
  // The holder is larger than the slider's widened touch area, since a plain parent view turns
  // away touches outside its own bounds before the slider is asked.
  auto holder = add(std::make_shared<UIView>(CGRect{0, 100, 320, 200}));
  auto slider = std::make_shared<ZuSlider>(CGRect{40, 50, 240, 30}, std::vector<double>{0, 1, 2}, std::nullopt);
  holder->addSubview(slider);
  struct Row {
    CGPoint point;  // in the slider's coordinates
    bool hits;
  };
  // With margins of 10 and 15 the 240 by 30 slider takes x from -10 to 250 and y from -15 to 45.
  // So y 42 hits and 46 misses, x -9 hits and -11 misses.
  const Row rows[] = {
      {{120, 30 + 12}, true}, {{120, 30 + 16}, false}, {{120, -14}, true},
      {{-9, 15}, true},       {{-11, 15}, false},      {{249, 15}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(NSStringFromCGPoint(row.point));
    EXPECT_EQ(ZuUIDriver::tapAtPoint(slider, row.point), row.hits);
  }
}

TEST_F(ZuSmallViewsTest, ButtonStickingOutOfAViewStillTakesTaps) {
  auto taps = std::make_shared<Taps>();
  auto popup = add(std::make_shared<ZuView>(CGRect{0, 100, 320, 100}));
  // The button spans y 90 to 133 in a popup 100 points high, so its lower 33 points stick out.
  auto button = std::make_shared<UIButton>(CGRect{32, 90, 120, 43});
  button->addTargetActionForControlEvents(taps, &Taps::tapped, UIControlEventTouchUpInside);
  popup->addSubview(button);
  ASSERT_TRUE(ZuUIDriver::tapAtPoint(button, {60, 35}));  // 25 points below the popup
  EXPECT_EQ(taps->count, 1);
  // The button ends at x 152 and y 133, so this point misses it as well: the popup passes on
  // touches for its subviews without claiming the space around them.
  EXPECT_FALSE(popup->hitTest({250, 150}));  // outside every subview and the bounds
  // A plain view would lose the part outside.
  auto plain = add(std::make_shared<UIView>(CGRect{0, 300, 320, 100}));
  // The same geometry as in the popup, so the container's class is the one thing that can change
  // the outcome.
  auto lost = std::make_shared<UIButton>(CGRect{32, 90, 120, 43});
  plain->addSubview(lost);
  EXPECT_FALSE(ZuUIDriver::tapAtPoint(lost, {60, 35}));
}

TEST_F(ZuSmallViewsTest, CardLabelsLinksAndSwitches) {
  auto card = add(std::make_shared<ZuCardView>(CGRect{10, 10, 300, 120}));
  // The height changes after construction, so the shadow path expected below, 140 high, has to be
  // built from the current bounds and not from the first 120.
  card->setFrame({10, 10, 300, 140});
  window_->layoutIfNeeded();
  const CALayer& look = *card->layer();
  EXPECT_EQ(look.cornerRadius(), 3);
  // Masking would cut off the shadow, which is drawn outside the layer's bounds.
  EXPECT_FALSE(look.masksToBounds());
  EXPECT_EQ(look.shadowOffset(), (CGSize{0, 1}));
  EXPECT_FLOAT_EQ(look.shadowOpacity(), 0.1F);
  EXPECT_EQ(look.shadowPath(), UIBezierPath::bezierPathWithRoundedRectCornerRadius({0, 0, 300, 140}, 3));

  // 17-point text on a 100-point label: two lines, from the top.
  auto label = std::make_shared<ZuTopAlignedLabel>(CGRect{0, 0, 100.5, 200});
  EXPECT_EQ(label->drawTextInRect(label->bounds()), label->bounds());  // no text
  // 0 means as many lines as the text needs; with one line the text would not wrap.
  label->setNumberOfLines(0);
  label->setText("Top aligned text here");
  // The width of 100.5 is rounded up to 101, and the height is that of the two lines, not the
  // label's 200.
  EXPECT_EQ(label->drawTextInRect(label->bounds()), (CGRect{0, 0, 101, 41}));

  auto links = add(std::make_shared<ZuLinkTextView>(CGRect{10, 160, 300, 60}));
  links->setText("See https://example.org");
  // The driver reports that it could not type, and no keyboard comes up: the view shows links but
  // takes no editing.
  EXPECT_FALSE(ZuUIDriver::typeText(links, "x"));
  EXPECT_FALSE(window_->isKeyboardShown());

  auto toggle = add(std::make_shared<ZuSwitch>(CGRect{10, 240, 0, 0}));
  toggle->setUUID("push");
  std::string heard;
  // Each change is appended with the switch's id, so the text shows the order and the number of
  // calls as well as the states.
  toggle->onValueChanged([&](ZuSwitch& s) { heard += s.UUID() + (s.isOn() ? "=on " : "=off "); });
  ASSERT_TRUE(ZuUIDriver::tap(toggle));
  ASSERT_TRUE(ZuUIDriver::tap(toggle));
  EXPECT_EQ(heard, "push=on push=off ");
  toggle->setOn(true);  // not a person's change
  EXPECT_EQ(heard, "push=on push=off ");

  auto back = UINavigationItem::plainBackBarButtonItem();
  EXPECT_EQ(back->title(), "Back");
  EXPECT_EQ(back->style(), UIBarButtonItemStyle::Bordered);
}

TEST_F(ZuSmallViewsTest, PictureOfTheSmallViews) {
  window_->setBackgroundColor(KemColor::defaultBackgroundColor());
  auto card = add(std::make_shared<ZuCardView>(CGRect{10, 30, 300, 130}));
  card->setBackgroundColor(UIColor::whiteColor());
  auto label = std::make_shared<ZuTopAlignedLabel>(CGRect{60, 10, 230, 110});
  label->setNumberOfLines(0);
  label->setText("A card with a top-aligned text that starts right at the top of its label");
  card->addSubview(label);
  // At 80 points wide the avatar would reach x 90 and overlap the label, which starts at 60.
  // Rounding cuts it to 40, so it ends at 50 and the layout check of the card finds nothing.
  auto avatar = std::make_shared<UIView>(CGRect{10, 10, 80, 40});
  avatar->setBackgroundColor(UIColor::colorFromHex("d0021b"));
  card->addSubview(avatar);
  avatar->makeRoundWithBorderWidthBorderColor(1, UIColor::whiteColor());
  auto slider = add(std::make_shared<ZuSlider>(CGRect{20, 190, 280, 30}, std::vector<double>{0, 1, 2, 3, 4, 5}, 2));
  auto toggle = add(std::make_shared<ZuSwitch>(CGRect{20, 240, 0, 0}));
  toggle->setOn(true);
  add(std::make_shared<ZuFAB>(CGRect{240, 400, 100, 30}, UIColor::colorFromHex("d0021b"), 4));
  // The picture is written for people to look at and isn't compared with anything; the test fails
  // here only when it can't be written.
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/small-views.png"));
  // The button's shadow, disc and icon lie on one another by design.
  EXPECT_EQ(ZuLayoutCheck::problems(*card), "");
  // Each check returns its findings as text, so the joined text is empty only when neither found
  // anything.
  EXPECT_EQ(ZuLayoutCheck::cutTexts(*window_) + ZuLayoutCheck::viewsOutsideRoot(*window_), "");
}

class ZuScrollViewTest : public ZuSmallViewsTest {
 protected:
  // The scroll view sits in page_ and not directly in the window, because dragging ends editing in
  // its superview. The content height of 700 replaces the 480 set on activation and leaves room to
  // scroll the answer up.
  ZuScrollViewTest() {
    page_->addSubview(scroll_);
    add(page_);
    auto group = std::make_shared<UIView>(CGRect{0, 380, 320, 200});
    scroll_->addSubview(group);
    group->addSubview(answer_);
    answer_->setDelegate(scroll_);
    scroll_->addSubview(field_);
    field_->setDelegate(scroll_);
    scroll_->setContentSize({320, 700});
  }

  std::shared_ptr<UIView> page_ = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
  std::shared_ptr<ZuScrollView> scroll_ = ZuScrollView::scrollViewWithFrame({0, 0, 320, 480});
  std::shared_ptr<UITextView> answer_ = std::make_shared<UITextView>(CGRect{10, 20.7, 300, 60});
  std::shared_ptr<UITextField> field_ = std::make_shared<UITextField>(CGRect{10, 10, 300, 30});
};

TEST_F(ZuScrollViewTest, KeyboardShrinksThePageAndShowsTheAnswerBeingTyped) {
  // The answer's 20.7 is cut to 20 before the group's 380 is added.
  EXPECT_EQ(scroll_->getScrollToForViewCurrentY(*answer_, 0), 400);
  ASSERT_TRUE(ZuUIDriver::typeText(answer_, "x"));
  EXPECT_EQ(scroll_->frame(), (CGRect{0, 0, 320, 480 - 216}));
  // The answer (400..460 in the page) ends at the bottom of what is left.
  EXPECT_EQ(scroll_->contentOffset(), (CGPoint{0, 460 - 264}));
  EXPECT_TRUE(page_->endEditing(true));
  // Checked without advancing the clock: the frame has its final value as soon as the restoring
  // animation is started.
  EXPECT_EQ(scroll_->frame(), (CGRect{0, 0, 320, 480}));

  // Without scrolling both keyboard handlers return at once, so the frame stays at its full height
  // while the keyboard is up.
  scroll_->setScrollable(false);
  ASSERT_TRUE(ZuUIDriver::typeText(answer_, "y"));
  EXPECT_EQ(scroll_->frame(), (CGRect{0, 0, 320, 480}));
  // Dragging the page ends editing on its parent.
  ASSERT_TRUE(ZuUIDriver::scroll(scroll_, {0, -50}));
  EXPECT_FALSE(answer_->isFirstResponder());
  EXPECT_FALSE(window_->isKeyboardShown());

  scroll_->deactivate();
  // Scrolling is allowed again, so only the removed observers can explain that the frame stays as
  // it is.
  scroll_->setScrollable(true);
  ASSERT_TRUE(ZuUIDriver::typeText(answer_, "z"));
  EXPECT_EQ(scroll_->frame(), (CGRect{0, 0, 320, 480}));  // no longer listening
}

TEST_F(ZuScrollViewTest, AFieldLowOnAPageAboveTheScreensFootIsScrolledAboveTheKeyboard) {
  // The page lies below a bar and ends 64 points above the screen's foot:
  // the keyboard (264..480) covers 152 points of it.
  page_->setFrame({0, 64, 320, 352});
  // The bottom edge lies at 64 + 352 = 416 in the window, 152 below the keyboard's top at 264. The
  // field ends at 330, and with 200 points left in sight the offset becomes 130.
  scroll_->setFrame({0, 0, 320, 352});
  field_->setFrame({10, 300, 300, 30});
  ASSERT_TRUE(ZuUIDriver::typeText(field_, "x"));
  // Gives the animated scroll time to run before the offset and the field's place above the
  // keyboard are measured.
  env_.fastForwardBy(ZuClock::seconds(0.3));
  EXPECT_EQ(scroll_->frame(), (CGRect{0, 0, 320, 352 - 152}));
  EXPECT_EQ(scroll_->contentOffset(), (CGPoint{0, 330 - 200}));
  EXPECT_EQ(ZuLayoutCheck::focusUnderTheKeyboard(*window_), "");
  EXPECT_TRUE(page_->endEditing(true));
  env_.fastForwardBy(ZuClock::seconds(0.3));
  EXPECT_EQ(scroll_->frame(), (CGRect{0, 0, 320, 352}));
}

TEST_F(ZuScrollViewTest, ReturnInAFieldClosesTheKeyboard) {
  // The line break has to reach the delegate as a replacement of its own, since only a string
  // equal to it is taken as return; the "ab" before it stays.
  ASSERT_TRUE(ZuUIDriver::typeText(field_, "ab\n"));
  EXPECT_EQ(field_->text(), "ab");
  EXPECT_FALSE(field_->isFirstResponder());
  EXPECT_FALSE(window_->isKeyboardShown());
  env_.fastForwardBy(ZuClock::seconds(0.3));
  EXPECT_EQ(scroll_->frame(), (CGRect{0, 0, 320, 480}));
}

}  // namespace
