/*
 * Feeds short KML strings to ZuKMLDocument::parse and checks the placemarks, the top feature's
 * line style and the handling of an external entity. The table test turns a parse result into a
 * single string through placemarksOf, so one comparison covers order, geometry and points. The
 * style and entity tests read the parsed fields directly. kmlOf supplies the XML declaration and
 * the root element, so the bodies passed to it hold just the features.
 */
#include "documents/media/route/ZuKMLDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/uikit/UIColor.h"

namespace {

std::string kmlOf(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><kml xmlns="http://www.opengis.net/kml/2.2">)" + body + "</kml>";
}

// "geometry:lat/lon lat/lon" of each placemark, or "none".
std::string placemarksOf(const std::string& text) {
  // KML writes longitude first, while this string puts latitude first: "5.1,52.1,0" in a point
  // comes out as "1:52.1/5.1 | ", with the altitude dropped.
  const auto kml = ZuKMLDocument::parse(text);
  if (!kml) return "none";
  std::string seen;
  for (const auto& placemark : kml->placemarks) {
    // The geometry is printed as its enumerator's number, so the expected strings rely on 0 for no
    // geometry, 1 for a point, 2 for a line and 3 for a polygon.
    seen += std::to_string(static_cast<int>(placemark.geometry)) + ":";
    for (const auto& point : placemark.coordinates) {
      char pair[48];
      std::snprintf(pair, sizeof pair, "%g/%g ", point.latitude, point.longitude);
      seen += pair;
    }
    // Written for a placemark without points too, so an empty one still shows up as "0:| ".
    seen += "| ";
  }
  return seen;
}

TEST(ZuKMLDocumentTest, PlacemarksInDocumentOrderWithTheirPoints) {
  const struct {
    const char* name;
    std::string text;
    std::string placemarks;
  } cases[] = {
      {"a point, then a line",
       kmlOf("<Document><Placemark><Point><coordinates>5.1,52.1,0</coordinates></Point></Placemark>"
             "<Placemark><LineString><coordinates>5.1,52.1 5.2,52.2,3</coordinates></LineString></Placemark>"
             "</Document>"),
       "1:52.1/5.1 | 2:52.1/5.1 52.2/5.2 | "},
      {"a polygon's outer ring, not its holes",
       kmlOf("<Document><Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>4,52 5,52 5,53 4,52"
             "</coordinates></LinearRing></outerBoundaryIs><innerBoundaryIs><LinearRing><coordinates>4.5,52.5"
             "</coordinates></LinearRing></innerBoundaryIs></Polygon></Placemark></Document>"),
       "3:52/4 52/5 53/5 52/4 | "},
      {"folders flattened",
       kmlOf("<Document><Folder><Placemark><Point><coordinates>1,2</coordinates></Point></Placemark></Folder>"
             "<Placemark/></Document>"),
       "1:2/1 | 0:| "},
      {"tuples that do not read are left out",
       kmlOf("<Document><Placemark><LineString><coordinates>x 5 ,52 5.5,52.5</coordinates></LineString>"
             "</Placemark></Document>"),
       "2:52.5/5.5 | "},
      {"no KML", "<html/>", "none"},
      {"not XML", "route", "none"},
      {"no feature", kmlOf(""), "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(placemarksOf(c.text), c.placemarks);
  }
}

TEST(ZuKMLDocumentTest, TheTopFeaturesLineStyleOwnOrShared) {
  const auto own = ZuKMLDocument::parse(kmlOf(
      "<Document><Style><LineStyle><color>ff0000ff</color><width>3.7</width></LineStyle></Style></Document>"));
  ASSERT_TRUE(own && own->lineStyle);
  EXPECT_TRUE(own->topFeatureIsDocument);
  EXPECT_EQ(own->lineStyle->color, "ff0000ff");
  EXPECT_EQ(own->lineStyle->width, 3.7);
  // Read in pairs, this is alpha ff, blue 00, green 00, red ff: opaque red. Both sides are
  // dereferenced so that the colours themselves are compared.
  EXPECT_EQ(*ZuKMLDocument::colorOf("ff0000ff"), *UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 1)) << "aabbggrr";
  // Eight characters, but "zz" is not hexadecimal; the next case has too few digits. Both must
  // give no colour.
  EXPECT_FALSE(ZuKMLDocument::colorOf("ff00zz00"));
  EXPECT_FALSE(ZuKMLDocument::colorOf("00ff"));

  // The style 'other' comes first on purpose: taking the first style would give width 1, following
  // "#route" gives 0.5.
  const auto shared = ZuKMLDocument::parse(
      kmlOf("<Document><styleUrl>#route</styleUrl><Style id='other'><LineStyle><width>1</width></LineStyle></Style>"
            "<Style id='route'><LineStyle><width>0.5</width></LineStyle></Style></Document>"));
  ASSERT_TRUE(shared && shared->lineStyle);
  EXPECT_EQ(shared->lineStyle->width, 0.5);
  EXPECT_FALSE(shared->lineStyle->color);

  // A Style without a LineStyle must leave lineStyle empty, and here the top feature is a
  // Placemark.
  const auto none = ZuKMLDocument::parse(kmlOf("<Placemark><Style/></Placemark>"));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->topFeatureIsDocument);
  EXPECT_FALSE(none->lineStyle);
}

TEST(ZuKMLDocumentTest, EntitiesAreNotExpandedAndNothingIsFetched) {
  // The entity stands right before the first tuple; read as nothing, it leaves "1,2 3,4" and thus
  // two points, and the parse still succeeds.
  const std::string hostile =
      R"(<?xml version="1.0"?><!DOCTYPE kml [<!ENTITY secret SYSTEM "file:///etc/passwd">]>)"
      R"(<kml><Document><Placemark><LineString><coordinates>&secret;1,2 3,4</coordinates></LineString>)"
      R"(</Placemark></Document></kml>)";
  const auto kml = ZuKMLDocument::parse(hostile);
  ASSERT_TRUE(kml);
  ASSERT_EQ(kml->placemarks.size(), 1u);
  EXPECT_EQ(kml->placemarks[0].coordinates.size(), 2u) << "the entity reads as nothing";
}

}  // namespace
