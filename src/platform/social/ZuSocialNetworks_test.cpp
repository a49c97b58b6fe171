/*
 * Drives ZuSocialNetworks through one environment: a reply is set, a request is made, the main
 * loop runs, and the text the callback left in `heard` is compared. Requests are answered after
 * the call returns, so nothing is heard until the loop has run. What was asked for can be read
 * back afterwards, while pictures are read directly, with no loop run in between.
 */
#include "platform/social/ZuSocialNetworks.h"

#include <gtest/gtest.h>

#include "testing/ZuTaskEnvironment.h"

namespace {

TEST(ZuSocialNetworksTest, AnswersComeOnTheMainLoopAsSetAndEachTestStartsWithoutAccounts) {
  ZuTaskEnvironment env;
  auto social = ZuSocialNetworks::current();
  EXPECT_FALSE(social->facebookAccount());
  EXPECT_FALSE(social->hasValidLinkedInSession());
  social->setFacebookAccounts({"first", "second"});
  EXPECT_EQ(social->facebookAccount(), "second") << "the last account listed";

  std::string heard;
  social->requestFacebookProfileForAccount("second", [&](const auto& json, const auto& error) {
    heard = json ? *json : "error " + error->localizedDescription();
  });
  EXPECT_EQ(heard, "") << "never at once";
  env.runUntilIdle();
  EXPECT_EQ(heard, "error no profile was set");
  // Asking by account leaves the recorded token empty; the later request by token fills it.
  EXPECT_EQ(social->requestedFacebookProfileToken(), std::nullopt);
  social->setFacebookProfile(R"({"id":"fb-1"})", std::nullopt);
  social->requestFacebookProfileForAccessToken("token-1", [&](const auto& json, const auto&) { heard = json.value_or(""); });
  env.runUntilIdle();
  EXPECT_EQ(heard, R"({"id":"fb-1"})") << "the same profile by token";
  EXPECT_EQ(social->requestedFacebookProfileToken(), "token-1");

  social->setLinkedInReply(std::nullopt, R"({"status":401})", NSError("LinkedIn", 401, "unauthorised"));
  // With no body the callback dereferences both the error body and the error, so a failing reply
  // has to carry the two.
  social->getLinkedInPath("/v1/people/~", [&](const auto& body, const auto& errorBody, const auto& error) {
    heard = body ? *body : *errorBody + " " + error->localizedDescription();
  });
  env.runUntilIdle();
  EXPECT_EQ(heard, R"({"status":401} unauthorised)");
  EXPECT_EQ(social->requestedLinkedInPath(), "/v1/people/~");

  social->setPicture("https://pictures.example/1.jpg", {1, 2, 3});
  EXPECT_EQ(social->dataWithContentsOfURL("https://pictures.example/1.jpg"), (Bytes{1, 2, 3}));
  EXPECT_FALSE(social->dataWithContentsOfURL("https://pictures.example/2.jpg"));
}

}  // namespace
