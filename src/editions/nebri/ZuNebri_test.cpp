// The Nebri edition's welcome and language settings against the demo
// organisation: the welcome's layout over the scene's go button, its
// Twitter button and document, and the language switches and their store.

#include <gtest/gtest.h>

#include "app/ZuSocialMediaButton.h"
#include "app/root/testing/ZuSignInTest.h"
#include "content/loading/ZuLokariLanguage.h"
#include "content/loading/ZuLokariManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "editions/nebri/ZuNebriSettings.h"
#include "editions/nebri/ZuNebriWelcome.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

const char* const kNebriRoot = "{00000000-0000-0000-0095-000000000001}";

// The scene of the edge case: a view 700 high with its go button, 44 high, at y 600.
class TallWelcome : public ZuNebriWelcome {
 public:
  void loadView() override {
    ZuNebriWelcome::loadView();
    view()->setFrame({0, 0, 375, 700});
    buttonGo()->setFrame({15, 600, 345, 44});
  }
};

class ZuNebriTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    bundle_.setObjectForInfoDictionaryKey("AvailableLanguages", ZuValue::Array{"NL", "EN", "DE"});
    ASSERT_TRUE(waitFor([this] { return library() != nullptr; }));
    library()->logonWithAccountUserPassword("nebri", "nebri-password");
    ASSERT_TRUE(waitFor([this] { return library()->state() == MapLibraryManager::kAccount; }));
    ASSERT_TRUE(waitFor([] { return ZuStatic::lokari()->getLokariManager() != nullptr; }));
  }

  // The stored flag of the language of that code.
  static bool storedActive(const std::string& code) {
    for (const auto& language : ZuStatic::lokari()->getLokariManager()->getLanguages()) {
      if (language->languageCode() == code) return language->languageActive();
    }
    ADD_FAILURE() << "no language " << code;
    return false;
  }
};

TEST_F(ZuNebriTest, TheTwitterButtonSitsAboveTheGoButtonAndOnlySaysItIsNoLongerSupported) {
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationRootFolderId = kNebriRoot;
  ZuVariables::setSelectedOrganisation(organisation);
  auto welcome = std::make_shared<TallWelcome>();
  welcome->loadViewIfNeeded();
  EXPECT_EQ(NSStringFromCGRect(welcome->buttonTwitter()->frame()), NSStringFromCGRect({15, 541, 345, 44}));
  EXPECT_EQ(welcome->documentViewer()->frame().height(), 597);
  // Both buttons lie above the viewer.
  const auto& subviews = welcome->view()->subviews();
  EXPECT_EQ(subviews.back(), welcome->buttonGo());
  EXPECT_EQ(subviews[subviews.size() - 2], welcome->buttonTwitter());

  // The document shows in the app's run (scripts/nebri-demo.txt), where the organisation loads.
  auto navigation = show(welcome);
  ASSERT_TRUE(ZuUIDriver::tap(welcome->buttonTwitter()));
  env_.runUntilIdle();
  EXPECT_EQ(alert(), " / Twitter login is no longer supported.");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.runUntilIdle();
  EXPECT_EQ(alert(), "none");
  EXPECT_EQ(navigation->viewControllers().size(), 1u) << "nothing else changes";
}

TEST_F(ZuNebriTest, ALanguageSwitchedOffAndOnStaysActiveAndRowsAreNotSelectable) {
  auto settings = std::make_shared<ZuNebriSettings>();
  auto navigation = show(settings);
  auto table = settings->tableView();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->numberOfRowsInSection(0), 3);
  EXPECT_EQ(settings->tableViewHeightForHeaderInSection(*table, 0), 48);
  EXPECT_EQ(settings->tableViewHeightForFooterInSection(*table, 0), 1);
  EXPECT_EQ(settings->tableViewHeightForRowAtIndexPath(*table, {0, 0}), 44);
  EXPECT_NE(ZuUIDriver::findViewWithText("Languages"), nullptr);

  auto german = std::dynamic_pointer_cast<UISwitch>(ZuUIDriver::findViewWithIdentifier("DE"));
  ASSERT_TRUE(german);
  const bool before = german->isOn();
  ASSERT_TRUE(ZuUIDriver::tap(german));
  EXPECT_EQ(storedActive("DE"), !before);
  // The list keeps the switch's position while the screen is open.
  table->reloadData();
  env_.runUntilIdle();
  german = std::dynamic_pointer_cast<UISwitch>(ZuUIDriver::findViewWithIdentifier("DE"));
  ASSERT_TRUE(german);
  EXPECT_EQ(german->isOn(), !before);
  // Off and on again leaves it active.
  if (before) {  // now off: on first
    ASSERT_TRUE(ZuUIDriver::tap(german));
  }
  ASSERT_TRUE(ZuUIDriver::tap(german));
  EXPECT_FALSE(storedActive("DE"));
  ASSERT_TRUE(ZuUIDriver::tap(german));
  EXPECT_TRUE(storedActive("DE"));

  ASSERT_TRUE(ZuUIDriver::selectRow(table, {0, 1}));
  env_.runUntilIdle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(alert(), "none");
}

}  // namespace
