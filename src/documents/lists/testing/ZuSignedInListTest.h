#pragma once
// ZuSignedInListTest: the fixture of the list screens' tests: the assembled
// app signed in anonymously against the demo organisation, its stores made,
// and a picture of the screen checked against the layout rules.

#include <string>

#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/ZuLayoutCheck.h"

class ZuSignedInListTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
  }

  // The test bundle has no artwork; the demo's shows in zu-app.
  void picture(const std::string& name) {
    ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/" + name + ".png"));
    const UIView& window = *UIApplication::sharedApplication()->keyWindow();
    std::string problems = ZuLayoutCheck::problems(window);
    const std::string artwork = ZuLayoutCheck::missingArtwork(window);
    if (const auto at = problems.find(artwork); !artwork.empty() && at != std::string::npos) {
      problems.erase(at, artwork.size());
    }
    EXPECT_EQ(problems, "");
  }
};
