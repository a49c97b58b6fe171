/*
 * Runs one text view through a whole cycle in a window: a failed check while typing, the bubble,
 * the end of editing and a passing check that clears everything. The test clock is advanced by
 * hand to reach the delayed check.
 */
#include "documents/components/TextViewValidator.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/QuimbyPopUp.h"

namespace {

class TextViewValidatorTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

// Stays at zero in the test below, which shows that the callback replaced it.
class EndCounter : public UITextViewDelegate {
 public:
  void textViewDidEndEditing(UITextView&) override { ++ended; }
  int ended = 0;
};

TEST_F(TextViewValidatorTest, TheMarkStandsBesideTheTextAndCallbacksTakeTheDelegatesPlace) {
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto row = std::make_shared<UIView>(CGRect{0, 100, 320, 88});
  window->addSubview(row);
  window->makeKeyAndVisible();
  auto view = std::make_shared<TextViewValidator>(CGRect{15, 1, 290, 86});
  auto delegate = std::make_shared<EndCounter>();
  view->setDelegate(delegate);
  view->setIsMandatory(false);
  view->addRegxWithMsg("^.{0,5}$", "Five at most");
  row->addSubview(view);
  view->createRightView();
  ASSERT_TRUE(view->rightView());
  // The row is 320 wide, so an area of 50 starts at 270.
  EXPECT_EQ(view->rightView()->frame(), (CGRect{270, 0, 50, 88}));

  // Eight characters, against a rule that allows five.
  ASSERT_TRUE(ZuUIDriver::typeText(view, "too long"));
  env_.fastForwardBy(std::chrono::milliseconds(100));
  EXPECT_EQ(view->strMsg(), "Five at most");
  ASSERT_TRUE(view->btnError());
  EXPECT_EQ(view->btnError()->frame(), (CGRect{0, 26.5, 35, 35}));
  EXPECT_EQ(view->textContainerInset().right, 35) << "the text keeps clear of the mark";
  ASSERT_TRUE(ZuUIDriver::tap(view->btnError()));
  ASSERT_TRUE(view->popUp());
  EXPECT_TRUE(view->popUp()->isTextViewPopup());
  EXPECT_EQ(view->popUp()->superview(), window) << "without a view to present in, the window";
  // The button's (0, 26.5) in the area, plus the area's x of 270 and the row's y of 100, in window
  // coordinates.
  EXPECT_EQ(view->popUp()->showOnRect(), (CGRect{270, 126.5, 35, 35}));

  int blockEnded = 0;
  // Set after the delegate, which stays assigned but no longer hears the end of editing.
  view->setBkDidEndEditingBlock([&](UITextView&) { ++blockEnded; });
  view->resignFirstResponder();
  EXPECT_EQ(blockEnded, 1);
  EXPECT_EQ(delegate->ended, 0) << "the callback answers in the delegate's place";
  EXPECT_FALSE(view->popUp()) << "the end of editing removes the bubble";
  EXPECT_EQ(view->strMsg(), "Five at most") << "and checks again";

  // Exactly five characters, the most the rule accepts.
  view->setText("short");
  EXPECT_TRUE(view->validate());
  EXPECT_TRUE(view->rightView()->subviews().empty());
  EXPECT_EQ(view->textContainerInset().right, 0);
}

}  // namespace
