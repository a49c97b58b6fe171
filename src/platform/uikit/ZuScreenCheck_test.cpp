// The screen checks on small screens, each finding shown and each look-alike
// that is no finding.

#include "platform/uikit/ZuScreenCheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

std::shared_ptr<UILabel> labelWithText(CGRect frame, std::string text) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(std::move(text));
  return label;
}

// A titled screen in a navigation controller, in a window of 320 by 480.
class ZuScreenCheckTest : public ::testing::Test {
 protected:
  // The window is made key and visible with the navigation controller as its root, so the checks
  // meet a bar with a title as well as the page.
  ZuScreenCheckTest() {
    screen_->setTitle("Page");
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  UIView& page() { return *screen_->view(); }

  // What the check finds on the page when it shows only the text.
  std::string foundOnAPageShowing(const std::string& text, std::string (*check)(const UIView&)) {
    for (const auto& subview : page().subviews()) subview->removeFromSuperview();
    page().addSubview(labelWithText({20, 100, 280, 40}, text));
    window_->layoutIfNeeded();
    // The check gets the whole window, so it also reads the bar's title. "Page" has a single
    // capital and fits none of the library wordings, which leaves the text under test as the only
    // possible cause of a finding.
    return check(*window_);
  }

  // Members are built in this order and destroyed in reverse, so the task environment and the
  // bundle are there before the first view and outlive the last. navigation_ takes screen_ and has
  // to come after it.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
  std::shared_ptr<UINavigationController> navigation_ = std::make_shared<UINavigationController>(screen_);
};

TEST_F(ZuScreenCheckTest, APageWithNothingBelowItsBarsIsEmpty) {
  struct Row {
    const char* name;
    std::function<void(UIView&)> build;
    bool empty;
  };
  const Row rows[] = {
      {"only the bar's title", [](UIView&) {}, true},
      {"a spinner that never stops",
       [](UIView& page) {
         auto spinner = std::make_shared<UIActivityIndicatorView>(CGRect{140, 200, 40, 40});
         spinner->startAnimating();
         page.addSubview(spinner);
       },
       true},
      {"an empty label", [](UIView& page) { page.addSubview(labelWithText({20, 100, 200, 20}, "")); }, true},
      {"a hidden label",
       [](UIView& page) {
         // The label has a text and lies well below the bar, so being hidden is all that keeps it
         // from counting.
         auto hidden = labelWithText({20, 100, 200, 20}, "Hidden");
         hidden->setHidden(true);
         page.addSubview(hidden);
       },
       true},
      {"a text", [](UIView& page) { page.addSubview(labelWithText({20, 100, 200, 20}, "Welcome")); }, false},
      {"a button",
       [](UIView& page) {
         auto button = std::make_shared<UIButton>(CGRect{20, 300, 100, 40});
         button->setTitleForState("Send", UIControlStateNormal);
         page.addSubview(button);
       },
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const auto& subview : page().subviews()) subview->removeFromSuperview();
    row.build(page());
    window_->layoutIfNeeded();
    const std::string found = ZuScreenCheck::emptyPages(*window_);
    // A finding means that the page counts as empty, so the two sides agree when the check speaks
    // up for just the rows marked empty.
    EXPECT_EQ(!found.empty(), row.empty) << found;
  }
}

TEST_F(ZuScreenCheckTest, ATranslatedKeyOrAKeyShapedWordTheTableLacksIsARawKey) {
  // The two entries part the cases: "LoginButton" has a text that differs from its key, so showing
  // the key is wrong, while "YouTube" has itself as its text and is right as shown.
  bundle_.setLocalizedString("LoginButton", "Sign in");
  bundle_.setLocalizedString("YouTube", "YouTube");
  struct Row {
    const char* text;
    bool raw;
  };
  // "LoginButton" is in the table, so it has to be found by ZuLayoutCheck::rawKeys, and
  // "DocumentArchived" by its shape. "Document archived" fails on the space and "iPhone" on its
  // small first letter.
  const Row rows[] = {
      {"LoginButton", true},       // a key shown for its text
      {"DocumentArchived", true},  // a key no table defines
      {"Sign in", false},
      {"YouTube", false},          // the table's own text
      {"News", false},             // one capital: a word
      {"NEWS", false},
      {"Document archived", false},
      {"iPhone", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const std::string found = foundOnAPageShowing(row.text, ZuScreenCheck::rawKeys);
    EXPECT_EQ(!found.empty(), row.raw) << found;
  }
}

TEST_F(ZuScreenCheckTest, ALibrarysOrParsersOwnTextIsFound) {
  struct Row {
    const char* text;
    bool library;
  };
  const Row rows[] = {
      {"Attribute 'ruleCode' can not be nil or empty", true},
      {"Premature end of data in tag Message line 1", true},
      {"Opening and ending tag mismatch: Class line 3 and Xml", true},
      {"CommunicationError: the server could not be reached", true},
      {"std::bad_alloc", true},
      {"NSGenericException", true},
      {"The organisation cannot be reached. Your answers are kept.", false},
      {"Address line 1", false},
      {"Note: bring your dog", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const std::string found = foundOnAPageShowing(row.text, ZuScreenCheck::libraryTexts);
    EXPECT_EQ(!found.empty(), row.library) << found;
  }
}

TEST_F(ZuScreenCheckTest, AKeyboardUpWithNoFocusedFieldOnScreenIsFound) {
  auto field = std::make_shared<UITextField>(CGRect{20, 100, 200, 30});
  page().addSubview(field);
  window_->layoutIfNeeded();
  EXPECT_EQ(ZuScreenCheck::keyboardsWithoutField(*window_), "") << "no keyboard";
  ASSERT_TRUE(field->becomeFirstResponder());
  // With the keyboard down the check returns an empty string at once, so without this assertion
  // the next expectation could pass without the field ever being looked for.
  ASSERT_TRUE(window_->isKeyboardShown());
  EXPECT_EQ(ZuScreenCheck::keyboardsWithoutField(*window_), "") << "the field typed in shows";
  // The field goes out of sight while the keyboard stays up.
  field->setHidden(true);
  // Hiding the field does not take the focus from it, so the window still names it as first
  // responder and the finding can say where the focus is. The whole line is compared, which fixes
  // its wording and the closing line break.
  EXPECT_EQ(ZuScreenCheck::keyboardsWithoutField(*window_),
            "the keyboard is up with no text input on screen that has the focus (the focus is on UITextField, "
            "not shown)\n");
}

}  // namespace
