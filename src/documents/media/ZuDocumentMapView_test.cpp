/*
 * Checks which camera, marker and circle a document's map view ends up with for given element
 * properties, record coordinates and place text. The views are made through the factory, and the
 * camera is compared as a short text. Geocoding replies come from a fake HTTP client, and the
 * posted request starts only when the task environment runs, so a test can look at a view both
 * before and after the answer.
 */
#include "documents/media/ZuDocumentMapView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "maps/map/ZuMap.h"
#include "platform/maps/ZuMapOverlays.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Makes one property per pair and keeps their order and duplicates, which the test of a repeated
// ZoomLevel depends on; a map keyed by code would lose them.
std::shared_ptr<ZuDocumentElement> mapElement(const Settings& settings) {
  std::vector<std::shared_ptr<ZuDocumentProperty>> properties;
  for (const auto& [code, value] : settings) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyValue = value}));
  }
  return std::make_shared<ZuDocumentElement>(29, 0, std::move(properties), std::nullopt,
                                             std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>{});
}

Bytes mapBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// "lat,lon@zoom" of the map, or "none".
std::string cameraOf(const ZuDocumentMapView& view) {
  if (!view.googleMap()) return "none";
  const auto& camera = view.googleMap()->camera();
  char text[64];
  // The %g format drops trailing zeros, so a zoom of 17.0 reads "17", and its six significant
  // digits are enough for 52.3731.
  std::snprintf(text, sizeof text, "%g,%g@%g", camera.latitude, camera.longitude, camera.zoom);
  return text;
}

class ZuDocumentMapViewTest : public ::testing::Test {
 protected:
  // The element is a temporary that ends with this call. The view can outlive it because the
  // factory copies the settings and the text it needs.
  std::shared_ptr<ZuDocumentMapView> make(const Settings& settings, const std::string& location = "",
                                          double latitude = 0, double longitude = 0) {
    return ZuDocumentMapView::initWithFrameDocumentElementLocationDescriptionCustomLatitudeCustomLongitude(
        {0, 0, 320, 180}, *mapElement(settings), location, latitude, longitude);
  }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
};

// Takes three maps at one position: without an overlay, with a marker and with a circle.
TEST_F(ZuDocumentMapViewTest, AStillMapAtTheElementsPositionWithItsMarkerOrCircle) {
  auto plain = make({{"Latitude", "52.1"}, {"Longitude", "5.3"}});
  EXPECT_EQ(cameraOf(*plain), "52.1,5.3@17") << "zoom 17 without ZoomLevel";
  EXPECT_EQ(plain->googleMap()->frame(), (CGRect{0, 0, 320, 180}));
  EXPECT_EQ(plain->googleMap()->gestures(), (ZuMapView::Gestures{false, false, false, false}));
  EXPECT_FALSE(plain->googleMap()->isMyLocationEnabled());
  EXPECT_TRUE(plain->googleMap()->markers().empty());
  EXPECT_TRUE(plain->googleMap()->circles().empty());
  // Holds a copy of the camera from before the drag, so the comparison below would notice a move.
  const auto camera = plain->googleMap()->camera();
  plain->googleMap()->dragCameraTo({50, 4});
  EXPECT_EQ(plain->googleMap()->camera(), camera) << "a person cannot move it";

  // The icon is registered before the marked map is built. Its 16 bytes are 2 by 2 pixels of 4
  // bytes each.
  UIAssetCatalog::mainCatalog()->setImageNamed("Marker_CurrentLocation", UIImage(2, 2, Bytes(16, 0xff)));
  // ZoomLevel comes twice, 12 and then 14, and the camera must end at 14.
  auto marked = make({{"Latitude", "52.1"}, {"Longitude", "5.3"}, {"ZoomLevel", "12"}, {"MarkerType", "1"},
                      {"ZoomLevel", "14"}});
  EXPECT_EQ(cameraOf(*marked), "52.1,5.3@14") << "the later setting wins";
  ASSERT_EQ(marked->googleMap()->markers().size(), 1u);
  EXPECT_EQ(marked->googleMap()->markers()[0]->iconName, "Marker_CurrentLocation");

  auto circled = make({{"Latitude", "52.1"}, {"Longitude", "5.3"}, {"MarkerType", "2"}, {"MarkerRadius", "250"},
                       {"MarkerColor", "16711680"}});
  ASSERT_EQ(circled->googleMap()->circles().size(), 1u);
  const auto& circle = *circled->googleMap()->circles()[0];
  EXPECT_EQ(circle.radius, 250);
  // The decimal text 16711680 equals 0xff0000. The view hands over one colour; the outline is
  // expected in full and the fill at 0.15 opacity.
  EXPECT_EQ(*circle.strokeColor, *UIColor::colorFromDecimal(0xff0000));
  EXPECT_EQ(*circle.fillColor, *UIColor::colorFromDecimal(0xff0000)->colorWithAlphaComponent(0.15));
}

TEST_F(ZuDocumentMapViewTest, ARecordsPositionCountsOnlyWhenBothPartsAreGiven) {
  const Settings element{{"Latitude", "52.1"}, {"Longitude", "5.3"}};
  // The element has a full position of its own, so a record with one part at 0 must fall back to
  // 52.1, 5.3 as a whole, not to a mix such as 52.1, 4.4.
  const struct {
    const char* name;
    double latitude;
    double longitude;
    const char* camera;
  } cases[] = {
      {"both", 51.5, 4.4, "51.5,4.4@17"},
      {"no latitude", 0, 4.4, "52.1,5.3@17"},
      {"no longitude", 51.5, 0, "52.1,5.3@17"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cameraOf(*make(element, "", c.latitude, c.longitude)), c.camera);
  }
}

TEST_F(ZuDocumentMapViewTest, WithoutAPositionItGeocodesThePlaceOrCollapses) {
  // The geocoder needs this address to send its request; the last test leaves it out to get a
  // refusal.
  bundle_.setObjectForInfoDictionaryKey("MapServiceWebAddress", "https://maps.test");
  ZuFakeHttpClient http;
  http.enqueueReply(ZuFakeHttpClient::Reply::withStatus(
      200, mapBytes("<GeocodeResponse><status>OK</status><result><formatted_address>Dam</formatted_address>"
                    "<geometry><location><lat>52.3731</lat><lng>4.8922</lng></location></geometry></result>"
                    "</GeocodeResponse>")));
  // The longitude alone does not count, so the text is used although the element names 5.3.
  auto found = make({{"Latitude", "0"}, {"Longitude", "5.3"}, {"ZoomLevel", "15"}}, "Dam 1, Amsterdam");
  EXPECT_EQ(cameraOf(*found), "none") << "latitude 0 is no position; the place is asked on the next turn";
  // Making the view must not send anything yet; the request leaves once the main loop runs.
  EXPECT_TRUE(http.requests().empty());
  env_.runUntilIdle();
  ASSERT_EQ(http.requests().size(), 1u);
  // The query is form-encoded: spaces become + and the comma becomes %2C.
  EXPECT_NE(http.requests()[0].URL().find("address=Dam+1%2C+Amsterdam"), std::string::npos);
  // The position comes from the reply, while the zoom of 15 is still the element's.
  EXPECT_EQ(cameraOf(*found), "52.3731,4.8922@15");

  // A reply with status 200 but no results counts as a failure too, so the camera goes to 0, 0 at
  // zoom 1 instead of the default 17.
  http.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, mapBytes("<r><status>ZERO_RESULTS</status></r>")));
  auto failed = make({{"MarkerType", "1"}}, "Nowhere");
  env_.runUntilIdle();
  EXPECT_EQ(cameraOf(*failed), "0,0@1") << "a failure shows the whole world";
  EXPECT_EQ(failed->googleMap()->markers().size(), 1u) << "with the element's marker";

  // The missing longitude stays 0 and there is no place text, which leaves only the collapsed view
  // without a map.
  auto collapsed = make({{"Latitude", "52.1"}});
  EXPECT_EQ(collapsed->frame(), CGRectZero);
  EXPECT_EQ(cameraOf(*collapsed), "none");
}

// Covers the refusal that is thrown while the request is being made: it must be caught inside the
// posted task and end in the same world map as a failed answer.
TEST_F(ZuDocumentMapViewTest, AGeocoderThatCannotAskFailsLikeOneThatFound) {
  // No map service address: the geocoder refuses the request.
  auto map = make({}, "Dam 1, Amsterdam");
  env_.runUntilIdle();
  EXPECT_EQ(cameraOf(*map), "0,0@1");
}

}  // namespace
