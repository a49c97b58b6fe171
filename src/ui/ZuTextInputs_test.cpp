// Text inputs with placeholders and the validation bubble, driven as a
// person would.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "ui/QuimbyPopUp.h"
#include "ui/ZuTextField.h"
#include "ui/ZuTextView.h"

namespace {

// Target for the button's action; the count shows both that a tap arrived and that it arrived
// once.
struct TextInputsTaps {
  int count = 0;
  void tapped() { ++count; }
};

class ZuTextInputsTest : public ::testing::Test {
 protected:
  // The form starts 20 points down the window and fills the rest. Frames in these tests are in the
  // form's coordinates, which are also the bubble's, as it covers the form exactly.
  ZuTextInputsTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    window_->makeKeyAndVisible();
    window_->addSubview(form_);
  }

  // Lays a bubble over the form as the validators do: pinned to its edges.
  std::shared_ptr<QuimbyPopUp> showBubble(const std::string& message, CGRect indicator, CGRect field,
                                          bool textView = false) {
    auto bubble = std::make_shared<QuimbyPopUp>();
    bubble->setIsTextViewPopup(textView);
    bubble->setStrMsg(message);
    bubble->setPopUpColor(UIColor::colorFromHex("d0021b"));
    bubble->setShowOnRect(indicator);
    bubble->setFieldFrame(field);
    bubble->setBackgroundColor(UIColor::clearColor());
    form_->addSubview(bubble);
    // Otherwise the view's autoresizing mask would add constraints of its own that compete with
    // the four pins.
    bubble->setTranslatesAutoresizingMaskIntoConstraints(false);
    std::vector<std::shared_ptr<NSLayoutConstraint>> pins;
    for (auto edge : {NSLayoutAttribute::Left, NSLayoutAttribute::Top, NSLayoutAttribute::Right,
                      NSLayoutAttribute::Bottom}) {
      pins.push_back(NSLayoutConstraint::constraintWithItem(bubble, edge, form_.get(), edge));
    }
    NSLayoutConstraint::activateConstraints(pins);
    // The bubble gets its size from the pins, so its frame and subviews can be read only after
    // this layout.
    window_->layoutIfNeeded();
    return bubble;
  }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIView> form_ = std::make_shared<UIView>(CGRect{0, 20, 320, 460});
};

TEST_F(ZuTextInputsTest, PlaceholderShowsWhileTheViewIsEmpty) {
  auto remarks = std::make_shared<ZuTextView>(CGRect{10, 10, 300, 100});
  remarks->setPlaceholder("Your remarks");
  auto kept = std::make_shared<ZuTextView>(CGRect{10, 120, 300, 100});
  kept->setPlaceholder("Kept");
  // The text is set before the first layout, so no label exists yet. It is later made with alpha 0
  // and left hidden.
  kept->setText("already written");
  // A plain text view without a placeholder, used further down as the source of a foreign text
  // change.
  auto other = std::make_shared<UITextView>(CGRect{10, 230, 300, 100});
  for (const auto& view : {std::static_pointer_cast<UIView>(remarks), std::static_pointer_cast<UIView>(kept),
                           std::static_pointer_cast<UIView>(other)}) {
    form_->addSubview(view);
  }
  window_->layoutIfNeeded();
  auto label = remarks->placeHolderLabel();
  ASSERT_TRUE(label);
  // The label starts at 4, 8 and shrinks to its text, so the width is the measured one rounded up
  // and the height that of a single line.
  EXPECT_EQ(ZuUIDriver::dumpViewTree(*label),
            "UILabel " + NSStringFromCGRect({4, 8, std::ceil(NSString::widthWithFont("Your remarks", *label->font())), 15}) +
                " \"Your remarks\" tag=999\n");
  EXPECT_EQ(label->textColor()->description(), KemColor::placeholderColor()->description());
  EXPECT_EQ(kept->placeHolderLabel()->alpha(), 0);

  ASSERT_TRUE(ZuUIDriver::typeText(remarks, "O"));
  // The alpha is read before the clock is moved on, since the animation block sets the final value
  // at once and only the drawing takes time.
  EXPECT_EQ(label->alpha(), 0);
  ASSERT_TRUE(ZuUIDriver::pressDelete(remarks));
  EXPECT_EQ(label->alpha(), 1);
  remarks->setText("set in code");
  EXPECT_EQ(label->alpha(), 0);
  remarks->setText("");
  EXPECT_EQ(label->alpha(), 1);

  // A change in another view makes each view look at its own text again.
  kept->placeHolderLabel()->setAlpha(1);
  // The label of kept was made visible by hand, so it can return to 0 only if kept heard of the
  // change in this unrelated view.
  ASSERT_TRUE(ZuUIDriver::typeText(other, "x"));
  EXPECT_EQ(kept->placeHolderLabel()->alpha(), 0);
  EXPECT_EQ(label->alpha(), 1);
  env_.fastForwardBy(ZuClock::seconds(ZuTextView::kFadeDuration));

  // Without a placeholder no label is made.
  auto plain = std::make_shared<ZuTextView>(CGRect{10, 340, 300, 60});
  form_->addSubview(plain);
  window_->layoutIfNeeded();
  EXPECT_FALSE(plain->placeHolderLabel());
  // Searching by tag would also find a label that had been added without being kept in the member.
  EXPECT_FALSE(plain->viewWithTag(ZuTextView::kPlaceholderTag));
}

TEST_F(ZuTextInputsTest, TextFieldKeepsItsTextTenPointsFromEveryEdge) {
  auto field = std::make_shared<ZuTextField>(CGRect{0, 0, 200, 44});
  EXPECT_EQ(field->textRectForBounds(field->bounds()), (CGRect{10, 10, 180, 24}));
  EXPECT_EQ(field->editingRectForBounds(field->bounds()), (CGRect{10, 10, 180, 24}));
}

TEST_F(ZuTextInputsTest, BubbleHangsBelowTheIndicatorAndEndsAtTheFieldsRightEdge) {
  const CGRect field{20, 100, 280, 44};
  // The centre is at 270 + 10 = 280 across and 112 + 10 = 122 down. A 30-point arrow centred there
  // starts at 265, as the first two rows expect.
  const CGRect indicator{270, 112, 20, 20};  // cy = 122
  auto font = UIFont::fontWithNameSize("HelveticaNeue-Light", 15);
  const std::string shortText = "Required";
  const std::string longText = "Fill in a number between one and one hundred, without a decimal point";
  struct Row {
    const char* name;
    bool textView;
    const std::string& message;
    CGPoint arrow;
    CGFloat boxTop;
  };
  // In each case the box starts where the 13-point arrow ends. For the text view the arrow is at
  // 264, 113, so the box top is 113 + 13 = 126.
  const Row rows[] = {
      {"field", false, shortText, {265, 122}, 122 + 13},
      {"field with a long message", false, longText, {265, 122}, 122 + 13},
      {"text view", true, shortText, {320 - 30 - 26, 122 - 9}, 122 + 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto bubble = showBubble(row.message, indicator, field, row.textView);
    EXPECT_EQ(bubble->frame(), form_->bounds());
    auto arrow = std::dynamic_pointer_cast<UIImageView>(bubble->subviews().back());
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->frame(), (CGRect{row.arrow, {30, 13}}));
    auto box = bubble->subviews().front();
    // Measures the text as the bubble should: at most 270 wide, which with 5 points of padding at
    // either side fills the 280-point field and no more.
    const CGSize text = NSString::boundingRectWithSizeFont(row.message, {270, 1000}, *font).size;
    EXPECT_EQ(box->frame().maxX(), field.maxX());
    EXPECT_LE(box->width(), field.width());
    // The box is fitted to the text and grows leftwards from the field's right edge at 300, so a
    // short message gives a narrow box under the arrow.
    EXPECT_EQ(box->frame(), (CGRect{field.maxX() - (std::ceil(text.width) + 10), row.boxTop,
                                    std::ceil(text.width) + 10, std::ceil(text.height) + 10}));
    EXPECT_EQ(ZuUIDriver::findViewWithText(row.message, bubble)->frame(),
              (CGRect{5, 5, std::ceil(text.width), std::ceil(text.height)}));
    EXPECT_EQ(ZuLayoutCheck::cutTexts(*bubble), "");
    // The next row adds its own bubble, so this one leaves the form first.
    bubble->removeFromSuperview();
  }
}

TEST_F(ZuTextInputsTest, FirstTouchRemovesTheBubbleAndReachesTheControlBelow) {
  auto taps = std::make_shared<TextInputsTaps>();
  auto save = UIButton::buttonWithType(UIButtonType::System);
  save->setFrame({20, 400, 280, 44});
  save->setTitleForState("Save", UIControlStateNormal);
  save->addTargetActionForControlEvents(taps, &TextInputsTaps::tapped, UIControlEventTouchUpInside);
  form_->addSubview(save);
  // Added after the button and as large as the form, so the bubble lies over the button when it is
  // tapped.
  auto bubble = showBubble("Required", {270, 112, 20, 20}, {20, 100, 280, 44});
  ASSERT_TRUE(ZuUIDriver::tap(save));
  EXPECT_EQ(taps->count, 1);
  // The test still holds the bubble, so the missing superview is what shows that it was taken off
  // the form.
  EXPECT_FALSE(bubble->superview());
}

TEST_F(ZuTextInputsTest, PictureOfAFormWithABubble) {
  form_->setBackgroundColor(KemColor::defaultBackgroundColor());
  auto name = std::make_shared<ZuTextField>(CGRect{20, 100, 280, 44});
  name->setBackgroundColor(UIColor::whiteColor());
  name->setPlaceholder("Number of visitors");
  form_->addSubview(name);
  auto indicator = std::make_shared<UIView>(CGRect{270, 112, 20, 20});
  indicator->setBackgroundColor(UIColor::colorFromHex("d0021b"));
  form_->addSubview(indicator);
  indicator->makeRound();
  auto remarks = std::make_shared<ZuTextView>(CGRect{20, 240, 280, 100});
  remarks->setPlaceholder("Your remarks");
  remarks->setBackgroundColor(UIColor::whiteColor());
  form_->addSubview(remarks);
  // Shown last so that it lies over both inputs in the picture. The indicator rectangle repeats
  // the frame of the round view above.
  showBubble("Fill in a number between one and one hundred", {270, 112, 20, 20}, name->frame());
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/validation-bubble.png"));
  EXPECT_EQ(ZuLayoutCheck::cutTexts(*window_), "");
}

}  // namespace
