// The app's map: marker kinds and their images, circles and lines with the
// house values, and the camera fitted to locations by the zero-bound rule.
#include "maps/map/ZuMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/MapCoordinate.h"
#include "library/MapLocation.h"
#include "platform/maps/ZuMapOverlays.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Gives the tests a map of 320 by 480 at zoom 15 with the user's location shown, and an asset
// catalog holding two of the three marker images.
class ZuMapTest : public ::testing::Test {
 protected:
  ZuMapTest() {
    for (const char* name : {"Marker_CurrentLocation", "Marker_Destination"}) {
      // The 16 bytes are four for each of the 2 by 2 pixels. The content does not matter, as the
      // map code asks only whether the image exists.
      UIAssetCatalog::mainCatalog()->setImageNamed(name, UIImage(2, 2, Bytes(16, 0xff)));
    }
  }

  // Sets the coordinate alone, the one field of a location that the fitting code reads.
  static std::shared_ptr<MapLocation> at(double latitude, double longitude) {
    return std::make_shared<MapLocation>(
        MapLocation::Fields{.coordinate = std::make_shared<MapCoordinate>(latitude, longitude)});
  }

  ZuTaskEnvironment env_;
  std::shared_ptr<ZuMap> map_ = std::make_shared<ZuMap>(CGRect(0, 0, 320, 480), MapCoordinate(52.1, 5.3), 15, true);
};

TEST_F(ZuMapTest, StartsCentredAtTheZoomLevelAndMovesKeepingTheZoom) {
  EXPECT_EQ(map_->camera(), (ZuMapCameraPosition{52.1, 5.3, 15}));
  EXPECT_TRUE(map_->isMyLocationEnabled());
  // A second map covers the other value of the flag, which shows that the constructor passes it on
  // and does not simply turn it on.
  EXPECT_FALSE(ZuMap(CGRect(0, 0, 10, 10), MapCoordinate(0, 0), 3, false).isMyLocationEnabled());
  map_->animateToLocationWithCoordinates(MapCoordinate(51.9, 4.4));
  EXPECT_EQ(map_->camera(), (ZuMapCameraPosition{51.9, 4.4, 15}));
  // The camera alone could not tell an animated move from a jump, so the animation is counted as
  // well.
  EXPECT_EQ(map_->animationCount(), 1);
}

TEST_F(ZuMapTest, MarkerKindsShowTheirBundleImageOrTheDefault) {
  // An absent image means that the marker's icon name stays unset. The kinds 3 and -1 lie just
  // outside the known range on either side.
  struct Case {
    std::int32_t type;
    std::optional<std::string> image;
  };
  // The parking image is not in this bundle: its marker falls back too.
  const Case cases[] = {{0, "Marker_CurrentLocation"}, {1, "Marker_Destination"}, {2, std::nullopt},
                        {3, std::nullopt}, {-1, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The cases share one map. Without clearing, the second case would find two markers, and index
    // 0 would still be the first one's.
    map_->clear();
    map_->addMarkerToMapWithTypeCoordinatesTitleSnippet(c.type, MapCoordinate(52.2, 5.4), "Dam", "Square");
    ASSERT_EQ(map_->markers().size(), 1u);
    const ZuMapMarker& marker = *map_->markers()[0];
    EXPECT_EQ(marker.iconName, c.image);
    EXPECT_EQ(marker.title, "Dam");
    EXPECT_EQ(marker.snippet, "Square");
    EXPECT_EQ(marker.position.latitude, 52.2);
    EXPECT_EQ(marker.position.longitude, 5.4);
  }
  // The name exists for kind 2 although the catalog lacks the image, so its fallback above came
  // from the bundle check and not from an unknown kind.
  EXPECT_STREQ(ZuMap::markerImageNameOfType(2), "Marker_ParkingLocation");
}

TEST_F(ZuMapTest, CirclesAreTranslucentAndLinesGeodesic) {
  map_->addCircleToMapWithCoordinatesRadiusFillColor(MapCoordinate(52.2, 5.4), 250.5,
                                                     UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 1));
  ASSERT_EQ(map_->circles().size(), 1u);
  const ZuMapCircle& circle = *map_->circles()[0];
  EXPECT_EQ(circle.radius, 250.5);
  // The fill has alpha 0.15 while the outline keeps the alpha of 1 it was given, so the caller's
  // colour object must not be changed when the fill is made.
  EXPECT_EQ(*circle.fillColor, *UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 0.15));
  EXPECT_EQ(*circle.strokeColor, *UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 1));

  const std::vector<CLLocationCoordinate2D> path{{52.1, 5.3}, {52.2, 5.4}};
  // The same path is added twice, first with the defaults and then with its own colour and width;
  // the checks below rely on the view keeping that order.
  map_->addPolylineToMapWithPath(path);
  map_->addPolylineToMapWithPathStrokeColorStrokeWidth(path, UIColor::colorWithRedGreenBlueAlpha(0, 1, 0, 1), 3);
  ASSERT_EQ(map_->polylines().size(), 2u);
  const ZuMapPolyline& plain = *map_->polylines()[0];
  EXPECT_EQ(*plain.strokeColor, *UIColor::colorWithRedGreenBlueAlpha(1.0 / 255, 116.0 / 255, 223.0 / 255, 1));
  EXPECT_EQ(plain.strokeWidth, 5);
  EXPECT_EQ(plain.path.size(), 2u);
  const ZuMapPolyline& green = *map_->polylines()[1];
  EXPECT_EQ(*green.strokeColor, *UIColor::colorWithRedGreenBlueAlpha(0, 1, 0, 1));
  EXPECT_EQ(green.strokeWidth, 3);
  EXPECT_TRUE(plain.geodesic && green.geodesic);
}

TEST_F(ZuMapTest, FittingLocationsTakesNoExactZeroForABound) {
  // The box the camera shows is the one the map view fits with 90 points.
  auto fitted = [](CLLocationCoordinate2D southWest, CLLocationCoordinate2D northEast) {
    ZuMapView reference(CGRect(0, 0, 320, 480), {});
    reference.moveCameraToFitBoundsWithPadding(southWest, northEast, 90);
    return reference.camera();
  };
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<MapLocation>> locations;
    CLLocationCoordinate2D southWest, northEast;
  };
  // In the equator case the first latitude, 0, leaves both latitude bounds unset, while its
  // longitude sets both to 5.0. Then (52.0, 4.0) sets the latitudes to 52.0 and the smallest
  // longitude to 4.0, and (52.5, 4.5) raises the largest latitude to 52.5. The box runs from
  // (52.0, 4.0) to (52.5, 5.0).
  const Case cases[] = {
      {"two places", {at(52.0, 5.0), at(52.4, 4.8)}, {52.0, 4.8}, {52.4, 5.0}},
      {"the first on the equator", {at(0, 5.0), at(52.0, 4.0), at(52.5, 4.5)}, {52.0, 4.0}, {52.5, 5.0}},
      {"south and west", {at(-33.9, -18.4), at(-34.1, -18.6)}, {-34.1, -18.6}, {-33.9, -18.4}},
      {"without a coordinate", {at(52.0, 5.0), std::make_shared<MapLocation>(MapLocation::Fields{})}, {52, 5}, {52, 5}},
      {"none", {}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing is reset between cases, as a fit replaces the camera left by the one before.
    map_->setBoundingAreaWithLocations(c.locations);
    EXPECT_EQ(map_->camera(), fitted(c.southWest, c.northEast));
  }
  // Checked once after the loop, so it covers the fits of all cases together.
  EXPECT_EQ(map_->animationCount(), 0) << "fitting moves without an animation";
}

}  // namespace
