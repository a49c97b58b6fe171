/*
 * Takes a button of each kind through signed out, signed in, an unknown state and the reminder,
 * comparing title and check as one string. The steps build on each other: the unknown state is
 * judged against what the signed-in step left behind.
 */
#include "app/ZuSocialMediaButton.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIColor.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// "<title> check" or "<title> no check".
std::string shown(const ZuSocialMediaButton& button) {
  return button.titleForState(UIControlStateNormal).value_or("-") +
         (button.signedInCheck()->isHidden() ? " no check" : " check");
}

TEST(ZuSocialMediaButtonTest, TheTypeChoosesColourAndTextsAndTheStateTheTitleAndCheck) {
  ZuTaskEnvironment env;
  // The second row uses type 2, which has no constant, to show that a type other than 0 gets the
  // Twitter look.
  const struct {
    std::int32_t type;
    CGFloat blue;
    const char* signedOut;
    const char* signedIn;
    const char* reminder;
  } rows[] = {
      {ZuSocialMediaButton::kFacebook, 152, "SocialMediaFacebookSignedOut", "SocialMediaFacebookSignedIn",
       "SocialMediaFacebookDontForget"},
      {2, 238, "SocialMediaTwitterSignedOut", "SocialMediaTwitterSignedIn", "SocialMediaTwitterDontForget"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    ZuSocialMediaButton button(CGRect{0, 0, 280, 44}, row.type);
    EXPECT_TRUE(button.backgroundColor()->isEqual(
        *UIColor::colorWithRedGreenBlueAlpha((row.type == 0 ? 59 : 85) / 255.0, (row.type == 0 ? 89 : 172) / 255.0,
                                             row.blue / 255.0, 1)));
    EXPECT_EQ(button.signedInCheck()->frame().origin.x, 238);
    // No setState call has been made yet, so this is the state the constructor chose.
    EXPECT_EQ(shown(button), std::string(row.signedOut) + " no check");
    button.setState(ZuSocialMediaButton::kSignedIn);
    EXPECT_EQ(shown(button), std::string(row.signedIn) + " check");
    // 3 is the first value past kReminder.
    button.setState(3);
    EXPECT_EQ(button.buttonState(), 3);
    EXPECT_EQ(shown(button), std::string(row.signedIn) + " check") << "an unknown state changes nothing";
    button.setState(ZuSocialMediaButton::kReminder);
    EXPECT_EQ(shown(button), std::string(row.reminder) + " no check");
  }
}

}  // namespace
