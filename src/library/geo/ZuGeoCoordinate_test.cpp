// The geo kit: great-circle distances, the box test across the 180 degree
// meridian, the Dutch grid, distances to lines and the archives of the
// value types.
#include "library/geo/ZuGeoCoordinate.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "library/geo/ZuGeoLine.h"
#include "library/geo/ZuGeoLocation.h"
#include "library/geo/ZuGeoRect.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Ordered comparisons with NaN are false, so a check written as "not outside" would let it
// through. The tests below use it to hold the distance at 0 and the box test at false.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Archives the object as a root and reads it back as a T, so the tests go through encodeWithCoder
// and the registered initWithCoder. The argument depends on T, so ".template" is needed for the
// "<" after objectOfClass to open a template argument. Callers check the result for null before
// they use it.
template <typename T>
std::shared_ptr<T> archivedAndBack(const std::shared_ptr<T>& object) {
  return NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(object))
      .template objectOfClass<T>();
}

TEST(ZuGeoCoordinateTest, GreatCircleDistancesInWholeMetres) {
  ZuGeoCoordinate here(52.0, 5.0);
  EXPECT_EQ(here.distanceToCoordinate(here), 0);
  EXPECT_EQ(here.distanceToCoordinate(ZuGeoCoordinate(52.0, 5.0)), 0);
  // Under a metre truncates to nothing, where rounding could also push the cosine past 1.
  EXPECT_EQ(here.distanceToCoordinate(ZuGeoCoordinate(52.0000081, 5.0)), 0);
  // One degree along a meridian is a 180th of the half circle expected below: 20015086 / 180 =
  // 111194.9, cut to 111194 where rounding would give 111195. The swapped pair must give the same
  // figure.
  EXPECT_EQ(here.distanceToCoordinate(ZuGeoCoordinate(53.0, 5.0)), 111194);
  EXPECT_EQ(ZuGeoCoordinate(53.0, 5.0).distanceToCoordinate(here), 111194);
  // Half the world round stays within 32 bits.
  EXPECT_EQ(ZuGeoCoordinate(0, 0).distanceToCoordinate(ZuGeoCoordinate(0, 180)), 20015086);
  // A position that is not a number yields 0 as well, so a distance of 0 does not prove that two
  // places are the same.
  EXPECT_EQ(ZuGeoCoordinate(kNaN, 5.0).distanceToCoordinate(here), 0);
}

TEST(ZuGeoCoordinateTest, BoxesHoldTheirEdgesAndMayCrossTheDateLine) {
  struct Case {
    const char* name;
    double latitude, longitude;
    ZuGeoCoordinate southWest, northEast;
    bool inside;
  };
  const ZuGeoCoordinate sw(50.7, 2.8), ne(53.8, 7.5);
  // A box whose west edge is the greater number, 170 against -170, crosses the meridian: 179 is
  // inside because it passes the west edge, -179 because it passes the east edge, and 0 passes
  // neither. In the last two rows the point passes the one longitude edge that is a number, so
  // only the NaN edge can keep it out.
  const std::vector<Case> cases = {
      {"inside", 52.0, 5.0, sw, ne, true},
      {"south-west corner", 50.7, 2.8, sw, ne, true},
      {"north-east corner", 53.8, 7.5, sw, ne, true},
      {"north of it", 54.0, 5.0, sw, ne, false},
      {"west of it", 52.0, 2.7, sw, ne, false},
      {"east of 170 across the date line", 0, 179, {-1, 170}, {1, -170}, true},
      {"west of -170 across the date line", 0, -179, {-1, 170}, {1, -170}, true},
      {"greenwich outside a box across the date line", 0, 0, {-1, 170}, {1, -170}, false},
      {"latitude not a number", kNaN, 5.0, sw, ne, false},
      {"longitude not a number", 52.0, kNaN, sw, ne, false},
      {"box west not a number", 0, -179, {-1, kNaN}, {1, -170}, false},
      {"box east not a number", 0, 179, {-1, 170}, {1, kNaN}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZuGeoCoordinate point(c.latitude, c.longitude);
    EXPECT_EQ(point.boundedWithMinCoordinateMaxCoordinate(c.southWest, c.northEast), c.inside);
  }
}

TEST(ZuGeoCoordinateTest, DutchGridPositions) {
  // The Dutch grid is anchored at Amersfoort, at x 155000 and y 463000, so these are compared
  // exactly. Groningen, away from the anchor, is allowed half a centimetre.
  ZuGeoCoordinate amersfoort(52.1551744, 5.38720621);
  EXPECT_EQ(amersfoort.x(), 155000);
  EXPECT_EQ(amersfoort.y(), 463000);
  ZuGeoCoordinate groningen(53.21938317, 6.56820053);
  EXPECT_NEAR(groningen.x(), 233883.13, 0.005);
  EXPECT_NEAR(groningen.y(), 582065.17, 0.005);
}

TEST(ZuGeoCoordinateTest, DistancesToLinesMeasureToTheNearestPointOfTheSegment) {
  // The grid lies on the earth's ellipsoid, which differs from the great
  // circle's sphere by under half a percent here: the great circle tells
  // what to expect to within 40 m.
  const ZuGeoCoordinate south(52.0, 5.0), north(52.1, 5.0);
  const ZuGeoLine meridian(south, north);
  struct Case {
    const char* name;
    ZuGeoCoordinate point;
    ZuGeoLine line;
    double metres;
  };
  // The points beyond the ends lie on the same meridian, so a distance to the endless line would
  // be 0. Measured to the nearer end they are 0.1 degree away, 111194.9 / 10 = 11119 m. A segment
  // of no length has no direction to project onto and must fall back to its point.
  const std::vector<Case> cases = {
      {"a segment of no length is its point", ZuGeoCoordinate(52.0, 5.1), ZuGeoLine(south, south),
       static_cast<double>(ZuGeoCoordinate(52.0, 5.1).distanceToCoordinate(south))},
      {"beyond the far end", ZuGeoCoordinate(52.2, 5.0), meridian, 11119},
      {"before the near end", ZuGeoCoordinate(51.9, 5.0), meridian, 11119},
      {"beside the middle", ZuGeoCoordinate(52.05, 5.1), meridian,
       static_cast<double>(ZuGeoCoordinate(52.05, 5.1).distanceToCoordinate(ZuGeoCoordinate(52.05, 5.0)))},
      {"on the segment", ZuGeoCoordinate(52.05, 5.0), meridian, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.point.distanceToLine(c.line), c.metres, 40);
  }
}

TEST(ZuGeoCoordinateTest, TheClosestLineIsTheFirstOfTheNearest) {
  const ZuGeoCoordinate here(52.0, 5.0);
  // The far line starts half a degree away, about 55 km, and the near one a tenth, about 11 km.
  const ZuGeoLine far(ZuGeoCoordinate(52.5, 5.0), ZuGeoCoordinate(52.6, 5.0));
  const ZuGeoLine near(ZuGeoCoordinate(52.1, 5.0), ZuGeoCoordinate(52.2, 5.0));
  EXPECT_EQ(ZuGeoLine::determineClosestLineFromCoordinateLines(here, {}), -1);
  EXPECT_EQ(ZuGeoLine::determineClosestLineFromCoordinateLines(here, {far}), 0);
  // The near line stands between two far ones, so neither taking the first nor taking the last
  // gives 1. In the next check two lines tie, and the earlier position must win.
  EXPECT_EQ(ZuGeoLine::determineClosestLineFromCoordinateLines(here, {far, near, far}), 1);
  EXPECT_EQ(ZuGeoLine::determineClosestLineFromCoordinateLines(here, {far, near, near}), 1);
}

TEST(ZuGeoCoordinateTest, ValuesKeepEveryFieldThroughAnArchive) {
  auto place = std::make_shared<ZuGeoLocation>("Dam 1, 1012 JS Amsterdam",
                                               ZuGeoLocation::Address{"Dam", "1", "1012 JS", "Amsterdam", "NL"},
                                               ZuGeoCoordinate(52.373, 4.893));
  auto back = archivedAndBack(place);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, *place);

  // The short form sets no address texts, and no coordinate is given. What was absent must come
  // back absent, not as an empty text or a position at 0, 0.
  auto bare = archivedAndBack(std::make_shared<ZuGeoLocation>("Somewhere", std::nullopt));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->description(), "Somewhere");
  EXPECT_FALSE(bare->city());
  EXPECT_FALSE(bare->coordinate());

  auto rect = archivedAndBack(std::make_shared<ZuGeoRect>(ZuGeoCoordinate(50.7, 2.8), ZuGeoCoordinate(53.8, 7.5)));
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->southWest(), ZuGeoCoordinate(50.7, 2.8));
  EXPECT_EQ(rect->northEast(), ZuGeoCoordinate(53.8, 7.5));

  // Four different numbers make a swap of the ends, or of latitude and longitude, show up.
  auto line = archivedAndBack(std::make_shared<ZuGeoLine>(ZuGeoCoordinate(1, 2), ZuGeoCoordinate(3, 4)));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->from(), ZuGeoCoordinate(1, 2));
  EXPECT_EQ(line->to(), ZuGeoCoordinate(3, 4));
}

}  // namespace
