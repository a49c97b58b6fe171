// The split screen: two columns on a wide screen, the list above its detail
// on a narrow one, and the list hidden in portrait unless the delegate
// keeps it.

#include "platform/uikit/UISplitViewController.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIApplication.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// A delegate that answers false whatever the orientation, so a test row can keep the list shown
// without depending on which orientation the environment reports.
class ZuKeepingSplitDelegate : public UISplitViewControllerDelegate {
 public:
  bool splitViewControllerShouldHideViewControllerInOrientation(UISplitViewController&, UIViewController&,
                                                                UIInterfaceOrientation) override {
    return false;
  }
};

TEST(UISplitViewControllerTest, ColumnsOnAWideScreenRowsOnANarrowOneTheListHiddenOnlyWhenAllowed) {
  ZuTaskEnvironment env;
  auto keep = std::make_shared<ZuKeepingSplitDelegate>();
  struct Row {
    const char* name;
    CGFloat width;
    bool keepList;
    CGRect list;
    CGRect detail;
  };
  // The wide row leaves the detail 1024 - 320 = 704 points beside the list; the narrow rows split
  // the height, 768 / 2 = 384 each. In the last row the detail takes all 768, and the list frame
  // given there is not compared.
  const Row rows[] = {
      {"tablet", 1024, true, {0, 0, 320, 768}, {320, 0, 704, 768}},
      {"phone", 375, true, {0, 0, 375, 384}, {0, 384, 375, 384}},
      {"phone, default delegate in portrait", 375, false, {0, 0, 375, 384}, {0, 0, 375, 768}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto list = std::make_shared<UIViewController>();
    auto detail = std::make_shared<UIViewController>();
    auto split = std::make_shared<UISplitViewController>();
    split->setViewControllers({list, detail});
    // The split screen holds its delegate weakly, so the delegate lives outside the loop to last
    // through each row. Without this call the default answer applies.
    if (row.keepList) split->setDelegate(keep);
    split->view()->setFrame({0, 0, row.width, 768});
    // Called directly, so the frames are set before they are read without waiting for a layout
    // pass.
    split->viewWillLayoutSubviews();
    EXPECT_EQ(list->view()->isHidden(), !row.keepList);
    if (row.keepList) {
      EXPECT_EQ(list->view()->frame(), row.list);
    }
    EXPECT_EQ(detail->view()->frame(), row.detail);
    // Hiding the list must not detach it: it stays a child even in the row where the detail fills
    // the screen.
    EXPECT_EQ(split->viewControllers().size(), 2u);
    EXPECT_EQ(list->parentViewController(), split);
  }
}

}  // namespace
