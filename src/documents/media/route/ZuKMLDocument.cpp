/*
 * Reads KML text into plain values by walking a libxml2 tree. The parse finds the first feature
 * under the root, takes its line style, then gathers its placemarks depth first. The helpers pass
 * null nodes along as "not there", so missing elements end as empty text or an empty list.
 * Everything kept is copied out, because the tree is freed when the parse returns.
 */
#include "documents/media/route/ZuKMLDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <sstream>
#include <string_view>

#include "platform/foundation/NSString.h"
#include "platform/uikit/UIColor.h"

namespace {

struct KmlDocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Compares the element's name without looking at its namespace; text and comment nodes never
// match.
bool kmlNamed(const xmlNode* node, std::string_view name) {
  return node && node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name);
}

// Finds the first direct child only, not deeper ones. A null parent gives null, which lets calls
// be nested without checks between them.
const xmlNode* kmlChild(const xmlNode* parent, std::string_view name) {
  for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
    if (kmlNamed(child, name)) return child;
  }
  return nullptr;
}

std::string kmlText(const xmlNode* node) {
  if (!node) return "";
  // libxml2 hands over a newly allocated string, so it is copied and then released with xmlFree.
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

std::string kmlAttribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

bool isKmlFeature(const xmlNode* node) {
  return kmlNamed(node, "Document") || kmlNamed(node, "Folder") || kmlNamed(node, "Placemark");
}

// "lon,lat[,alt]" tuples apart by white space; a tuple that does not read so is left out.
std::vector<CLLocationCoordinate2D> kmlCoordinates(const xmlNode* coordinates) {
  std::vector<CLLocationCoordinate2D> points;
  std::istringstream tuples(kmlText(coordinates));
  std::string tuple;
  // White space is the only separator between tuples, so "4.88, 52.36" with a space is read as two
  // tuples and both are dropped: the first has an empty latitude, the second has no comma.
  while (tuples >> tuple) {
    const auto comma = tuple.find(',');
    if (comma == std::string::npos) continue;
    const std::string_view longitude(tuple.data(), comma);
    const std::string_view rest(tuple.data() + comma + 1, tuple.size() - comma - 1);
    // For "4.88,52.36,7" the rest is "52.36,7" and the latitude "52.36"; without an altitude, find
    // gives npos and the whole rest is taken.
    const std::string_view latitude = rest.substr(0, rest.find(','));
    if (longitude.empty() || latitude.empty()) continue;
    // The order is swapped here: KML has longitude first, the coordinate type latitude first.
    points.push_back({NSString::doubleValue(latitude), NSString::doubleValue(longitude)});
  }
  return points;
}

// The order of the checks decides, not the order in the text: a point wins over a line, a line
// over a polygon. Any other geometry stays kNone without coordinates, but the placemark is still
// returned and so keeps its place in the list.
ZuKMLDocument::Placemark kmlPlacemark(const xmlNode* placemark) {
  ZuKMLDocument::Placemark read;
  if (const xmlNode* point = kmlChild(placemark, "Point")) {
    read.geometry = ZuKMLDocument::Placemark::Geometry::kPoint;
    read.coordinates = kmlCoordinates(kmlChild(point, "coordinates"));
  } else if (const xmlNode* line = kmlChild(placemark, "LineString")) {
    read.geometry = ZuKMLDocument::Placemark::Geometry::kLineString;
    read.coordinates = kmlCoordinates(kmlChild(line, "coordinates"));
  } else if (const xmlNode* polygon = kmlChild(placemark, "Polygon")) {
    read.geometry = ZuKMLDocument::Placemark::Geometry::kPolygon;
    read.coordinates =
        kmlCoordinates(kmlChild(kmlChild(kmlChild(polygon, "outerBoundaryIs"), "LinearRing"), "coordinates"));
  }
  return read;
}

// Goes into a folder at the point where it stands, so its placemarks come before those that follow
// the folder.
void collectKmlPlacemarks(const xmlNode* feature, std::vector<ZuKMLDocument::Placemark>& placemarks) {
  for (const xmlNode* child = feature->children; child; child = child->next) {
    if (kmlNamed(child, "Placemark")) {
      placemarks.push_back(kmlPlacemark(child));
    } else if (kmlNamed(child, "Folder") || kmlNamed(child, "Document")) {
      collectKmlPlacemarks(child, placemarks);
    }
  }
}

// No "LineStyle" gives none, while an empty one gives a value with neither colour nor width.
std::optional<ZuKMLDocument::LineStyle> kmlLineStyle(const xmlNode* style) {
  const xmlNode* line = kmlChild(style, "LineStyle");
  if (!line) return std::nullopt;
  ZuKMLDocument::LineStyle read;
  if (const xmlNode* color = kmlChild(line, "color")) read.color = kmlText(color);
  if (const xmlNode* width = kmlChild(line, "width")) read.width = NSString::doubleValue(kmlText(width));
  return read;
}

// The shared style the feature's "styleUrl" names among its children, else its first own style.
std::optional<ZuKMLDocument::LineStyle> kmlFeatureLineStyle(const xmlNode* feature) {
  const std::string url = kmlText(kmlChild(feature, "styleUrl"));
  // "#blue" looks for the id "blue". A lone "#", or an address before the "#", does not count as a
  // shared name and falls through to the feature's own style.
  if (url.size() >= 2 && url.front() == '#') {
    for (const xmlNode* child = feature->children; child; child = child->next) {
      if (kmlNamed(child, "Style") && kmlAttribute(child, "id") == url.substr(1)) return kmlLineStyle(child);
    }
    // A named style that is not found gives none; the feature's own style is not tried instead.
    return std::nullopt;
  }
  const xmlNode* own = kmlChild(feature, "Style");
  return own ? kmlLineStyle(own) : std::nullopt;
}

}  // namespace

std::optional<ZuKMLDocument> ZuKMLDocument::parse(const std::string& text) {
  // xmlReadMemory takes its length as an int, so longer text is refused before the cast below
  // could cut it.
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  // Malformed XML gives a null document, since recovery is not asked for, and the root check then
  // returns none. The node pointers below are valid only while this pointer lives.
  std::unique_ptr<xmlDoc, KmlDocumentFree> document(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
  if (!kmlNamed(root, "kml")) return std::nullopt;
  const xmlNode* top = nullptr;
  // Stops at the first feature; later ones beside it are not read.
  for (const xmlNode* child = root->children; child && !top; child = child->next) {
    if (isKmlFeature(child)) top = child;
  }
  if (!top) return std::nullopt;
  ZuKMLDocument read;
  read.topFeatureIsDocument = kmlNamed(top, "Document");
  read.lineStyle = kmlFeatureLineStyle(top);
  // A placemark at the top is itself the only entry, as the collecting step looks only at
  // children.
  if (kmlNamed(top, "Placemark")) {
    read.placemarks.push_back(kmlPlacemark(top));
  } else {
    collectKmlPlacemarks(top, read.placemarks);
  }
  return read;
}

std::shared_ptr<UIColor> ZuKMLDocument::colorOf(const std::string& aabbggrr) {
  // The length is checked first, since substr throws when it starts past the end of a shorter
  // text.
  if (aabbggrr.size() != 8 ||
      !std::all_of(aabbggrr.begin(), aabbggrr.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    return nullptr;
  }
  // Turns the byte pairs round to red, green, blue, alpha: "7f3366cc" becomes "cc66337f".
  return UIColor::colorFromHex(aabbggrr.substr(6, 2) + aabbggrr.substr(4, 2) + aabbggrr.substr(2, 2) +
                               aabbggrr.substr(0, 2));
}
