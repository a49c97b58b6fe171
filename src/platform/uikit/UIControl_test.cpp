/*
 * Drives controls from code, without touches, and reads back what targets, labels and frames show.
 * The control test sends events to a counting target and follows its registrations until the
 * target is gone. The button tests set values for states and then compare laid-out frames with
 * sums worked out by hand. Layout is requested explicitly before a frame is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/NSStringDrawing.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"

namespace {

// Counts the calls for each of the two action shapes, with and without the sender. The sender is
// kept as a raw pointer, only to be compared.
struct Target {
  int plain = 0;
  int withSender = 0;
  UIControl* sender = nullptr;
  void tapped() { ++plain; }
  void changed(UIControl& control) {
    ++withSender;
    sender = &control;
  }
};

TEST(UIControlTest, ActionsGoToLiveTargetsForTheirEvents) {
  auto button = UIButton::buttonWithType(UIButtonType::Custom);
  auto target = std::make_shared<Target>();
  button->addTargetActionForControlEvents(target, &Target::tapped, UIControlEventTouchDown);
  // One registration with a mask of two events; either of them runs it.
  button->addTargetActionForControlEvents(target, &Target::changed,
                                          UIControlEventTouchUpInside | UIControlEventValueChanged);
  button->sendActionsForControlEvents(UIControlEventTouchDown);
  EXPECT_EQ(target->plain, 1);
  EXPECT_EQ(target->withSender, 0);
  button->sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_EQ(target->withSender, 1);
  EXPECT_EQ(target->sender, button.get());
  EXPECT_EQ(button->allControlEvents(),
            std::uint32_t(UIControlEventTouchDown | UIControlEventTouchUpInside | UIControlEventValueChanged));

  // This empties the first action's mask, so that action is dropped, while the second one stays
  // registered.
  button->removeTargetForControlEvents(target.get(), UIControlEventTouchDown);
  button->sendActionsForControlEvents(UIControlEventTouchDown);
  EXPECT_EQ(target->plain, 1);

  // The test held the only owner, so the remaining action's weak target expires. It then neither
  // runs nor counts in allControlEvents, without having been removed.
  target.reset();  // a target that is gone is skipped
  button->sendActionsForControlEvents(UIControlEventAllEvents);
  EXPECT_EQ(button->allControlEvents(), 0u);
}

TEST(UIButtonTest, StatesFallBackToNormal) {
  auto button = UIButton::buttonWithType(UIButtonType::Custom);
  button->setTitleForState("Send", UIControlStateNormal);
  button->setTitleForState("Sent", UIControlStateSelected);
  button->setTitleColorForState(UIColor::redColor(), UIControlStateNormal);
  EXPECT_EQ(button->titleLabel()->text(), "Send");
  button->setSelected(true);
  EXPECT_EQ(button->titleLabel()->text(), "Sent");
  // The selected state has a title of its own but no colour, so each value falls back to Normal
  // separately.
  EXPECT_TRUE(button->titleLabel()->textColor()->isEqual(*UIColor::redColor()));
  button->setSelected(false);
  button->setHighlighted(true);
  EXPECT_EQ(button->currentTitle(), "Send");
  EXPECT_EQ(button->state(), std::uint32_t(UIControlStateHighlighted));
  // Disabling does not end the highlight; the two flags are combined.
  button->setEnabled(false);
  EXPECT_EQ(button->state(), std::uint32_t(UIControlStateHighlighted | UIControlStateDisabled));

  auto system = UIButton::buttonWithType(UIButtonType::System);
  // No title colour was set, so a System button takes the tint.
  system->setTintColor(UIColor::greenColor());
  EXPECT_TRUE(system->titleLabel()->textColor()->isEqual(*UIColor::greenColor()));
}

TEST(UIButtonTest, LaysOutImageAndTitleCentred) {
  auto button = std::make_shared<UIButton>(CGRect{0, 0, 100, 40});
  button->titleLabel()->setFont(UIFont::systemFontOfSize(10));
  button->setTitleForState("abcd", UIControlStateNormal);
  // The expected width is rounded up to a whole point, as the label's frame is.
  const CGFloat title = std::ceil(NSString::widthWithFont("abcd", *button->titleLabel()->font()));  // 12 high
  button->setImageForState(std::make_shared<UIImage>(10, 10, Bytes(400)), UIControlStateNormal);
  // Opposite insets of the same size keep the room 100 wide and only move it.
  button->setContentEdgeInsets({0, -10, 0, 10});
  button->layoutIfNeeded();
  // Image and title centred together, moved 10 points left by the insets.
  const CGFloat left = std::floor((100 - 10 - title) / 2) - 10;
  // Each part is centred in height by itself: (40 - 10) / 2 = 15 for the image and (40 - 12) / 2 =
  // 14 for the title.
  EXPECT_EQ(button->imageView()->frame(), (CGRect{left, 15, 10, 10}));
  EXPECT_EQ(button->titleLabel()->frame(), (CGRect{left + 10, 14, title, 12}));
  // The widths add up, while the height is that of the taller part, 12 against 10.
  EXPECT_EQ(button->sizeThatFits({}), (CGSize{10 + title, 12}));
}

// The image insets of a 52-point button leave its image a room: a larger
// image is scaled down into it, keeping its shape, a smaller one keeps its
// size, and insets of one side move it by half of what they take.
TEST(UIButtonTest, AnImageLargerThanTheRoomItsInsetsLeaveIsScaledDownIntoIt) {
  struct Row {
    const char* name;
    CGSize image;
    UIEdgeInsets insets;
    CGRect frame;
  };
  // Insets of 15 leave 52 - 30 = 22 points. The 44 by 22 image is halved to 22 by 11 and centred
  // at 15 + 5.5, rounded down to 20. An inset of 20 on the left leaves 32, so x is 20 + 11 = 31,
  // ten more than without it. Insets of 30 overlap, and the image shrinks to nothing at the
  // middle, 26.
  for (const Row& row : {Row{"24 points in a room of 22", {24, 24}, {15, 15, 15, 15}, {15, 15, 22, 22}},
                         Row{"twice as wide as high", {44, 22}, {15, 15, 15, 15}, {15, 20, 22, 11}},
                         Row{"10 points in a room of 22", {10, 10}, {15, 15, 15, 15}, {21, 21, 10, 10}},
                         Row{"inset from the left only", {10, 10}, {0, 20, 0, 0}, {31, 21, 10, 10}},
                         Row{"insets that leave no room", {10, 10}, {30, 30, 30, 30}, {26, 26, 0, 0}}}) {
    SCOPED_TRACE(row.name);
    auto button = std::make_shared<UIButton>(CGRect{0, 0, 52, 52});
    const auto pixels = static_cast<std::size_t>(row.image.width * row.image.height * 4);
    button->setImageForState(std::make_shared<UIImage>(static_cast<std::size_t>(row.image.width),
                                                       static_cast<std::size_t>(row.image.height), Bytes(pixels)),
                             UIControlStateNormal);
    button->setImageEdgeInsets(row.insets);
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), row.frame);
  }
}

TEST(UIActivityIndicatorViewTest, HidesWhenStopped) {
  UIActivityIndicatorView spinner(UIActivityIndicatorViewStyle::WhiteLarge);
  EXPECT_EQ(spinner.frame(), (CGRect{0, 0, 37, 37}));
  // A new spinner is not animating, so it begins hidden.
  EXPECT_TRUE(spinner.isHidden());
  spinner.startAnimating();
  EXPECT_FALSE(spinner.isHidden());
  // Set before stopping, so that stopAnimating leaves the spinner on show.
  spinner.setHidesWhenStopped(false);
  spinner.stopAnimating();
  EXPECT_FALSE(spinner.isHidden());
  EXPECT_TRUE(spinner.color()->isEqual(*UIColor::whiteColor()));
}

}  // namespace
