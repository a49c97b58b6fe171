#include "navigation/ZuSettings.h"

#include <gtest/gtest.h>

#include "app/ZuUser.h"
#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "ui/ZuTableView.h"
#include "ui/testing/ZuFakeAppServices.h"

namespace {

// The texts of the labels in the view, in order, separated by spaces.
std::string settingsLabelTexts(const UIView& view) {
  std::string out;
  for (const auto& subview : view.subviews()) {
    const auto* label = dynamic_cast<const UILabel*>(subview.get());
    std::string text = label ? label->text() : settingsLabelTexts(*subview);
    if (text.empty() || subview->isHidden()) continue;
    out += (out.empty() ? "" : " ") + text;
  }
  return out;
}

// The storyboard's settings screen over a signed-on library, its password
// change a scene of its own.
class ZuSettingsTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    auto main = UIStoryboard::storyboardWithName("Main");
    main->addSceneWithIdentifier("ZuSettings", [] { return std::make_shared<ZuSettings>(); });
    main->addSceneWithIdentifier("ZuChangePassword", [] {
      auto scene = std::make_shared<Scene>();
      scene->setTitle("change password");
      return scene;
    });
    main->addSegue("ZuSettings", "toChangePassword", "ZuChangePassword", UIStoryboardSegueKind::Show);
    ASSERT_TRUE(logOnAnonymously());
  }

  std::shared_ptr<ZuSettings> showSettings() {
    auto settings = std::static_pointer_cast<ZuSettings>(
        UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("ZuSettings"));
    navigation_ = show(settings);
    return settings;
  }

  // The rows as "name | detail", one a line.
  static std::string settingsRowTexts(ZuSettings& settings) {
    auto table = settings.settingsTable()->tableView();
    table->layoutIfNeeded();
    std::string out;
    for (std::int64_t row = 0; row < table->numberOfRowsInSection(0); ++row) {
      auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(row, 0));
      out += cell ? settingsLabelTexts(*cell) : "none";
      out += "\n";
    }
    return out;
  }

  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuSettingsTest, TheAccountRowsFollowTheSignInAndThePasswordRowChangesIt) {
  struct Case {
    std::int32_t loginType;
    std::optional<std::string> email;
    std::string rows;
  };
  for (const auto& c : {Case{0, "demo@example.org", "SettingsLoginName demo@example.org\nSettingsChangePassword\n"},
                        Case{0, "", "SettingsLoginName demo\nSettingsChangePassword\n"},
                        Case{1, std::nullopt, "SettingsLoginName demo\n"}}) {
    SCOPED_TRACE(c.loginType);
    library()->setLoginType(c.loginType);
    ZuUser::setUserCode("demo");
    ZuUser::setUserEmail(c.email);
    auto settings = showSettings();
    EXPECT_EQ(settingsRowTexts(*settings), c.rows);
  }
  library()->setLoginType(0);
  auto settings = showSettings();
  ASSERT_TRUE(ZuUIDriver::selectRow(settings->settingsTable()->tableView(), NSIndexPath::indexPathForRowInSection(1, 0)));
  env_.runUntilIdle();
  EXPECT_EQ(navigation_->topViewController()->title().value_or(""), "change password");
}

TEST_F(ZuSettingsTest, TheLogoffButtonSitsAtTheFootAndAsksFirst) {
  bool loggedOff = false;
  ZuFakeAppServices::install()->onLogoff = [&loggedOff] { loggedOff = true; };
  auto settings = showSettings();
  const CGRect screen = settings->view()->bounds();
  EXPECT_EQ(settings->buttonLogoff()->frame().maxY(), screen.height() - 8);
  EXPECT_LE(settings->settingsTable()->tableView()->frame().maxY(), settings->buttonLogoff()->frame().minY());
  EXPECT_EQ(ZuLayoutCheck::problems(*settings->view()), "");
  ASSERT_TRUE(ZuUIDriver::tap(settings->buttonLogoff()));
  EXPECT_EQ(alert(), " / LogoffConfirmationDescription");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("No"));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_FALSE(loggedOff) << "No changes nothing";
  ASSERT_TRUE(ZuUIDriver::tap(settings->buttonLogoff()));
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Yes"));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_TRUE(loggedOff) << "Yes runs the app's one log-off";
  ZuAppServices::install(nullptr);
}

TEST_F(ZuSettingsTest, AScreenThatHidesTheMenuButtonDropsIt) {
  auto settings = std::make_shared<ZuSettings>();
  settings->navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>("Menu", UIBarButtonItemStyle::Plain));
  settings->setHideMenuButton(true);
  show(settings);
  EXPECT_FALSE(settings->navigationItem()->leftBarButtonItem());
}

}  // namespace
