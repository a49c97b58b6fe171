#pragma once
// ZuMapOverview: the map screen of places. A full-screen map with a marker
// per place of the configured area ("MapArea") and of the beacon geofences
// the device is in, a card that slides up with the tapped place, and a
// location button that switches between showing every marker (overview)
// and following the device (follow). The bar's search button lists the
// area's places; with "MapPOIDirections" three buttons beside the card hand
// the route to the chosen place to the maps app; with
// "MapMarkerOrganisationAvailable" the card opens the place's organisation.
//
//   auto map = std::make_shared<ZuMapOverview>();
//   navigation->pushViewControllerAnimated(map, true);
//   // the store's answer draws the markers; a marker tap shows the card
//
// A route screen that specialises this one sets `document` before the view
// loads (markers of places off that route are left out), switches to route
// mode, replaces focusMapToShowAllMarkers and redraws its route on
// "refreshKMLRoute", posted after each drawing.
//
// View modes: 0 overview, 1 follow, 2 compass, 3 route. In follow mode the
// library reports a position every "AutoUpdateInterval" seconds of the
// profile module "Lokari.App" (5 without it), the camera follows it at zoom
// 18 and the nearest place within "AutoSelectDistance" metres (25 without
// it) is selected. Any camera move that following did not start returns to
// overview; the device starting to move returns to follow.
//
// Registered with the library and the place store from load on, again at
// each appearance, unregistered at each disappearance. Main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maps/overview/ZuLocationMessageViewUpdateHandler.h"
#include "maps/overview/ZuMapSearchDelegate.h"
#include "platform/corelocation/CLLocationCoordinate2D.h"
#include "platform/maps/ZuMapsLauncher.h"
#include "ui/ZuViewController.h"

class MapBeaconRegion;
class MapCoordinate;
class MapLibraryManager;
class MapLocation;
class UIButton;
class UIImage;
class ZuDocument;
class ZuDocumentManager;
class ZuFAB;
class ZuLocationMessage;
class ZuLocationMessageManager;
class ZuLocationMessageOrganisation;
class ZuLocationMessageView;
class ZuMap;
class ZuOrganisation;
struct ZuMapMarker;

class ZuMapOverview : public ZuViewController, public ZuLocationMessageViewUpdateHandler, public ZuMapSearchDelegate {
 public:
  using Messages = std::vector<std::shared_ptr<ZuLocationMessage>>;
  using Markers = std::vector<std::shared_ptr<ZuMapMarker>>;

  static constexpr std::int32_t kViewModeOverview = 0;
  static constexpr std::int32_t kViewModeFollow = 1;
  static constexpr std::int32_t kViewModeCompass = 2;
  static constexpr std::int32_t kViewModeRoute = 3;
  // Where the map opens while the device's position is unknown.
  static constexpr double kDefaultLatitude = 52.191053;
  static constexpr double kDefaultLongitude = 5.551035;
  static constexpr int kZoomLevel = 15;
  static constexpr double kFollowZoom = 18;
  static constexpr std::int32_t kDefaultAutoUpdateInterval = 5;
  static constexpr std::int32_t kDefaultAutoSelectDistance = 25;
  static constexpr double kCardHeight = 117;
  static constexpr double kCardAnimationDuration = 0.3;
  // Wide enough that no marker hides under the location button.
  static constexpr double kFocusPadding = 95;

  ZuMapOverview();
  ~ZuMapOverview() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The route document; set before the view loads.
  void setDocument(std::shared_ptr<ZuDocument> document) { document_ = std::move(document); }
  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  const std::shared_ptr<ZuMap>& mapView() const { return mapView_; }
  const Markers& markers() const { return markers_; }
  std::int32_t viewMode() const { return viewMode_; }

  void initialize();
  void initializeButtons();
  // Asks the store for the places of the bundle's "MapArea".
  void reloadAreaLocationMessages();
  // Asks the store for the places of the beacon geofences the device is in;
  // nothing when it is in none.
  void reloadGeofenceLocationMessages();
  // Draws a marker per place, area places first; an empty list keeps the map.
  void showMarkers();
  // Fits the camera to every marker; a route screen replaces it.
  virtual void focusMapToShowAllMarkers();

  // The place store's answers.
  void onObtainLocationMessagesForArea(const std::optional<Messages>& messages);
  void onObtainLocationMessagesForGeofence(const std::optional<Messages>& messages);

  // The map's calls.
  void onTapAtCoordinate(CLLocationCoordinate2D coordinate);
  // Shows the place standing at the marker's position: YES when there is one.
  bool onMarkerTapped(ZuMapMarker& marker);
  void onCameraWillMove();
  void onCameraIdle();

  void updateSelectedMarkerWithMarkerAnimate(const std::shared_ptr<ZuMapMarker>& marker, bool animate);
  void resetSelectedMarker();
  // Shows the place on the card and selects the markers at its address.
  void onSetSelectedLocationMessage(const std::shared_ptr<ZuLocationMessage>& locationMessage) override;
  // The search button: the search screen over the area's places (not the
  // geofences').
  void openSearch();
  void showLocationMessage();
  void hideLocationMessage();

  void onLocationMessageOpenDocumentDocumentVersionNumberFolderIdOrganisationCode(
      const std::string& documentCode, std::int32_t documentVersionNumber, const std::string& folderId,
      const std::string& organisationCode) override;
  // The card's organisation button: a stored organisation opens at once,
  // another through the loading screen, which loads it first.
  void onLocationMessageOpenOrganisation(const std::shared_ptr<ZuLocationMessageOrganisation>& organisation) override;
  // Selects the organisation, loads its folders and shows its tab bar.
  void openCustomOrganisation(const std::shared_ptr<ZuOrganisation>& organisation);
  void prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) override;

  // The direction buttons ("MapPOIDirections"), shown with the card: they
  // hand the route from the device to the selected place to the maps app.
  void onFABCarPressed();
  void onFABBusPressed();
  void onFABPedestrianPressed();
  void openDirectionsWithTravelMode(ZuTravelMode travelMode);
  // Empty without "MapPOIDirections".
  const std::shared_ptr<ZuFAB>& fabBus() const { return fabBus_; }
  const std::shared_ptr<ZuFAB>& fabCar() const { return fabCar_; }
  const std::shared_ptr<ZuFAB>& fabPedestrian() const { return fabPedestrian_; }

  // The library's calls.
  void onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region);
  void onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region);
  void onLocationUpdate(const std::shared_ptr<MapLocation>& location);

  // Marker images and the route filter. A place's marker shows the image
  // named after its document's map-marker code ("Default" without one) and
  // "Selected" or "Unselected", from the "MapMarkers" topics of the
  // organisation's "Images" document, at half its size; else the bundle's
  // "Marker_Default_Selected" or "Marker_Default".
  std::shared_ptr<UIImage> getImageForMarkerWithSelectionStateLocationMessage(
      bool selected, const std::shared_ptr<ZuLocationMessage>& locationMessage) const;
  // The image drawn into a new transparent bitmap of that size in points at
  // the main screen's scale; empty for a size without pixels.
  static std::shared_ptr<UIImage> imageWithImageScaledToSize(const UIImage& image, CGSize size);
  bool shouldShowMarkerForLocationMessage(const std::shared_ptr<ZuLocationMessage>& locationMessage) const;

  // View modes and following.
  void setViewMode(std::int32_t viewMode);
  void buttonViewModePressed();
  std::int32_t getAutoUpdateInterval() const;
  std::int32_t getAutoSelectDistance() const;
  void initializeMotionDetection();

  const std::shared_ptr<ZuMapMarker>& selectedMarker() const { return selectedMarker_; }
  const std::shared_ptr<ZuLocationMessageView>& locationMessageView() const { return locationMessageView_; }
  bool locationMessageViewOpen() const { return locationMessageViewOpen_; }
  const std::shared_ptr<UIButton>& buttonViewMode() const { return buttonViewMode_; }
  const Messages& locationMessagesArea() const { return locationMessagesArea_; }
  const Messages& locationMessagesGeofence() const { return locationMessagesGeofence_; }
  const std::shared_ptr<MapCoordinate>& currentLocation() const { return currentLocation_; }

 private:
  class Handler;

  // The position of a place's marker: its geofence's centre for a geofence
  // place, else its organisation's address; none when neither is known.
  std::optional<CLLocationCoordinate2D> markerPositionOfLocationMessage(
      const std::shared_ptr<ZuLocationMessage>& locationMessage) const;
  // The cached document of the place, in the selected organisation.
  std::shared_ptr<ZuDocument> ownDocumentOfLocationMessage(
      const std::shared_ptr<ZuLocationMessage>& locationMessage) const;
  void setMarkerImage(ZuMapMarker& marker, bool selected) const;
  void registerHandlers();
  void unregisterHandlers();
  void moveCardAndButtons(double cardY, double buttonY);
  void showDirectionButtons(bool shown);
  void handCustomOrganisationCodeTo(const std::shared_ptr<UIViewController>& screen) const;

  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuLocationMessageManager> locationMessageManager_;
  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<ZuMap> mapView_;
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuMapMarker> selectedMarker_;
  std::shared_ptr<MapCoordinate> currentLocation_;
  Markers markers_;
  Messages locationMessagesArea_;
  Messages locationMessagesGeofence_;
  std::shared_ptr<ZuLocationMessageView> locationMessageView_;
  bool locationMessageViewOpen_ = false;
  bool viewIsActive_ = false;
  bool autoOpenLocationMessage_ = false;
  std::string autoOpenedLocationMessageGeofenceCode_;
  std::shared_ptr<ZuOrganisation> selectedOrganisation_;
  std::string customOrganisationCode_;
  std::shared_ptr<UIButton> buttonViewMode_;
  std::shared_ptr<ZuFAB> fabBus_;
  std::shared_ptr<ZuFAB> fabCar_;
  std::shared_ptr<ZuFAB> fabPedestrian_;
  std::int32_t viewMode_ = kViewModeOverview;
  bool animatingCameraToCurrentLocation_ = false;
  // Registered with the library and the store in the screen's stead, so
  // that neither keeps the screen alive.
  std::shared_ptr<Handler> handler_;
};
