// The map view stand-in: its projection, fitting a box with padding, its
// overlays and the calls a person's taps and drags make.
#include "platform/maps/ZuMapView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// A 320 by 480 map at zoom 15, so the camera's centre lies at (160, 240) in the view.
class ZuMapViewTest : public ::testing::Test {
 protected:
  // Declared before the map, so it is set up first and outlives it.
  ZuTaskEnvironment env_;
  std::shared_ptr<ZuMapView> map_ =
      std::make_shared<ZuMapView>(CGRect(0, 0, 320, 480), ZuMapCameraPosition{52.191053, 5.551035, 15});
};

TEST_F(ZuMapViewTest, CoordinatesLieWhereTheCameraShowsThem) {
  CGPoint centre = map_->pointForCoordinate({52.191053, 5.551035});
  EXPECT_NEAR(centre.x, 160, 1e-6);
  EXPECT_NEAR(centre.y, 240, 1e-6);
  // 256 points round the world at zoom 0, 2^15 times as many at 15.
  CGPoint east = map_->pointForCoordinate({52.191053, 5.552035});
  // Longitude is linear in this projection, so the distance is exact: about 23.3 points for 0.001
  // degree. Latitude is not, so the next check looks only at the direction.
  EXPECT_NEAR(east.x - 160, 256.0 * 32768 / 360 * 0.001, 1e-6);
  CGPoint north = map_->pointForCoordinate({52.192053, 5.551035});
  EXPECT_LT(north.y, 240) << "north is up";
  CLLocationCoordinate2D back = map_->coordinateForPoint({17, 401});
  CGPoint again = map_->pointForCoordinate(back);
  EXPECT_NEAR(again.x, 17, 1e-6);
  EXPECT_NEAR(again.y, 401, 1e-6);
  EXPECT_TRUE(map_->isVisible({52.191053, 5.551035}));
  // About 0.66 degrees further west, some 15,350 points left of the centre.
  EXPECT_FALSE(map_->isVisible({52.3731, 4.8922}));
}

TEST_F(ZuMapViewTest, FittingABoxShowsItWithinThePadding) {
  struct Case {
    const char* name;
    CLLocationCoordinate2D southWest, northEast;
    double longitude;
  };
  // The second box has its west edge at 170 and its east edge at -170, so its width comes out
  // negative until a whole world is added: -241.78 + 256 = 14.22 points at zoom 0.
  const Case cases[] = {
      {"the Netherlands", {50.7, 2.8}, {53.8, 7.5}, 5.15},
      {"across the date line", {-10, 170}, {10, -170}, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map_->moveCameraToFitBoundsWithPadding(c.southWest, c.northEast, 90);
    // The meridian may come back as 180 or -180, depending on rounding where the world wraps, so
    // the sign is dropped.
    EXPECT_NEAR(std::abs(map_->camera().longitude), c.longitude, 1e-6);
    CGPoint sw = map_->pointForCoordinate(c.southWest);
    CGPoint ne = map_->pointForCoordinate(c.northEast);
    // A padding of 90 leaves 140 by 300 points: x from 90 to 230 and y from 90 to 390.
    EXPECT_GE(sw.x, 90 - 1e-6);
    EXPECT_LE(ne.x, 230 + 1e-6);
    EXPECT_LE(sw.y, 390 + 1e-6);
    EXPECT_GE(ne.y, 90 - 1e-6);
    // The tighter side sets the zoom and must fill its room; the other may fall short. For the box
    // across the date line the width decides: 140 / 14.22 is about 9.84, a zoom near 3.3.
    EXPECT_TRUE(std::abs(ne.x - sw.x - 140) < 1e-6 || std::abs(sw.y - ne.y - 300) < 1e-6) << "as large as fits";
  }
  // A box without width or height skips both divisions, so the zoom keeps its starting value, the
  // maximum.
  map_->moveCameraToFitBoundsWithPadding({52, 5}, {52, 5}, 90);
  EXPECT_EQ(map_->camera().zoom, ZuMapView::kMaxZoom) << "a single point: as close as the map goes";
  EXPECT_EQ(map_->animationCount(), 0) << "fitting moves without an animation";
}

TEST_F(ZuMapViewTest, OverlaysStayUntilClearedAndMarkersStandOnTheirPoints) {
  auto dam = std::make_shared<ZuMapMarker>(CLLocationCoordinate2D{52.191053, 5.551035});
  dam->title = "Dam";
  map_->addMarker(dam);
  map_->addMarker(std::make_shared<ZuMapMarker>(CLLocationCoordinate2D{52.192, 5.552}));
  map_->addCircle(std::make_shared<ZuMapCircle>(CLLocationCoordinate2D{52.19, 5.55}, 100));
  map_->addPolyline(std::make_shared<ZuMapPolyline>(std::vector<CLLocationCoordinate2D>{{52.19, 5.55}, {52.2, 5.56}}));
  EXPECT_EQ(map_->markers().size(), 2u);
  ASSERT_EQ(map_->subviews().size(), 3u) << "one view a marker, over the layer of the lines";
  ASSERT_EQ(map_->subviews()[0], map_->linesView());
  ASSERT_FALSE(map_->linesView()->subviews().empty());
  EXPECT_EQ(map_->linesView()->subviews().front()->center(), map_->pointForCoordinate({52.19, 5.55}))
      << "the line's dots start at its first point";
  // A marker without an image shows as a dot centred on its point; one with an image would have
  // its bottom edge there instead.
  EXPECT_EQ(map_->subviews()[1]->center(), (CGPoint{160, 240}));
  map_->animateToLocation({52.192, 5.552});
  EXPECT_EQ(map_->subviews()[2]->center(), (CGPoint{160, 240})) << "the views follow the camera";
  EXPECT_EQ(map_->camera().zoom, 15) << "an animated move keeps the zoom";
  EXPECT_EQ(map_->animationCount(), 1);

  // Marker views lie beneath what a screen puts over its map, a higher
  // z-index over a lower one.
  auto card = std::make_shared<UIView>(CGRect(0, 400, 320, 80));
  map_->addSubview(card);
  dam->zIndex = 1;
  // The map does not notice a z-index changed on the marker itself; the layout sorts again. Views
  // are reused in sorted order, so Dam moves to the last marker view.
  map_->layoutSubviews();
  ASSERT_EQ(map_->subviews().size(), 4u);
  EXPECT_EQ(ZuUIDriver::textOfView(*map_->subviews()[2]), "Dam");
  EXPECT_EQ(map_->subviews()[3], card);
  // Taken away so that the count after clearing covers only the map's own views.
  card->removeFromSuperview();

  map_->clear();
  EXPECT_TRUE(map_->markers().empty());
  EXPECT_TRUE(map_->circles().empty());
  EXPECT_TRUE(map_->polylines().empty());
  EXPECT_TRUE(map_->subviews().empty());
}

TEST_F(ZuMapViewTest, TapsAndDragsCallTheScreen) {
  std::vector<std::string> heard;
  // The answer decides the selection: true for the handled marker keeps the map from selecting it.
  map_->onMarkerTapped = [&](ZuMapMarker& marker) {
    heard.push_back("marker " + marker.title);
    return marker.title == "handled";
  };
  map_->onTapAtCoordinate = [&](CLLocationCoordinate2D) { heard.push_back("map"); };
  map_->onCameraWillMove = [&](bool gesture) { heard.push_back(gesture ? "drag" : "move"); };
  auto handled = std::make_shared<ZuMapMarker>(CLLocationCoordinate2D{52.19, 5.55});
  handled->title = "handled";
  auto other = std::make_shared<ZuMapMarker>(CLLocationCoordinate2D{52.19, 5.55});
  other->title = "other";
  map_->addMarker(handled);
  map_->addMarker(other);
  // A finger on the marker's view, found by the marker's title.
  auto view = std::dynamic_pointer_cast<UIButton>(map_->subviews()[0]);
  ASSERT_TRUE(view);
  EXPECT_EQ(ZuUIDriver::textOfView(*view), "handled");
  // The touch goes through tapMarkerView, which finds the marker by its view's place in the list
  // and calls the same tapMarker as the next line. That is why the marker is heard twice.
  view->sendActionsForControlEvents(UIControlEventTouchUpInside);
  map_->tapMarker(handled);
  EXPECT_FALSE(map_->selectedMarker()) << "the screen handled it";
  map_->tapMarker(other);
  EXPECT_EQ(map_->selectedMarker(), other) << "not handled: the map selects it";
  map_->tapAtCoordinate({52.2, 5.6});
  map_->dragCameraTo({52.3, 5.6});
  map_->animateToLocation({52.2, 5.5});
  // Setting up is not heard, since adding markers does not move the camera. The drag reports a
  // gesture and the animated move does not; both keep zoom 15.
  EXPECT_EQ(heard, (std::vector<std::string>{"marker handled", "marker handled", "marker other", "map", "drag", "move"}));
  EXPECT_EQ(map_->camera(), (ZuMapCameraPosition{52.2, 5.5, 15}));
}

}  // namespace
