/*
 * Drives a search bar in a key window through ZuUIDriver and checks what its delegate hears. The
 * fixture's log object records the calls as text, so a test compares a whole string, which pins
 * both the order of the calls and the text that came with them.
 */
#include "platform/uikit/UISearchBar.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Begin and search share one string so that their order shows; changes go to their own, or typed
// letters would alter the expected log.
struct SearchLog : UISearchBarDelegate {
  std::string log;
  void searchBarTextDidBeginEditing(UISearchBar& bar) override { log += "begin[" + bar.text() + "] "; }
  void searchBarSearchButtonClicked(UISearchBar& bar) override { log += "search[" + bar.text() + "] "; }
  void searchBarTextDidChange(UISearchBar&, const std::string& text) override { changes += text + " "; }
  std::string changes;
};

class UISearchBarTest : public ::testing::Test {
 protected:
  UISearchBarTest() {
    window_->makeKeyAndVisible();
    window_->addSubview(bar_);
    // The bar holds its delegate weakly, so log_ is what keeps it alive.
    bar_->setDelegate(log_);
    window_->layoutIfNeeded();
  }

  // Declared first, so it is built before the window and the bar and destroyed after them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UISearchBar> bar_ = std::make_shared<UISearchBar>(CGRect{0, 20, 320, 44});
  std::shared_ptr<SearchLog> log_ = std::make_shared<SearchLog>();
};

TEST_F(UISearchBarTest, TheFieldSitsInTheContentViewAndSearchesWithTextOnly) {
  ASSERT_EQ(bar_->subviews().size(), 1u);
  ASSERT_EQ(bar_->subviews()[0]->subviews().size(), 1u);
  EXPECT_EQ(bar_->subviews()[0]->subviews()[0], bar_->searchTextField());
  // 320 - 2 * 8 = 304 wide, and (44 - 28) / 2 = 8 from the top.
  EXPECT_EQ(bar_->searchTextField()->frame(), (CGRect{8, 8, 304, 28}));

  // The search key waits for text.
  ASSERT_TRUE(ZuUIDriver::typeText(bar_->searchTextField(), "\n"));
  EXPECT_EQ(log_->log, "begin[] ");
  ASSERT_TRUE(ZuUIDriver::typeText(bar_->searchTextField(), "Acme\n"));
  // No second begin: the field is still editing from the previous typeText().
  EXPECT_EQ(log_->log, "begin[] search[Acme] ");
  EXPECT_TRUE(bar_->isFirstResponder());
  EXPECT_TRUE(bar_->resignFirstResponder());
  EXPECT_FALSE(bar_->isFirstResponder());
}

TEST_F(UISearchBarTest, AnEmptySearchWorksOnceTheKeyNoLongerWaitsForText) {
  bar_->searchTextField()->inputTraits().enablesReturnKeyAutomatically = false;
  ASSERT_TRUE(ZuUIDriver::typeText(bar_->searchTextField(), "\n"));
  EXPECT_EQ(log_->log, "begin[] search[] ");
}

TEST_F(UISearchBarTest, EachTypedOrDeletedCharacterIsAChange) {
  ASSERT_TRUE(ZuUIDriver::typeText(bar_->searchTextField(), "ab"));
  ASSERT_TRUE(ZuUIDriver::pressDelete(bar_->searchTextField()));
  EXPECT_EQ(log_->changes, "a ab a ");
  bar_->setText("set");
  EXPECT_EQ(log_->changes, "a ab a ") << "only a person's edits";
}

}  // namespace
