// The route map inside the assembled app, over the demo organisation's places.
#include "documents/media/route/ZuDocumentKMLViewController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/root/testing/ZuSignInTest.h"
#include "documents/ZuDocument.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "maps/map/ZuMap.h"
#include "platform/maps/ZuMapOverlays.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"

namespace {

// The style and the placemarks become direct children of the document, where the parser looks for
// the document's own style.
std::string routeKml(const std::string& style, const std::string& placemarks) {
  return R"(<kml xmlns="http://www.opengis.net/kml/2.2"><Document>)" + style + placemarks + "</Document></kml>";
}

// Three points, longitude first as KML writes them; the first is read as latitude 52.36, longitude
// 4.88.
const std::string kLine =
    "<Placemark><LineString><coordinates>4.88,52.36 4.90,52.37 4.91,52.38</coordinates></LineString></Placemark>";

class ZuDocumentKMLViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no route opens without a
    // session.
    ASSERT_TRUE(logOnAnonymously());
  }
  std::shared_ptr<ZuDocumentKMLViewController> open(const std::string& kml) {
    // The document has no topics: the route comes from the KML text passed beside it.
    auto document = std::make_shared<ZuDocument>("{R1}", "ROUTE", "{F1}", "", "Route", "Route", 1,
                                                 std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 0);
    auto route = std::make_shared<ZuDocumentKMLViewController>(kml, document, ZuDocumentViewerStyle::defaultStyle());
    show(route);
    return route;
  }
  // "width colour-alpha" of each line on the map.
  static std::string linesOf(const ZuDocumentKMLViewController& route) {
    std::string text;
    for (const auto& line : route.mapView()->polylines()) {
      text += std::to_string(static_cast<int>(line->strokeWidth)) + (line->geodesic ? " geodesic " : " ");
    }
    return text;
  }
};

TEST_F(ZuDocumentKMLViewControllerTest, DrawsTheFirstPlacemarksLineAndKeepsItOverTheMarkers) {
  // The colour reads alpha ff, blue 00, green 00, red ff, which is the opaque red expected below.
  auto route = open(routeKml("<Style><LineStyle><color>ff0000ff</color><width>3.7</width></LineStyle></Style>", kLine));
  EXPECT_EQ(route->title(), "Wandelroute");
  EXPECT_EQ(route->tracks().size(), 3u);
  ASSERT_FALSE(route->mapView()->polylines().empty());
  // "3 geodesic " is 11 characters, so this looks at the first line only and holds even if the
  // route has been drawn more than once by now.
  EXPECT_EQ(linesOf(*route).substr(0, 11), "3 geodesic ") << "3.7 points cut to 3";
  EXPECT_EQ(*route->mapView()->polylines().back()->strokeColor, *UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 1));
  EXPECT_EQ(route->viewMode(), ZuMapOverview::kViewModeRoute);
  for (const auto& point : route->tracks()) EXPECT_TRUE(route->mapView()->isVisible(point));

  // The markers arrive some time after the screen opens, so the test waits for them before drawing
  // them again.
  ASSERT_TRUE(waitFor([&] { return !route->markers().empty(); }));
  route->showMarkers();
  // The whole string is compared this time, so a second copy of the line would fail.
  EXPECT_EQ(linesOf(*route), "3 geodesic ") << "drawn again, once, after the markers were";
  for (const auto& point : route->tracks()) EXPECT_TRUE(route->mapView()->isVisible(point));
}

// A point standing first hides the line behind it, as the route takes no placemark but the first.
// The polygon has no style, so its width starts at 0 and becomes 5. Text that is no KML leaves the
// screen open without a line.
TEST_F(ZuDocumentKMLViewControllerTest, OnlyALineOrAPolygonFirstGivesARoute) {
  const struct {
    const char* name;
    std::string kml;
    std::string lines;
  } cases[] = {
      {"width 0.5 gives 5 points", routeKml("<Style><LineStyle><width>0.5</width></LineStyle></Style>", kLine),
       "5 geodesic "},
      {"a point first draws nothing",
       routeKml("", "<Placemark><Point><coordinates>4.88,52.36</coordinates></Point></Placemark>" + kLine), ""},
      {"a polygon's outer ring",
       routeKml("", "<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>4.88,52.36 4.90,52.36 4.90,52.38 "
                    "4.88,52.36</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>"),
       "5 geodesic "},
      {"no KML", "not a route", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen for every case, so no width or points carry over from the case before.
    auto route = open(c.kml);
    EXPECT_EQ(linesOf(*route), c.lines);
  }
}

}  // namespace
