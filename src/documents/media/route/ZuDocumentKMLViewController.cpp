/*
 * Turns KML text into one line on the map and keeps the camera on it. Loading parses the text once
 * and stores the points, colour and width; showing draws from those stored values, so it can run
 * again without parsing. It runs again on each "refreshKMLRoute" notification, heard only between
 * appearing and disappearing.
 */
#include "documents/media/route/ZuDocumentKMLViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "documents/ZuDocument.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/route/ZuKMLDocument.h"
#include "maps/map/ZuMap.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/maps/ZuMapOverlays.h"
#include "platform/uikit/UIColor.h"

namespace {

constexpr const char* kRefreshKMLRouteName = "refreshKMLRoute";

// The camera shows the box around the points with the route's padding.
void fitRouteCamera(ZuMap& map, const std::vector<CLLocationCoordinate2D>& points) {
  // Without points the box would keep its reversed starting corners, so the camera stays where it
  // is.
  if (points.empty()) return;
  // The corners start reversed, so the first point replaces both. Points (52.36, 4.88) and (52.38,
  // 4.91) give those same two corners. lowest() is needed because min() of a double is the
  // smallest positive value.
  CLLocationCoordinate2D southWest{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  CLLocationCoordinate2D northEast{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  for (const auto& point : points) {
    southWest = {std::min(southWest.latitude, point.latitude), std::min(southWest.longitude, point.longitude)};
    northEast = {std::max(northEast.latitude, point.latitude), std::max(northEast.longitude, point.longitude)};
  }
  map.moveCameraToFitBoundsWithPadding(southWest, northEast, ZuDocumentKMLViewController::kRoutePadding);
}

}  // namespace

ZuDocumentKMLViewController::ZuDocumentKMLViewController(std::string kmlRoute, std::shared_ptr<ZuDocument> document,
                                                         std::shared_ptr<ZuDocumentViewerStyle> style)
    : kmlRoute_(std::move(kmlRoute)), style_(std::move(style)) {
  setDocument(std::move(document));
}

ZuDocumentKMLViewController::~ZuDocumentKMLViewController() {
  // Covers a screen destroyed without having disappeared first.
  NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void ZuDocumentKMLViewController::viewDidLoad() {
  // The base goes first because setUI ends in showRoute, which draws nothing while mapView() is
  // null.
  ZuMapOverview::viewDidLoad();
  setUI();
}

void ZuDocumentKMLViewController::viewWillAppear(bool animated) {
  // Calls UIViewController directly, past ZuMapOverview, on purpose; the same holds on
  // disappearing.
  UIViewController::viewWillAppear(animated);
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(
      std::static_pointer_cast<ZuDocumentKMLViewController>(shared_from_this()),
      &ZuDocumentKMLViewController::onRefreshKMLRoute, kRefreshKMLRouteName);
}

void ZuDocumentKMLViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  NSNotificationCenter::defaultCenter()->removeObserverNameObject(this, kRefreshKMLRouteName);
}

void ZuDocumentKMLViewController::onRefreshKMLRoute(const NSNotification&) { showRoute(); }

void ZuDocumentKMLViewController::setUI() {
  setTitle("Wandelroute");
  if (style_) view()->setBackgroundColor(style_->backgroundColor());
  loadRoute();
}

void ZuDocumentKMLViewController::loadRoute() {
  const auto kml = ZuKMLDocument::parse(kmlRoute_);
  if (kml && kml->lineStyle) {
    // A colour text that cannot be read gives null here, and showRoute then fills in the default.
    if (kml->lineStyle->color) trackColor_ = ZuKMLDocument::colorOf(*kml->lineStyle->color);
    trackWidth_ = kml->lineStyle->width.value_or(0);
  }
  // The checks for a document and for a placemark come before front(), which needs a list that is
  // not empty. KML that parses but has no usable first placemark leaves tracks_ empty and logs
  // nothing.
  if (kml && kml->topFeatureIsDocument && !kml->placemarks.empty()) {
    const auto& first = kml->placemarks.front();
    using Geometry = ZuKMLDocument::Placemark::Geometry;
    if (first.geometry == Geometry::kLineString || first.geometry == Geometry::kPolygon) tracks_ = first.coordinates;
  } else if (!kml) {
    ZuSystemLog::write("[ZuDocumentKMLViewController] loadRoute: no KML document in the route");
  }
  showRoute();
}

void ZuDocumentKMLViewController::showRoute() {
  if (tracks_.empty() || !mapView()) return;
  // Also catches a missing width, stored as 0. Since the width is at least 1 from here on, cutting
  // it to whole points below cannot give 0: 3.7 becomes 3, and 0.5 becomes 5.
  if (trackWidth_ < 1) trackWidth_ = kDefaultTrackWidth;
  if (!trackColor_) trackColor_ = UIColor::colorWithRedGreenBlueAlpha(0.224, 0.416, 0.675, 1.0);
  mapView()->addPolylineToMapWithPathStrokeColorStrokeWidth(tracks_, trackColor_,
                                                            static_cast<std::int32_t>(std::floor(trackWidth_)));
  // Fitted first: the map screen takes any camera move for a person's and
  // returns to its overview, which would fit the markers again.
  focusMapToShowFullTrack();
  setViewMode(kViewModeRoute);
}

void ZuDocumentKMLViewController::focusMapToShowFullTrack() {
  if (mapView()) fitRouteCamera(*mapView(), tracks_);
}

// Replaces the base's fit with one that uses the route's padding; with no markers the camera does
// not move.
void ZuDocumentKMLViewController::focusMapToShowAllMarkers() {
  if (!mapView()) return;
  std::vector<CLLocationCoordinate2D> positions;
  for (const auto& marker : markers()) positions.push_back(marker->position);
  fitRouteCamera(*mapView(), positions);
}
