#pragma once
// ZuMapView: the map service's interactive map as a headless view: a camera
// (centre and zoom), the device's own position shown or not, and markers,
// circles and lines over the map. A headless process draws no map: the view
// places a small view for each marker at its point, so that the screen's
// picture shows where they stand.
//
//   auto map = std::make_shared<ZuMapView>(frame, ZuMapCameraPosition{52.37, 4.89, 15});
//   map->addMarker(marker);
//   map->onMarkerTapped = [](ZuMapMarker& m) { show(m); return true; };
//   map->animateToLocation({52.09, 5.11});
//   map->moveCameraToFitBoundsWithPadding(southWest, northEast, 90);
//
// Points follow the service's projection (Web Mercator, 256 points round
// the world at zoom 0, doubling with each zoom level); lines show as dots
// along their paths. Tests act as a person
// would: tapMarker, tapAtCoordinate, dragCameraTo, which call the closures
// the screen set, as the service does. Only valid on the main thread.

#include <functional>
#include <memory>
#include <vector>

#include "platform/corelocation/CLLocationCoordinate2D.h"
#include "platform/maps/ZuMapOverlays.h"
#include "platform/uikit/UIView.h"

class UIButton;

struct ZuMapCameraPosition {
  double latitude = 0;
  double longitude = 0;
  double zoom = 0;
  bool operator==(const ZuMapCameraPosition&) const = default;
};

class ZuMapView : public UIView {
 public:
  // The whole world, as far out as the service goes.
  static constexpr double kMinZoom = 1;
  static constexpr double kMaxZoom = 21;

  ZuMapView(CGRect frame, ZuMapCameraPosition camera);

  const ZuMapCameraPosition& camera() const { return camera_; }
  // Moves at once, as the service's camera update without animation.
  void setCamera(const ZuMapCameraPosition& camera);
  // Moves the centre there with an animation, keeping the zoom.
  void animateToLocation(CLLocationCoordinate2D target);
  void animateToZoom(double zoom);
  // How many animated moves were asked for.
  int animationCount() const { return animations_; }
  // Shows the box, as large as it fits within the view less the padding on
  // every side, at a zoom between kMinZoom and kMaxZoom.
  void moveCameraToFitBoundsWithPadding(CLLocationCoordinate2D southWest, CLLocationCoordinate2D northEast,
                                        double padding);

  // A person's gestures: dragging the map (scroll), pinching (zoom),
  // tilting and rotating it. All on at first.
  struct Gestures {
    bool scroll = true;
    bool zoom = true;
    bool tilt = true;
    bool rotate = true;
    bool operator==(const Gestures&) const = default;
  };
  const Gestures& gestures() const { return gestures_; }
  void setGestures(const Gestures& gestures) { gestures_ = gestures; }

  bool isMyLocationEnabled() const { return myLocationEnabled_; }
  void setMyLocationEnabled(bool enabled) { myLocationEnabled_ = enabled; }

  void addMarker(const std::shared_ptr<ZuMapMarker>& marker);
  void addCircle(const std::shared_ptr<ZuMapCircle>& circle);
  void addPolyline(const std::shared_ptr<ZuMapPolyline>& polyline);
  // Removes every marker, circle and line.
  void clear();
  const std::vector<std::shared_ptr<ZuMapMarker>>& markers() const { return markers_; }
  const std::vector<std::shared_ptr<ZuMapCircle>>& circles() const { return circles_; }
  const std::vector<std::shared_ptr<ZuMapPolyline>>& polylines() const { return polylines_; }
  // The layer beneath the markers that shows the lines; none without lines.
  const std::shared_ptr<UIView>& linesView() const { return linesView_; }
  // The marker shown with its information window; none at first.
  std::shared_ptr<ZuMapMarker> selectedMarker() const { return selectedMarker_.lock(); }
  void setSelectedMarker(const std::shared_ptr<ZuMapMarker>& marker);

  // Where a coordinate lies in the view, and back.
  CGPoint pointForCoordinate(CLLocationCoordinate2D coordinate) const;
  CLLocationCoordinate2D coordinateForPoint(CGPoint point) const;
  // Whether the coordinate is inside the view's current bounds.
  bool isVisible(CLLocationCoordinate2D coordinate) const;

  // The service's calls. A marker tap the closure does not handle (false, or
  // no closure) selects the marker.
  std::function<bool(ZuMapMarker&)> onMarkerTapped;
  std::function<void(CLLocationCoordinate2D)> onTapAtCoordinate;
  // Before a move: true when a person's gesture moves it.
  std::function<void(bool gesture)> onCameraWillMove;
  std::function<void(const ZuMapCameraPosition&)> onCameraIdle;

  // A person's taps and drag; a drag does nothing while scrolling is off.
  void tapMarker(const std::shared_ptr<ZuMapMarker>& marker);
  void tapAtCoordinate(CLLocationCoordinate2D coordinate);
  void dragCameraTo(CLLocationCoordinate2D centre);
  // A finger on a marker's view: tapMarker with its marker.
  void tapMarkerView(UIButton& view);

  void layoutSubviews() override;

 private:
  void moveCamera(const ZuMapCameraPosition& camera, bool gesture);
  void placeMarkerViews();
  void placeLineViews();

  ZuMapCameraPosition camera_;
  int animations_ = 0;
  bool myLocationEnabled_ = false;
  Gestures gestures_;
  std::vector<std::shared_ptr<ZuMapMarker>> markers_;
  std::vector<std::shared_ptr<ZuMapCircle>> circles_;
  std::vector<std::shared_ptr<ZuMapPolyline>> polylines_;
  std::weak_ptr<ZuMapMarker> selectedMarker_;
  std::vector<std::shared_ptr<UIButton>> markerViews_;
  // The dots of the lines; none without lines.
  std::shared_ptr<UIView> linesView_;
  // The marker of each view, in the same order.
  std::vector<std::shared_ptr<ZuMapMarker>> markerViewMarkers_;
};
