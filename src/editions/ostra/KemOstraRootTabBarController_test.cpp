// The matching edition's first screen against the demo's matches: its three
// tabs, and the navigation bar that each tab titles and fills with its
// screen's own buttons.

#include "editions/ostra/KemOstraRootTabBarController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "editions/ostra/ZuOstraChatOverview.h"
#include "editions/ostra/ZuOstraStatusOverview.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

// Signs in to the demo account before each test, so that the tab screens are built with a library
// and managers in place.
class KemOstraRootTabBarControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // Each wait guards the next step: the library must exist before the logon, and the logon must
    // reach the account state before the managers are asked for. A failed assertion here ends
    // SetUp, and GoogleTest then skips the test body.
    ASSERT_TRUE(waitFor([this] { return library() != nullptr; }));
    library()->logonWithAccountUserPassword("demo", "demo-password");
    ASSERT_TRUE(waitFor([this] { return library()->state() == MapLibraryManager::kAccount; }));
    ASSERT_TRUE(waitFor([] { return ZuStatic::lokari()->getThreadManager() != nullptr; }));
    // Set before the test builds the tabs, so the screens are created with this user type already
    // stored.
    ZuStatic::lokari()->getDocumentManager()->setPersistedDocumentConfigValueWithCodeValue("UserType", "1");
  }

  // The accessibility labels of the bar's right buttons, in order.
  static std::vector<std::string> buttons(const std::shared_ptr<UIViewController>& screen) {
    std::vector<std::string> labels;
    // Reads the item of the controller passed in; given the tab bar controller, it shows what
    // showBarOf put there, not what the tab's screen holds itself.
    for (const auto& item : screen->navigationItem()->rightBarButtonItems()) {
      labels.push_back(item->barView()->accessibilityLabel());
    }
    return labels;
  }
};

TEST_F(KemOstraRootTabBarControllerTest, EachTabTitlesTheBarAndBringsItsScreensButtons) {
  auto tabs = std::make_shared<KemOstraRootTabBarController>();
  show(tabs);
  std::vector<std::string> titles;
  for (const auto& item : tabs->tabBar()->items()) titles.push_back(item->title.value_or(""));
  // The expected titles are the localisation keys themselves.
  EXPECT_EQ(titles, (std::vector<std::string>{"OqvTabBarItemStatus", "OqvTabBarItemChats", "KEMWTabBarItemSettings"}));
  ASSERT_TRUE(std::dynamic_pointer_cast<ZuOstraStatusOverview>(tabs->selectedViewController()));
  EXPECT_EQ(tabs->navigationItem()->title(), "OqvTabBarItemStatus");
  EXPECT_EQ(buttons(tabs), (std::vector<std::string>{"OqvStatusTour", "OqvStatusFilter", "OqvStatusDeleteDenied"}))
      << "the status overview's tour, filter and removal, on the bar the tab bar's item fills";

  ASSERT_TRUE(ZuUIDriver::tapTab("OqvTabBarItemChats"));
  auto chats = std::dynamic_pointer_cast<ZuOstraChatOverview>(tabs->selectedViewController());
  ASSERT_TRUE(chats);
  EXPECT_EQ(tabs->navigationItem()->title(), "OqvTabBarItemChats");
  EXPECT_TRUE(buttons(tabs).empty()) << "the chats have no buttons of their own";
  // The chats' loading view covers the tabs until its answers are in.
  ASSERT_TRUE(waitFor([&] { return chats->answerCount() == 2; }));

  ASSERT_TRUE(ZuUIDriver::tapTab("OqvTabBarItemStatus"));
  // Coming back brings all three buttons again, after the chats had emptied the bar.
  EXPECT_EQ(buttons(tabs).size(), 3u);
}

}  // namespace
