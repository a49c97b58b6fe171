/*
 * Runs the manager against scripted social networks: each test sets the kit's answer, starts a
 * login, runs the loop until idle and compares the lines that record() collected. One test covers
 * the direct login, the other the kit's button with the stored completion.
 */
#include "app/ZuSocialMediaFacebookManager.h"

#include <gtest/gtest.h>

#include "platform/social/ZuSocialNetworks.h"
#include "platform/sociallogin/ZuFacebookLoginButton.h"
#include "platform/sociallogin/ZuFacebookLoginManager.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuSocialMediaFacebookManagerTest : public ::testing::Test {
 protected:
  // What the completion heard, "token cancelled granted declined error".
  ZuSocialMediaFacebookManager::OnFacebookLoginFinished record() {
    // The block writes to the fixture through this, so it must not be called after the test has
    // ended. Permissions are recorded by their number: token "NEW" with one granted and one
    // declined gives "NEW 1 1 -".
    return [this](const auto& token, bool cancelled, const auto& granted, const auto& declined, const auto& error) {
      heard_.push_back(token.value_or("-") + (cancelled ? " cancelled " : " ") + std::to_string(granted.size()) + " " +
                       std::to_string(declined.size()) + " " + (error ? error->localizedDescription() : "-"));
    };
  }

  ZuTaskEnvironment env_;
  std::shared_ptr<ZuSocialNetworks> social_ = ZuSocialNetworks::current();
  std::vector<std::string> heard_;
};

TEST_F(ZuSocialMediaFacebookManagerTest, ALoginLogsOutFirstAndPassesTheAnswerOnAsItComes) {
  auto manager = ZuSocialMediaFacebookManager::sharedManager();
  EXPECT_EQ(ZuSocialMediaFacebookManager::sharedManager(), manager);
  // Gives the first login a token to drop; without it the check for no token would pass even if
  // nothing logged out.
  social_->setCurrentFacebookAccessToken("OLD");
  ZuSocialNetworks::FacebookLogin failed;
  failed.error = NSError("Facebook", 1, "unreachable");
  ZuSocialNetworks::FacebookLogin cancelled;
  cancelled.cancelled = true;
  ZuSocialNetworks::FacebookLogin declined;
  declined.token = "NEW";
  declined.grantedPermissions = {"public_profile"};
  declined.declinedPermissions = {"email"};
  // The successful answer comes last, because the check after the loop expects its token to be the
  // current one.
  for (const auto& answer : {failed, cancelled, declined}) {
    social_->setFacebookLoginAnswer(answer);
    manager->loginWithReadPermissionsOnFacebookLoginFinished({"email", "public_profile"}, record());
    // Checked before the loop runs: the logout takes effect within the call, while the new token
    // arrives later.
    EXPECT_FALSE(ZuSocialMediaFacebookManager::getAccessToken()) << "logged out at once";
    env_.runUntilIdle();
  }
  EXPECT_EQ(heard_, (std::vector<std::string>{"- 0 0 unreachable", "- cancelled 0 0 -", "NEW 1 1 -"}));
  EXPECT_EQ(ZuSocialMediaFacebookManager::getAccessToken(), "NEW");
}

TEST_F(ZuSocialMediaFacebookManagerTest, TheLoginButtonAnswersOnceAndGoes) {
  ZuSocialNetworks::FacebookLogin login;
  login.token = "T";
  social_->setFacebookLoginAnswer(login);
  auto manager = ZuSocialMediaFacebookManager::sharedManager();
  auto screen = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
  auto button = ZuFacebookLoginButton::buttonWithFrame(CGRect{20, 200, 280, 44});
  screen->addSubview(button);
  button->setDelegate(manager);
  // Being the button's delegate does not tell the manager which button to take off the screen;
  // this does.
  manager->setLoginButton(button);
  manager->setOnFacebookLoginFinished(record());

  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  env_.runUntilIdle();
  EXPECT_EQ(heard_, std::vector<std::string>{"T 0 0 -"});
  EXPECT_FALSE(manager->onFacebookLoginFinished());
  EXPECT_FALSE(manager->loginButton());
  // The test's own pointer keeps the button alive after the manager has let go of it, so it can
  // still be asked.
  EXPECT_FALSE(button->superview());

  // A later answer finds no completion.
  manager->loginButtonDidCompleteWithResultError(*button, ZuFacebookLoginResult{}, std::nullopt);
  EXPECT_EQ(heard_.size(), 1u);
}

}  // namespace
