/*
 * Checks two launch decisions against tables of settings: which storyboard identifier the sliding
 * menu starts with, and which orientations the navigation controller allows for a stored start-up
 * orientation. Each row writes its settings, builds a fresh object and compares the answer, so no
 * view is loaded.
 */
#include "navigation/ZuSlidingMenu.h"

#include <gtest/gtest.h>

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "navigation/ZuNavigationController.h"
#include "organisations/model/ZuOrganisation.h"
#include "settings/ZuVapraSettings.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuSlidingMenuTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
};

TEST_F(ZuSlidingMenuTest, TheFirstScreenIsTheOrganisationsUnlessTheBuildSaysOtherwise) {
  struct Case {
    const char* name;
    bool onboarding;
    bool onboarded;
    bool toured;
    bool projectFolder;
    bool selected;
    // Optional because a missing code and an empty one lead to different screens.
    std::optional<std::string> code;
    std::string first;
  };
  // Rows are set up so that a later rule would answer differently or the rule under test must fall
  // through. The first has an empty code, which alone would give "Top", yet the unfinished tour
  // keeps "Organisation". The third has the code "DEMO", which alone would give "Organisation",
  // yet the selected project wins.
  const Case cases[] = {
      {"onboarding, tour not finished", true, true, false, false, false, "", "Organisation"},
      {"onboarded, project without a selection", true, true, true, true, false, "DEMO", "Organisation"},
      {"project with a selection", false, false, false, true, true, "DEMO", "ZuOrganisationProject"},
      {"empty code", false, false, false, false, false, "", "Top"},
      {"no code at all", false, false, false, false, false, std::nullopt, "Organisation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bundle_.setObjectForInfoDictionaryKey("OnboardingEnabled", c.onboarding);
    bundle_.setObjectForInfoDictionaryKey("UseProjectFolder", c.projectFolder);
    // A plain ZuValue stands for no code, apart from the empty text.
    bundle_.setObjectForInfoDictionaryKey("OrganisationCode", c.code ? ZuValue(*c.code) : ZuValue());
    ZuStatic::setHasFinishedOnboarding(c.onboarded);
    ZuStatic::setHasFinishedTour(c.toured);
    // Null clears the selection left by the row before.
    ZuVariables::setSelectedOrganisation(c.selected ? std::make_shared<ZuOrganisation>() : nullptr);
    ZuSlidingMenu sliding;
    sliding.setTopViewControllerStoryboardId("Top");
    sliding.setOrganisationViewControllerStoryboardId("Organisation");
    EXPECT_EQ(sliding.firstTopViewControllerStoryboardId(), c.first);
  }
}

TEST_F(ZuSlidingMenuTest, TheNavigationControllerAllowsTheOrientationStoredAtLaunch) {
  // The stored values 3 and 4 map to landscape right and landscape left in that order, and 1
  // leaves all orientations open.
  const std::pair<std::int64_t, std::uint32_t> cases[] = {
      {3, UIInterfaceOrientationMaskLandscapeRight}, {4, UIInterfaceOrientationMaskLandscapeLeft},
      {5, UIInterfaceOrientationMaskPortrait}, {6, UIInterfaceOrientationMaskPortraitUpsideDown},
      {1, UIInterfaceOrientationMaskAll}};
  for (const auto& [orientation, mask] : cases) {
    SCOPED_TRACE(orientation);
    ZuVapraSettings::setStartUpDeviceOrientation(orientation);
    EXPECT_EQ(ZuNavigationController().supportedInterfaceOrientations(), mask);
  }
  EXPECT_EQ(UIInterfaceOrientationMaskLandscapeRight, 8u) << "landscape left allows mask 8 only";
}

}  // namespace
