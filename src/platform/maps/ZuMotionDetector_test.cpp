// The motion detector and the maps launcher stand-ins: what reaches the
// screen's handler, and where a route opens.
#include "platform/maps/ZuMotionDetector.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/maps/ZuMapsLauncher.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Walks one detector through three states: stopped, detecting with the first handler, and
// detecting with the second.
TEST(ZuMotionDetectorTest, OnlyChangesWhileDetectingReachTheOneHandler) {
  // The environment must exist first, because sharedInstance() finds the detector in the current
  // one.
  ZuTaskEnvironment env;
  auto detector = ZuMotionDetector::sharedInstance();
  std::vector<ZuMotionType> first, second;
  detector->motionTypeChangedBlock = [&](ZuMotionType type) { first.push_back(type); };
  // Dropped without being stored, so motionType() stays NotMoving.
  detector->senseMotionType(ZuMotionType::Walking);
  EXPECT_TRUE(first.empty()) << "not detecting yet";
  detector->startDetection();
  detector->senseMotionType(ZuMotionType::Running);
  // Equal to the type just stored, so the first handler is not called again and its list keeps one
  // entry.
  detector->senseMotionType(ZuMotionType::Running);
  detector->motionTypeChangedBlock = [&](ZuMotionType type) { second.push_back(type); };
  // Still counts as a change, because the stored type is Running by now.
  detector->senseMotionType(ZuMotionType::NotMoving);
  EXPECT_EQ(first, std::vector<ZuMotionType>{ZuMotionType::Running}) << "a change, once";
  EXPECT_EQ(second, std::vector<ZuMotionType>{ZuMotionType::NotMoving}) << "the newest handler replaces the first";
}

TEST(ZuMapsLauncherTest, RoutesOpenInTheMapsAppElseTheFirstBrowser) {
  ZuTaskEnvironment env;
  auto launcher = ZuMapsLauncher::current();
  ZuDirectionsRequest request{
      {52.37, 4.89}, {52.09, 5.11}, ZuTravelMode::Walking, "demo://", {"first browser", "system browser"}};
  EXPECT_TRUE(launcher->openDirectionsRequest(request));
  // The same request now takes the browser path; the entry already recorded for the maps app
  // stays.
  launcher->setMapsAppInstalled(false);
  EXPECT_TRUE(launcher->openDirectionsRequest(request));
  request.fallbackBrowsers.clear();
  EXPECT_FALSE(launcher->openDirectionsRequest(request));
  // Three requests but two entries: the one with neither app nor browser left no record.
  ASSERT_EQ(launcher->opened().size(), 2u);
  EXPECT_EQ(launcher->opened()[0].openedIn, "maps app");
  EXPECT_EQ(launcher->opened()[1].openedIn, "first browser");
  EXPECT_EQ(launcher->opened()[1].request.destination, (CLLocationCoordinate2D{52.09, 5.11}));
}

}  // namespace
