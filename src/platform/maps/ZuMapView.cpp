#include "platform/maps/ZuMapView.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Points round the world at zoom 0.
constexpr double kWorldPoints = 256;
// The most dots one segment of a line shows as.
constexpr double kMaxLineDots = 2000;
// A marker without an image of its own shows as a dot this wide.
constexpr double kMarkerDot = 12;

struct WorldPoint {
  double x;
  double y;
};

// Web Mercator at zoom 0; latitudes beyond the projection's edge are held at it.
WorldPoint mapWorldPointOf(CLLocationCoordinate2D coordinate) {
  double sine = std::clamp(std::sin(coordinate.latitude * kPi / 180), -0.9999, 0.9999);
  return {(coordinate.longitude + 180) / 360 * kWorldPoints,
          (0.5 - std::log((1 + sine) / (1 - sine)) / (4 * kPi)) * kWorldPoints};
}

CLLocationCoordinate2D mapCoordinateOf(WorldPoint point) {
  double longitude = point.x / kWorldPoints * 360 - 180;
  double latitude = std::atan(std::sinh(kPi * (1 - 2 * point.y / kWorldPoints))) * 180 / kPi;
  return {latitude, longitude};
}

}  // namespace

ZuMapView::ZuMapView(CGRect frame, ZuMapCameraPosition camera) : UIView(frame), camera_(camera) {
  setClipsToBounds(true);
  setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.89, 0.91, 0.87, 1));
}

void ZuMapView::setCamera(const ZuMapCameraPosition& camera) { moveCamera(camera, false); }

void ZuMapView::animateToLocation(CLLocationCoordinate2D target) {
  ++animations_;
  moveCamera({target.latitude, target.longitude, camera_.zoom}, false);
}

void ZuMapView::animateToZoom(double zoom) {
  ++animations_;
  moveCamera({camera_.latitude, camera_.longitude, zoom}, false);
}

void ZuMapView::moveCameraToFitBoundsWithPadding(CLLocationCoordinate2D southWest, CLLocationCoordinate2D northEast,
                                                 double padding) {
  WorldPoint sw = mapWorldPointOf(southWest);
  WorldPoint ne = mapWorldPointOf(northEast);
  double width = ne.x - sw.x;
  // A box across the 180 degree meridian goes on round the world.
  if (width < 0) width += kWorldPoints;
  double height = sw.y - ne.y;
  double roomX = std::max(1.0, frame().size.width - 2 * padding);
  double roomY = std::max(1.0, frame().size.height - 2 * padding);
  double zoom = kMaxZoom;
  if (width > 0) zoom = std::min(zoom, std::log2(roomX / width));
  if (height > 0) zoom = std::min(zoom, std::log2(roomY / height));
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  WorldPoint middle{std::fmod(sw.x + width / 2, kWorldPoints), (sw.y + ne.y) / 2};
  CLLocationCoordinate2D centre = mapCoordinateOf(middle);
  moveCamera({centre.latitude, centre.longitude, zoom}, false);
}

void ZuMapView::moveCamera(const ZuMapCameraPosition& camera, bool gesture) {
  if (onCameraWillMove) onCameraWillMove(gesture);
  camera_ = camera;
  camera_.zoom = std::clamp(camera_.zoom, kMinZoom, kMaxZoom);
  placeMarkerViews();
  placeLineViews();
  if (onCameraIdle) onCameraIdle(camera_);
}

void ZuMapView::addMarker(const std::shared_ptr<ZuMapMarker>& marker) {
  markers_.push_back(marker);
  placeMarkerViews();
}

void ZuMapView::addCircle(const std::shared_ptr<ZuMapCircle>& circle) { circles_.push_back(circle); }

void ZuMapView::addPolyline(const std::shared_ptr<ZuMapPolyline>& polyline) {
  polylines_.push_back(polyline);
  placeLineViews();
}

void ZuMapView::clear() {
  markers_.clear();
  circles_.clear();
  polylines_.clear();
  selectedMarker_.reset();
  placeMarkerViews();
  placeLineViews();
}

void ZuMapView::setSelectedMarker(const std::shared_ptr<ZuMapMarker>& marker) { selectedMarker_ = marker; }

CGPoint ZuMapView::pointForCoordinate(CLLocationCoordinate2D coordinate) const {
  double scale = std::exp2(camera_.zoom);
  WorldPoint point = mapWorldPointOf(coordinate);
  WorldPoint centre = mapWorldPointOf({camera_.latitude, camera_.longitude});
  // The world repeats east and west: a point lies at its nearest repetition.
  double dx = std::remainder(point.x - centre.x, kWorldPoints);
  return CGPoint{frame().size.width / 2 + dx * scale, frame().size.height / 2 + (point.y - centre.y) * scale};
}

CLLocationCoordinate2D ZuMapView::coordinateForPoint(CGPoint point) const {
  double scale = std::exp2(camera_.zoom);
  WorldPoint centre = mapWorldPointOf({camera_.latitude, camera_.longitude});
  return mapCoordinateOf(
      {centre.x + (point.x - frame().size.width / 2) / scale, centre.y + (point.y - frame().size.height / 2) / scale});
}

bool ZuMapView::isVisible(CLLocationCoordinate2D coordinate) const {
  CGPoint point = pointForCoordinate(coordinate);
  return point.x >= 0 && point.y >= 0 && point.x <= frame().size.width && point.y <= frame().size.height;
}

void ZuMapView::tapMarker(const std::shared_ptr<ZuMapMarker>& marker) {
  if (onMarkerTapped && onMarkerTapped(*marker)) return;
  selectedMarker_ = marker;
}

void ZuMapView::tapAtCoordinate(CLLocationCoordinate2D coordinate) {
  if (onTapAtCoordinate) onTapAtCoordinate(coordinate);
}

void ZuMapView::dragCameraTo(CLLocationCoordinate2D centre) {
  if (!gestures_.scroll) return;
  moveCamera({centre.latitude, centre.longitude, camera_.zoom}, true);
}

void ZuMapView::layoutSubviews() {
  placeMarkerViews();
  placeLineViews();
}

// Lines show as dots of their width and colour along their paths, in one
// layer beneath the markers, so that the screen's picture shows where they
// run; dots off the map are left out.
void ZuMapView::placeLineViews() {
  if (linesView_) linesView_->removeFromSuperview();
  linesView_.reset();
  if (polylines_.empty()) return;
  linesView_ = std::make_shared<UIView>(bounds());
  linesView_->setUserInteractionEnabled(false);
  for (const auto& line : polylines_) {
    const double side = std::max(2.0, line->strokeWidth);
    for (std::size_t i = 0; i + 1 < line->path.size(); ++i) {
      const CGPoint from = pointForCoordinate(line->path[i]);
      const CGPoint to = pointForCoordinate(line->path[i + 1]);
      const double length = std::hypot(to.x - from.x, to.y - from.y);
      const auto steps = static_cast<std::size_t>(std::min(kMaxLineDots, std::ceil(length / (side / 2))));
      for (std::size_t step = 0; step <= steps; ++step) {
        const double t = steps == 0 ? 0 : static_cast<double>(step) / static_cast<double>(steps);
        const CGPoint at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        if (at.x < 0 || at.y < 0 || at.x > width() || at.y > height()) continue;
        auto dot = std::make_shared<UIView>(CGRect(at.x - side / 2, at.y - side / 2, side, side));
        dot->setBackgroundColor(line->strokeColor ? line->strokeColor : UIColor::blueColor());
        linesView_->addSubview(dot);
      }
    }
  }
  insertSubviewAtIndex(linesView_, 0);
}

// Each marker's view stands with its foot on the marker's point: a button
// named by the marker's title, so that a person can tap it, hidden when it
// does not stand wholly on the map. The views are
// kept from one layout to the next, so that a view found for a tap stays.
void ZuMapView::placeMarkerViews() {
  // Beneath the views a screen puts over its map, higher z-indexes last.
  markerViewMarkers_ = markers_;
  std::stable_sort(markerViewMarkers_.begin(), markerViewMarkers_.end(),
                   [](const auto& a, const auto& b) { return a->zIndex < b->zIndex; });
  while (markerViews_.size() > markerViewMarkers_.size()) {
    markerViews_.back()->removeFromSuperview();
    markerViews_.pop_back();
  }
  auto self = std::static_pointer_cast<ZuMapView>(weak_from_this().lock());
  while (markerViews_.size() < markerViewMarkers_.size()) {
    auto view = UIButton::buttonWithType(UIButtonType::Custom);
    if (self) view->addTargetActionForControlEvents(self, &ZuMapView::tapMarkerView, UIControlEventTouchUpInside);
    insertSubviewAtIndex(view, (linesView_ ? 1 : 0) + markerViews_.size());
    markerViews_.push_back(view);
  }
  for (std::size_t i = 0; i < markerViews_.size(); ++i) {
    const auto& marker = markerViewMarkers_[i];
    const auto& view = markerViews_[i];
    CGPoint foot = pointForCoordinate(marker->position);
    auto image = marker->icon ? marker->icon : marker->iconName ? UIImage::imageNamed(*marker->iconName) : nullptr;
    view->setImageForState(image, UIControlStateNormal);
    if (image) {
      CGSize size = image->size();
      view->setFrame(CGRect(foot.x - size.width / 2, foot.y - size.height, size.width, size.height));
      view->setBackgroundColor(nullptr);
    } else {
      view->setFrame(CGRect(foot.x - kMarkerDot / 2, foot.y - kMarkerDot / 2, kMarkerDot, kMarkerDot));
      view->setBackgroundColor(UIColor::redColor());
    }
    view->setAccessibilityLabel(marker->title);
    // The service draws no marker beyond the map's edges; a headless view
    // shows only those that stand wholly on it.
    const CGRect at = view->frame();
    view->setHidden(at.origin.x < 0 || at.origin.y < 0 || at.origin.x + at.size.width > width() ||
                    at.origin.y + at.size.height > height());
  }
}

void ZuMapView::tapMarkerView(UIButton& view) {
  for (std::size_t i = 0; i < markerViews_.size(); ++i) {
    if (markerViews_[i].get() == &view) {
      // The tap may redraw the markers: it keeps the marker alive.
      auto marker = markerViewMarkers_[i];
      tapMarker(marker);
      return;
    }
  }
}
