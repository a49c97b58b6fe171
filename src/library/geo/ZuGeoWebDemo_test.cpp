// The web geocoder and directions against the development server, which
// answers the map service's web addresses from the demo's fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/ZuDemoOrganisation.h"
#include "library/geo/ZuGeoCoder.h"
#include "library/geo/ZuGeoDirections.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

// Starts the demo server afresh for each test and points the map service's address at it.
class ZuGeoWebDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a server.
    ASSERT_NE(demo_.start(), 0);
    // The address is known only once the server has started, and it is set before a test makes its
    // geocoder or directions.
    bundle_.setObjectForInfoDictionaryKey("MapServiceWebAddress", "http://" + demo_.server().address());
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestBundle bundle_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
};

// Writes down each callback as a line of text, so that a test can check both what was heard and in
// which order.
class RoutePlanner : public ZuGeoDirectionsCompletionHandler {
 public:
  void onErrorWithException(const std::string& transactionId, const ZuException& e) override {
    heard.push_back(transactionId + ": " + e.name());
  }
  void onDirectionsUpdate(const ZuGeoRoute& route) override {
    heard.push_back("route of " + std::to_string(route.legs().size()) + " legs");
  }
  void onDirectionsCompletedWithJsonString(const std::string& json) override { heard.push_back("json " + json); }
  void onDirectionsCompleted() override { heard.push_back("completed"); }
  bool respondsToOnDirectionsUpdate() const override { return true; }
  bool respondsToOnDirectionsCompleted() const override { return true; }

  std::vector<std::string> heard;
};

TEST_F(ZuGeoWebDemoTest, TheDevelopmentServerAnswersTheWebGeocoderFromItsFixture) {
  auto coder = std::make_shared<ZuGeoCoder>();
  std::optional<std::vector<ZuGeoLocation>> found;
  coder->geocodeAddressOnGeocodeAddress("Dam 1 Amsterdam", [&](const auto& locations, const auto& failure) {
    // A failure becomes a single location named after the exception, so the wait below still ends
    // and the size check then fails.
    found = locations ? *locations : std::vector<ZuGeoLocation>{ZuGeoLocation(failure->name(), std::nullopt)};
  });
  ASSERT_TRUE(env_.runUntil([&] { return found.has_value(); }));
  ASSERT_EQ(found->size(), 2u);
  EXPECT_EQ((*found)[0], ZuGeoLocation("Dam 1, 1012 JS Amsterdam, Nederland",
                                       {"Dam", "1", "1012 JS", "Amsterdam", "NL"}, ZuGeoCoordinate(52.3731, 4.8922)));
  // The address must reach the server as it was typed, with its spaces restored after travelling
  // in the web address.
  EXPECT_EQ(demo_.lastReceived("/maps/api/geocode/xml")->attribute("address")->value(), "Dam 1 Amsterdam");
}

TEST_F(ZuGeoWebDemoTest, TheDevelopmentServerAnswersDirectionsFromItsFixtures) {
  auto directions = std::make_shared<ZuGeoDirections>();
  auto planner = std::make_shared<RoutePlanner>();
  directions->registerCompletionHandler(planner);
  // The same planner hears the XML run first and then the JSON run, so its lines add up over both.
  for (bool json : {false, true}) {
    directions
        ->directionsFromCoordinateToCoordinateWaypointsOptimizeWaypointsTravelModeArrivalTimeDepartureTimeAlternativesUseJSON(
            ZuGeoCoordinate(52.3731, 4.8922), ZuGeoCoordinate(52.0894, 5.1101), {ZuGeoCoordinate(52.2, 5.0)}, false, 0,
            std::nullopt, std::nullopt, false, json);
    // The first request has to finish before the next one starts, or the order of the lines would
    // not be certain.
    ASSERT_TRUE(env_.runUntil([&] { return !directions->isActive(); }));
  }
  // The XML run gives a route and a completion; the JSON run gives only its text, with no separate
  // "completed".
  ASSERT_EQ(planner->heard.size(), 3u);
  EXPECT_EQ(planner->heard[0], "route of 1 legs");
  EXPECT_EQ(planner->heard[1], "completed");
  EXPECT_EQ(planner->heard[2].substr(0, 6), "json {");
  // One request in all to the XML address shows that the JSON run did not use it.
  EXPECT_EQ(demo_.receivedCount("/maps/api/directions/xml"), 1u);
}

}  // namespace
