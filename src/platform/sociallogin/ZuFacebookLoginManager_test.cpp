/*
 * Checks logins made directly through the manager and through taps on the button, with the answers
 * set beforehand in ZuSocialNetworks. Both tests flatten what a callback received into one line of
 * text with describe(), so a single comparison covers the token, the cancelled flag and both
 * permission sets. The loop has to run after a login, since the answer and the change of the
 * current token happen in a posted task.
 */
#include "platform/sociallogin/ZuFacebookLoginManager.h"

#include <gtest/gtest.h>

#include "platform/social/ZuSocialNetworks.h"
#include "platform/sociallogin/ZuFacebookLoginButton.h"
#include "platform/sociallogin/ZuFacebookLoginButtonDelegate.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// "token=<t> cancelled granted=a,b declined=c" or "error <description>".
std::string describe(const std::optional<ZuFacebookLoginResult>& result, const std::optional<NSError>& error) {
  if (!result) return "error " + (error ? error->localizedDescription() : std::string("none"));
  std::string text = "token=" + result->token.value_or("-");
  if (result->isCancelled) text += " cancelled";
  // The permissions are a sorted set, so the joined text doesn't depend on the order they were
  // given in.
  auto join = [](const ZuFacebookLoginResult::Permissions& permissions) {
    std::string joined;
    for (const auto& permission : permissions) joined += (joined.empty() ? "" : ",") + permission;
    return joined;
  };
  return text + " granted=" + join(result->grantedPermissions) + " declined=" + join(result->declinedPermissions);
}

// Grants public_profile whatever the arguments, and lets a cancelled login carry a token, which
// must then not come through.
ZuSocialNetworks::FacebookLogin answer(std::optional<std::string> token, bool cancelled,
                                       std::vector<std::string> declined = {}) {
  ZuSocialNetworks::FacebookLogin login;
  login.token = std::move(token);
  login.cancelled = cancelled;
  login.grantedPermissions = {"public_profile"};
  login.declinedPermissions = std::move(declined);
  return login;
}

TEST(ZuFacebookLoginManagerTest, ALoginAnswersOnTheMainLoopAndKeepsOnlyAGivenToken) {
  ZuTaskEnvironment env;
  auto social = ZuSocialNetworks::current();
  ZuSocialNetworks::FacebookLogin failed;
  failed.error = NSError("Facebook", 1, "unreachable");
  // The first row reads the answer before any was set, as the table is built ahead of the loop.
  const struct {
    const char* name;
    ZuSocialNetworks::FacebookLogin answer;
    const char* heard;
    std::optional<std::string> currentToken;
  } rows[] = {
      {"no answer set", social->facebookLoginAnswer(), "error no login answer was set", std::nullopt},
      {"token", answer("T1", false), "token=T1 granted=public_profile declined=", "T1"},
      {"declined e-mail", answer("T2", false, {"email"}), "token=T2 granted=public_profile declined=email", "T2"},
      {"cancelled", answer("T3", true), "token=- cancelled granted=public_profile declined=", std::nullopt},
      {"error", failed, "error unreachable", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    social->setFacebookLoginAnswer(row.answer);
    ZuFacebookLoginManager login;
    // Drops the token the row before left; without this the cancelled row would still find T2.
    login.logOut();
    std::string heard;
    login.logInWithReadPermissionsFromViewControllerHandler(
        {"email", "public_profile"}, nullptr,
        [&](const auto& result, const auto& error) { heard = describe(result, error); });
    EXPECT_EQ(heard, "") << "never at once";
    env.runUntilIdle();
    EXPECT_EQ(heard, row.heard);
    EXPECT_EQ(ZuFacebookLoginManager::currentAccessToken(), row.currentToken);
    EXPECT_EQ(social->requestedFacebookPermissions(), (std::vector<std::string>{"email", "public_profile"}));
  }
}

// Keeps both kinds of call in one list, so their order is checked too.
struct Delegate : ZuFacebookLoginButtonDelegate {
  void loginButtonDidCompleteWithResultError(ZuFacebookLoginButton&, const std::optional<ZuFacebookLoginResult>& result,
                                             const std::optional<NSError>& error) override {
    heard.push_back(describe(result, error));
  }
  void loginButtonDidLogOut(ZuFacebookLoginButton&) override { heard.push_back("logged out"); }
  std::vector<std::string> heard;
};

TEST(ZuFacebookLoginManagerTest, TheButtonLogsInAndThenOutAndTellsItsDelegate) {
  ZuTaskEnvironment env;
  ZuSocialNetworks::current()->setFacebookLoginAnswer(answer("T1", false));
  auto delegate = std::make_shared<Delegate>();
  auto button = ZuFacebookLoginButton::buttonWithFrame(CGRect{0, 0, 200, 44});
  button->setDelegate(delegate);
  button->setReadPermissions({"email"});
  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The token becomes current in the posted task, so the loop must run before the second tap can
  // count as a log-out.
  env.runUntilIdle();
  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  env.runUntilIdle();
  EXPECT_EQ(delegate->heard, (std::vector<std::string>{"token=T1 granted=public_profile declined=", "logged out"}));
  EXPECT_FALSE(ZuFacebookLoginManager::currentAccessToken());
  EXPECT_EQ(ZuSocialNetworks::current()->requestedFacebookPermissions(), std::vector<std::string>{"email"});

  // A button gone before the answer tells nobody.
  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The login task is already posted and still runs, but its weak pointer to the button no longer
  // locks, so the list stays at two.
  button.reset();
  env.runUntilIdle();
  EXPECT_EQ(delegate->heard.size(), 2u);
}

}  // namespace
