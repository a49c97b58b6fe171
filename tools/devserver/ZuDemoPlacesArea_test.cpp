// The demo organisation's places through the real client: the location
// messages of an area and of geofences, and the points of interest.
#include "devserver/internal/ZuDemoPlacesArea.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/requests/LocationMessageControlInterface.h"
#include "api/requests/LocationMessageControl_ObtainLocationMessagesForAreaMessage.h"
#include "api/requests/LocationMessageControl_ObtainLocationMessagesForGeofenceMessage.h"
#include "api/requests/PoiControlInterface.h"
#include "api/requests/PoiControl_QueryPoiTypesMessage.h"
#include "api/requests/PoiControl_QueryPoisForPositionMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "devserver/ZuDemoOrganisation.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// The tests below expect this geofence to answer LM-WELCOME for trigger type 1 and LM-GOODBYE for
// type 2.
const char* const kBeacon = "B9407F30-F5F8-466E-AFF9-25556B57FE6D.1.*";

// Each test sends real messages through `connection_` to its own running `demo_`, and the helpers
// turn the result into one string to compare.
class ZuDemoPlacesAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    // Comes after the start because the connection is given the address of the running server.
    connection_ = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Demo", "");
  }

  // Gives "ok" on success, otherwise the error as "Code: message", such as "MissingRequiredField:
  // GeofenceCode is required".
  std::string send(const std::shared_ptr<ZuMessage>& message) { return ZuTestOutcome::of(env_, message, "T"); }

  // The message codes of a reply, joined by blanks.
  template <typename Reply>
  static std::string codesOf(Reply& reply) {
    std::string codes;
    for (auto item : reply.LocationMessages()) codes += (codes.empty() ? "" : " ") + item.LocationMessageCode();
    return codes;
  }

  // Returns the codes found or, when the send fails, the error text. An empty string therefore
  // means a successful answer without messages, not a failure.
  std::string area(double minimumLatitude, double minimumLongitude, double maximumLatitude, double maximumLongitude) {
    auto message = connection_->LocationMessageControlInterface()->createObtainLocationMessagesForAreaMessage();
    message->setApplicationCode("Demo");
    message->setDeviceCode("device-1");
    // The setters on this object fill in the message's own area; nothing is assigned back before
    // sending.
    auto rectangle = message->Area();
    rectangle.setMinimumLatitude(minimumLatitude);
    rectangle.setMinimumLongitude(minimumLongitude);
    rectangle.setMaximumLatitude(maximumLatitude);
    rectangle.setMaximumLongitude(maximumLongitude);
    const std::string outcome = send(message);
    return outcome == "ok" ? codesOf(*message) : outcome;
  }

  // Members are destroyed in reverse order, so the connection goes before the demo server it talks
  // to, and the task environment goes last.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<QuorvelConnection> connection_;
};

TEST_F(ZuDemoPlacesAreaTest, AnAreaAnswersTheMessagesWhoseOrganisationLiesInside) {
  EXPECT_EQ(area(52.37, 4.89, 52.38, 4.90), "LM-WELCOME LM-GOODBYE LM-OPENING-HOURS");
  // Raising the minimum corner from 52.37, 4.89 to 52.3733, 4.8925 leaves LM-WELCOME and
  // LM-GOODBYE outside, while LM-OPENING-HOURS still lies within.
  EXPECT_EQ(area(52.3733, 4.8925, 52.38, 4.90), "LM-OPENING-HOURS");
  EXPECT_EQ(area(10, 10, 11, 11), "");
  // Built by hand because the `area` helper always fills in a rectangle, and this case needs a
  // message without one.
  auto missing = connection_->LocationMessageControlInterface()->createObtainLocationMessagesForAreaMessage();
  missing->setApplicationCode("Demo");
  missing->setDeviceCode("device-1");
  EXPECT_EQ(send(missing), "MissingRequiredField: Element 'Area' is mandatory");
}

TEST_F(ZuDemoPlacesAreaTest, GeofencesAnswerTheirMessagesOfTheTriggerTypeInGeofenceOrder) {
  struct Row {
    const char* name;
    // An empty optional leaves the trigger type unset, which is a case of its own: the beacon then
    // answers with both of its messages.
    std::vector<std::pair<std::string, std::optional<int>>> geofences;
    const char* expected;
  } rows[] = {
      {"entered", {{kBeacon, 1}}, "LM-WELCOME"},
      {"left", {{kBeacon, 2}}, "LM-GOODBYE"},
      {"without a type: every message", {{kBeacon, std::nullopt}}, "LM-WELCOME LM-GOODBYE"},
      {"in request order", {{"OFFICE", 1}, {kBeacon, 1}}, "LM-OPENING-HOURS LM-WELCOME"},
      {"unknown", {{"NOWHERE", 1}}, ""},
      {"none", {}, ""},
      {"no code", {{"", 1}}, "MissingRequiredField: GeofenceCode is required"},
  };
  // Each row sends a new message, so no geofence carries over from the row before. The row with
  // OFFICE ahead of the beacon shows that the reply follows the request's order.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto message = connection_->LocationMessageControlInterface()->createObtainLocationMessagesForGeofenceMessage();
    message->setApplicationCode("Demo");
    message->setDeviceCode("device-1");
    auto geofences = message->Geofences();
    for (const auto& [code, type] : row.geofences) {
      auto geofence = geofences.append();
      geofence.setGeofenceCode(code);
      if (type) geofence.setGeofenceTriggerType(*type);
    }
    const std::string outcome = send(message);
    EXPECT_EQ(outcome == "ok" ? codesOf(*message) : outcome, row.expected);
  }
}

TEST_F(ZuDemoPlacesAreaTest, PointsOfInterestWithinTheRadiusComeNearestFirst) {
  auto types = connection_->PoiControlInterface()->createQueryPoiTypesMessage();
  types->setApplicationCode("Demo");
  ASSERT_EQ(send(types), "ok");
  std::string typeCodes;
  for (auto type : types->PoiTypes()) typeCodes += type.PoiTypeCode() + " ";
  // The loop adds a blank after every code, hence the one at the end of the expected text.
  EXPECT_EQ(typeCodes, "Parking Cafe ");

  // Expected entries read id@distance. Around the queried position P2 lies at 105 and P1 at 114,
  // so radius 200 finds both, the Parking filter leaves P1, and radius 2000 adds P3 at 843. An
  // empty type code filters nothing out, and radius 50 ends before the nearest point.
  struct Row {
    const char* typeCode;
    double radius;
    const char* expected;
  } rows[] = {
      {"", 200, "P2@105 P1@114"},
      {"Parking", 200, "P1@114"},
      {"Parking", 2000, "P1@114 P3@843"},
      {"Cafe", 50, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.typeCode) + " " + std::to_string(row.radius));
    auto query = connection_->PoiControlInterface()->createQueryPoisForPositionMessage();
    query->setApplicationCode("Demo");
    query->setFilterPoiTypeCode(std::string(row.typeCode));
    query->setLocationBoundingRadius(row.radius);
    query->setLocationLatitude(52.3731);
    query->setLocationLongitude(4.8922);
    ASSERT_EQ(send(query), "ok");
    std::string found;
    for (auto poi : query->Pois()) {
      // Rounding to a whole number lets a computed distance be compared as exact text.
      found += (found.empty() ? "" : " ") + poi.PoiId() + "@" + std::to_string(std::lround(poi.PoiDistance()));
    }
    EXPECT_EQ(found, row.expected);
  }
}

TEST_F(ZuDemoPlacesAreaTest, TheControlSurfaceReplacesTheMessagesABeaconIsAnsweredWith) {
  httplib::Client control("http://" + demo_.server().address());
  // Set as a default so that both control posts below carry the header.
  control.set_default_headers({{ZuDevServer::kControlHeader, "1"}});
  // The new message's organisation lies at 52.3731, 4.8922, inside the rectangle asked for next.
  // Getting FED alone there shows that the posted list replaces the earlier messages instead of
  // adding to them.
  auto replaced = control.Post("/control/location-messages", R"(<Class Name="Places"><ClassList Name="LocationMessages">
      <Class Name="LocationMessages"><Attribute Name="LocationMessageCode">FED</Attribute>
        <Class Name="Organisation"><Attribute Name="OrganisationAddressLatitude">52.3731</Attribute>
          <Attribute Name="OrganisationAddressLongitude">4.8922</Attribute></Class></Class>
    </ClassList></Class>)", "text/plain");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->status, 200);
  EXPECT_EQ(area(52.37, 4.89, 52.38, 4.90), "FED");
  auto bad = control.Post("/control/location-messages", "not xml", "text/plain");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
}

}  // namespace
