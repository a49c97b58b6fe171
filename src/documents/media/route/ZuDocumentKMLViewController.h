#pragma once
// ZuDocumentKMLViewController: the map of a route document, titled
// "Wandelroute": the map screen of places (only those on this route) with the
// route drawn over it as one line in the colour and width of the route's
// line style (5 points under 1, otherwise its whole points; blue-grey
// without a colour), the camera fitted to the whole route. The route is the
// document's KML text; only the first placemark counts, as a line string or
// a polygon's outer ring. Each time the map screen draws its markers again
// while this screen shows, the route is drawn again on top.
//
//   auto route = std::make_shared<ZuDocumentKMLViewController>(kml, document, style);
//   navigation->pushViewControllerAnimated(route, true);
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "maps/overview/ZuMapOverview.h"
#include "platform/corelocation/CLLocationCoordinate2D.h"

struct NSNotification;
class UIColor;
class ZuDocumentViewerStyle;

class ZuDocumentKMLViewController : public ZuMapOverview {
 public:
  // Around the route and the markers when the camera fits them.
  static constexpr double kRoutePadding = 30;
  static constexpr double kDefaultTrackWidth = 5;

  ZuDocumentKMLViewController(std::string kmlRoute, std::shared_ptr<ZuDocument> document,
                              std::shared_ptr<ZuDocumentViewerStyle> style);
  ~ZuDocumentKMLViewController() override;

  void viewDidLoad() override;
  // Only start and stop hearing "refreshKMLRoute": the map screen's own
  // appearing steps do not run for the route.
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void setUI();
  // Reads the route's line style and its first placemark, then shows it.
  void loadRoute();
  // Draws the route as one line and fits the camera to it; nothing without
  // points.
  void showRoute();
  void focusMapToShowFullTrack();
  void focusMapToShowAllMarkers() override;

  const std::string& kmlRoute() const { return kmlRoute_; }
  const std::vector<CLLocationCoordinate2D>& tracks() const { return tracks_; }

 private:
  void onRefreshKMLRoute(const NSNotification& notification);

  std::string kmlRoute_;
  std::shared_ptr<ZuDocumentViewerStyle> style_;
  std::shared_ptr<UIColor> trackColor_;
  double trackWidth_ = 0;
  std::vector<CLLocationCoordinate2D> tracks_;
};
