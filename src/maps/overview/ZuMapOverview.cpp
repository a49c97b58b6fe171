#include "maps/overview/ZuMapOverview.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "library/MapBeaconRegion.h"
#include "library/MapCoordinate.h"
#include "library/MapGeofence.h"
#include "library/MapLibraryManager.h"
#include "library/MapLocation.h"
#include "library/MapProfileFunction.h"
#include "library/MapProfileModule.h"
#include "library/MapProfileProperty.h"
#include "library/MapUpdateHandler.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageManager.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "maps/ZuLocationMessageUpdateHandler.h"
#include "maps/overview/ZuLocationMessageView.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/maps/ZuMapOverlays.h"
#include "platform/maps/ZuMapView.h"
#include "platform/maps/ZuMotionDetector.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr const char* kRefreshKMLRoute = "refreshKMLRoute";
constexpr const char* kProfileModuleCode = "Lokari.App";
constexpr double kNavigationBarHeight = 44;
// The location button's frame from the map's right and bottom edges.
constexpr double kButtonRight = 74;
constexpr double kButtonBottom = 95;
constexpr double kButtonWidth = 59;
constexpr double kButtonHeight = 60;
constexpr double kButtonAboveCard = 192;
constexpr double kButtonCardDown = 75;
// No place further than this is ever auto-selected.
constexpr std::int32_t kAutoSelectSearchDistance = 10000;
constexpr std::int32_t kConfigurationElement = 8;

bool mapBundleFlag(const char* key) {
  auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
  return value && value->boolValue();
}

// A number of the "MapArea" dictionary, read at single precision as the
// phone reads it; a missing one reads as 0.
double mapAreaNumber(const ZuValue::Dictionary& area, const char* key) {
  auto found = area.find(key);
  if (found == area.end()) return 0;
  if (const double* real = found->second.getIf<double>()) return static_cast<float>(*real);
  return static_cast<float>(found->second.integerValue());
}

std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string trimmedOfWhiteSpace(const std::string& text) {
  const char* space = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string sixDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

CLLocationCoordinate2D addressOf(const ZuLocationMessage& message) {
  const auto& organisation = message.organisation();
  if (!organisation) return {0, 0};
  return {organisation->organisationAddressLatitude(), organisation->organisationAddressLongitude()};
}

bool samePosition(CLLocationCoordinate2D a, CLLocationCoordinate2D b) {
  return a.latitude == b.latitude && a.longitude == b.longitude;
}

}  // namespace

// Hands the library's and the place store's reports to the screen while it
// lives: both hold their handlers strongly.
class ZuMapOverview::Handler : public MapUpdateHandler, public ZuLocationMessageUpdateHandler {
 public:
  explicit Handler(std::weak_ptr<ZuMapOverview> screen) : screen_(std::move(screen)) {}

  void onObtainLocationMessagesForArea(const ZuLocationMessageUpdateHandler::Messages& messages) override {
    if (auto screen = screen_.lock()) screen->onObtainLocationMessagesForArea(messages);
  }
  void onObtainLocationMessagesForGeofence(const ZuLocationMessageUpdateHandler::Messages& messages) override {
    if (auto screen = screen_.lock()) screen->onObtainLocationMessagesForGeofence(messages);
  }
  void onLocationUpdate(const std::shared_ptr<MapLocation>& location) override {
    if (auto screen = screen_.lock()) screen->onLocationUpdate(location);
  }
  void onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region, const BeaconRegions&) override {
    if (auto screen = screen_.lock()) screen->onBeaconRegionEnteredBeacons(region);
  }
  void onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region) override {
    if (auto screen = screen_.lock()) screen->onBeaconRegionExited(region);
  }

 private:
  std::weak_ptr<ZuMapOverview> screen_;
};

ZuMapOverview::ZuMapOverview() = default;

ZuMapOverview::~ZuMapOverview() { unregisterHandlers(); }

void ZuMapOverview::viewDidLoad() {
  ZuViewController::viewDidLoad();
  selectedOrganisation_ = ZuVariables::getSelectedOrganisation();
  auto lokari = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  documentManager_ = lokari ? lokari->getDocumentManager() : nullptr;
  if (auto name = NSBundle::mainBundle()->objectForInfoDictionaryKey("MapCustomName")) {
    if (const auto* text = name->getIf<std::string>()) setTitle(ZuVapraSettings::localizedString(*text));
  }
  initialize();
}

void ZuMapOverview::initialize() {
  locationMessagesArea_.clear();
  locationMessagesGeofence_.clear();
  markers_.clear();
  auto lokari = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  mapLibraryManager_ = lokari ? lokari->getMapLibraryManager() : nullptr;
  locationMessageManager_ = lokari ? lokari->getLocationMessageManager() : nullptr;
  auto self = std::static_pointer_cast<ZuMapOverview>(shared_from_this());
  handler_ = std::make_shared<Handler>(self);
  registerHandlers();

  setViewMode(mapBundleFlag("MapAutoFocusMarkers") ? kViewModeOverview : kViewModeFollow);

  currentLocation_ = mapLibraryManager_ ? mapLibraryManager_->currentLocation() : nullptr;
  if (!currentLocation_ || currentLocation_->latitude() == 0 || currentLocation_->longitude() == 0) {
    currentLocation_ = std::make_shared<MapCoordinate>(kDefaultLatitude, kDefaultLongitude);
  }

  const CGRect root = view()->frame();
  mapView_ = std::make_shared<ZuMapView>(
      CGRect(0, 0, root.size.width, root.size.height - kNavigationBarHeight),
      ZuMapCameraPosition{currentLocation_->latitude(), currentLocation_->longitude(), double(kZoomLevel)});
  mapView_->setMyLocationEnabled(true);
  std::weak_ptr<ZuMapOverview> weak = self;
  mapView_->onMarkerTapped = [weak](ZuMapMarker& marker) {
    auto screen = weak.lock();
    return screen && screen->onMarkerTapped(marker);
  };
  mapView_->onTapAtCoordinate = [weak](CLLocationCoordinate2D coordinate) {
    if (auto screen = weak.lock()) screen->onTapAtCoordinate(coordinate);
  };
  mapView_->onCameraWillMove = [weak](bool) {
    if (auto screen = weak.lock()) screen->onCameraWillMove();
  };
  mapView_->onCameraIdle = [weak](const ZuMapCameraPosition&) {
    if (auto screen = weak.lock()) screen->onCameraIdle();
  };
  setView(mapView_);

  const double mapWidth = mapView_->width();
  const double mapHeight = mapView_->height();
  locationMessageViewOpen_ = false;
  locationMessageView_ = std::make_shared<ZuLocationMessageView>(
      CGRect(0, mapHeight + kNavigationBarHeight, mapWidth, kCardHeight), nullptr,
      mapBundleFlag("MapMarkerOrganisationAvailable"),
      std::static_pointer_cast<ZuLocationMessageViewUpdateHandler>(self));
  mapView_->addSubview(locationMessageView_);

  initializeButtons();

  if (mapLibraryManager_) {
    auto entered = mapLibraryManager_->getEnteredBeaconGeofenceCodes();
    if (!entered.empty()) {
      autoOpenedLocationMessageGeofenceCode_ = entered.front();
      autoOpenLocationMessage_ = true;
    }
  }
  if (mapBundleFlag("MapObtainLocationMessagesFromCache") && locationMessageManager_) {
    locationMessagesArea_ = locationMessageManager_->getLocationMessagesForArea();
    locationMessagesGeofence_ = locationMessageManager_->getLocationMessagesForGeofence();
    showMarkers();
  }
  reloadAreaLocationMessages();
  reloadGeofenceLocationMessages();
  initializeMotionDetection();
}

void ZuMapOverview::initializeButtons() {
  buttonViewMode_ = UIButton::buttonWithType(UIButtonType::Custom);
  buttonViewMode_->setFrame(CGRect(mapView_->width() - kButtonRight, mapView_->height() - kButtonBottom, kButtonWidth,
                                   kButtonHeight));
  buttonViewMode_->setImageForState(UIImage::imageNamed("IconLocationInactive"), UIControlStateNormal);
  buttonViewMode_->setImageForState(UIImage::imageNamed("IconLocationActive"), UIControlStateSelected);
  buttonViewMode_->addTargetActionForControlEvents(std::static_pointer_cast<ZuMapOverview>(shared_from_this()),
                                                   &ZuMapOverview::buttonViewModePressed, UIControlEventTouchUpInside);
  mapView_->addSubview(buttonViewMode_);
  buttonViewMode_->setSelected(viewMode_ == kViewModeFollow);
}

void ZuMapOverview::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  viewIsActive_ = true;
  registerHandlers();
  if (mapLibraryManager_) mapLibraryManager_->requestStateForActiveBeacons();
  ZuVariables::setSelectedOrganisation(selectedOrganisation_);
  if (documentManager_ && selectedOrganisation_) {
    documentManager_->setOrganisationCode(selectedOrganisation_->organisationCode);
  }
}

void ZuMapOverview::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  viewIsActive_ = false;
  if (mapLibraryManager_) mapLibraryManager_->resetLocationUpdateInterval();
  unregisterHandlers();
}

void ZuMapOverview::registerHandlers() {
  if (!handler_) return;
  if (mapLibraryManager_) mapLibraryManager_->registerUpdateHandler(handler_);
  if (locationMessageManager_) locationMessageManager_->registerUpdateHandler(handler_);
}

void ZuMapOverview::unregisterHandlers() {
  if (!handler_) return;
  if (mapLibraryManager_) mapLibraryManager_->unregisterUpdateHandler(handler_);
  if (locationMessageManager_) locationMessageManager_->unregisterUpdateHandler(handler_);
}

void ZuMapOverview::reloadAreaLocationMessages() {
  if (!locationMessageManager_) return;
  MapCoordinate minimum(kDefaultMinimumLatitude, kDefaultMinimumLongitude);
  MapCoordinate maximum(kDefaultMaximumLatitude, kDefaultMaximumLongitude);
  if (auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey("MapArea")) {
    if (const auto* area = value->getIf<ZuValue::Dictionary>()) {
      minimum = MapCoordinate(mapAreaNumber(*area, "MinLatitude"), mapAreaNumber(*area, "MinLongitude"));
      maximum = MapCoordinate(mapAreaNumber(*area, "MaxLatitude"), mapAreaNumber(*area, "MaxLongitude"));
    }
  }
  locationMessageManager_->obtainLocationMessagesForAreaWithMinimumCoordinateMaximumCoordinate(minimum, maximum);
}

void ZuMapOverview::reloadGeofenceLocationMessages() {
  if (!mapLibraryManager_ || !locationMessageManager_) return;
  auto entered = mapLibraryManager_->getEnteredBeaconGeofenceCodes();
  if (!entered.empty()) locationMessageManager_->obtainLocationMessagesForGeofenceWithGeofenceCodes(entered);
}

void ZuMapOverview::onObtainLocationMessagesForArea(const std::optional<Messages>& messages) {
  if (!messages || messages->empty()) return;
  locationMessagesArea_ = *messages;
  if (viewMode_ == kViewModeOverview && mapView_) {
    auto code = NSBundle::mainBundle()->objectForInfoDictionaryKey("OrganisationCode");
    const std::string* ownCode = code ? code->getIf<std::string>() : nullptr;
    for (const auto& message : locationMessagesArea_) {
      if (ownCode && message->organisation() && message->organisation()->organisationCode() == *ownCode) {
        mapView_->animateToLocation(addressOf(*message));
      }
    }
  }
  showMarkers();
}

void ZuMapOverview::onObtainLocationMessagesForGeofence(const std::optional<Messages>& messages) {
  if (!messages || messages->empty()) {
    autoOpenLocationMessage_ = false;
    return;
  }
  locationMessagesGeofence_ = *messages;
  if (autoOpenLocationMessage_ && !autoOpenedLocationMessageGeofenceCode_.empty() && !locationMessageViewOpen_) {
    auto match = std::find_if(locationMessagesGeofence_.begin(), locationMessagesGeofence_.end(), [&](const auto& m) {
      return m->geofenceCode() == autoOpenedLocationMessageGeofenceCode_;
    });
    if (match != locationMessagesGeofence_.end()) {
      locationMessageView_->updateWithLocationMessage(*match);
      showLocationMessage();
      mapView_->animateToLocation(addressOf(**match));
    }
    autoOpenLocationMessage_ = false;
  }
  showMarkers();
}

std::optional<CLLocationCoordinate2D> ZuMapOverview::markerPositionOfLocationMessage(
    const std::shared_ptr<ZuLocationMessage>& locationMessage) const {
  if (locationMessage->geofenceCode().empty()) return addressOf(*locationMessage);
  auto geofence = mapLibraryManager_ ? mapLibraryManager_->getGeofenceWithCode(locationMessage->geofenceCode()) : nullptr;
  if (!geofence || !geofence->centerCoordinate()) return std::nullopt;
  return CLLocationCoordinate2D{geofence->centerCoordinate()->latitude(), geofence->centerCoordinate()->longitude()};
}

void ZuMapOverview::showMarkers() {
  Messages all = locationMessagesArea_;
  all.insert(all.end(), locationMessagesGeofence_.begin(), locationMessagesGeofence_.end());
  if (all.empty() || !mapView_) return;
  mapView_->clear();
  markers_.clear();
  for (const auto& message : all) {
    if (!shouldShowMarkerForLocationMessage(message)) continue;
    // A geofence the library does not know gives its place no marker.
    auto position = markerPositionOfLocationMessage(message);
    if (!position) continue;
    bool selected = false;
    if (!message->geofenceCode().empty()) {
      selected = message->geofenceCode() == autoOpenedLocationMessageGeofenceCode_ ||
                 (selectedMarker_ && samePosition(selectedMarker_->position, *position));
    }
    auto marker = std::make_shared<ZuMapMarker>(*position);
    marker->title = message->locationMessageName();
    marker->iconName = getImageForMarkerWithSelectionStateLocationMessage(selected, message);
    marker->userData = message;
    mapView_->addMarker(marker);
    if (selected) {
      selectedMarker_ = marker;
      marker->zIndex = 1;
    }
    markers_.push_back(marker);
  }
  if (viewMode_ == kViewModeOverview) focusMapToShowAllMarkers();
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(kRefreshKMLRoute, nullptr);
}

void ZuMapOverview::focusMapToShowAllMarkers() {
  if (!markers_.empty()) {
    CLLocationCoordinate2D southWest{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    CLLocationCoordinate2D northEast{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const auto& marker : markers_) {
      southWest = {std::min(southWest.latitude, marker->position.latitude),
                   std::min(southWest.longitude, marker->position.longitude)};
      northEast = {std::max(northEast.latitude, marker->position.latitude),
                   std::max(northEast.longitude, marker->position.longitude)};
    }
    mapView_->moveCameraToFitBoundsWithPadding(southWest, northEast, kFocusPadding);
  }
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(kRefreshKMLRoute, nullptr);
}

void ZuMapOverview::onTapAtCoordinate(CLLocationCoordinate2D /*coordinate*/) {
  autoOpenedLocationMessageGeofenceCode_.clear();
  resetSelectedMarker();
  hideLocationMessage();
  reloadGeofenceLocationMessages();
}

bool ZuMapOverview::onMarkerTapped(ZuMapMarker& marker) {
  // Found by position, so that places sharing one marker show the first of them.
  std::shared_ptr<ZuLocationMessage> found;
  for (const auto& message : locationMessagesArea_) {
    if (samePosition(addressOf(*message), marker.position)) {
      found = message;
      break;
    }
  }
  for (const auto& message : locationMessagesGeofence_) {
    if (found) break;
    auto position = markerPositionOfLocationMessage(message);
    if (position && samePosition(*position, marker.position)) found = message;
  }
  if (!found) return false;
  auto tapped = std::find_if(markers_.begin(), markers_.end(), [&](const auto& m) { return m.get() == &marker; });
  if (tapped != markers_.end()) updateSelectedMarkerWithMarkerAnimate(*tapped, true);
  locationMessageView_->updateWithLocationMessage(found);
  if (!locationMessageViewOpen_) showLocationMessage();
  return true;
}

void ZuMapOverview::updateSelectedMarkerWithMarkerAnimate(const std::shared_ptr<ZuMapMarker>& marker, bool animate) {
  for (const auto& each : markers_) {
    each->iconName = getImageForMarkerWithSelectionStateLocationMessage(
        false, std::any_cast<std::shared_ptr<ZuLocationMessage>>(each->userData));
    each->zIndex = 0;
  }
  selectedMarker_ = marker;
  marker->iconName = getImageForMarkerWithSelectionStateLocationMessage(
      true, std::any_cast<std::shared_ptr<ZuLocationMessage>>(marker->userData));
  marker->zIndex = 1;
  mapView_->setSelectedMarker(marker);
  if (viewMode_ == kViewModeOverview || animate) {
    mapView_->animateToLocation(marker->position);
  } else {
    mapView_->setNeedsLayout();
  }
}

void ZuMapOverview::resetSelectedMarker() {
  if (!selectedMarker_) return;
  selectedMarker_->iconName = getImageForMarkerWithSelectionStateLocationMessage(
      false, std::any_cast<std::shared_ptr<ZuLocationMessage>>(selectedMarker_->userData));
  selectedMarker_.reset();
  if (mapView_) mapView_->setNeedsLayout();
}

void ZuMapOverview::onSetSelectedLocationMessage(const std::shared_ptr<ZuLocationMessage>& locationMessage) {
  if (!locationMessage) return;
  locationMessageView_->updateWithLocationMessage(locationMessage);
  if (!locationMessageViewOpen_) showLocationMessage();
  const CLLocationCoordinate2D address = addressOf(*locationMessage);
  for (const auto& marker : Markers(markers_)) {
    if (sixDecimals(marker->position.latitude) == sixDecimals(address.latitude) &&
        sixDecimals(marker->position.longitude) == sixDecimals(address.longitude)) {
      updateSelectedMarkerWithMarkerAnimate(marker, true);
    }
  }
}

void ZuMapOverview::moveCardAndButtons(double cardY, double buttonY) {
  locationMessageView_->setOriginY(cardY);
  buttonViewMode_->setOriginY(buttonY);
}

void ZuMapOverview::showLocationMessage() {
  const double mapHeight = mapView_->height();
  std::weak_ptr<ZuMapOverview> weak = std::static_pointer_cast<ZuMapOverview>(shared_from_this());
  UIView::animateWithDurationAnimationsCompletion(
      kCardAnimationDuration,
      [weak, mapHeight] {
        if (auto screen = weak.lock()) screen->moveCardAndButtons(mapHeight - kCardHeight, mapHeight - kButtonAboveCard);
      },
      [weak](bool) {
        if (auto screen = weak.lock()) screen->locationMessageViewOpen_ = true;
      });
}

void ZuMapOverview::hideLocationMessage() {
  resetSelectedMarker();
  const double mapHeight = mapView_->height();
  std::weak_ptr<ZuMapOverview> weak = std::static_pointer_cast<ZuMapOverview>(shared_from_this());
  UIView::animateWithDurationAnimationsCompletion(
      kCardAnimationDuration,
      [weak, mapHeight] {
        if (auto screen = weak.lock()) screen->moveCardAndButtons(mapHeight, mapHeight - kButtonCardDown);
      },
      [weak](bool) {
        if (auto screen = weak.lock()) screen->locationMessageViewOpen_ = false;
      });
}

void ZuMapOverview::onLocationMessageOpenDocumentDocumentVersionNumberFolderIdOrganisationCode(
    const std::string& documentCode, std::int32_t documentVersionNumber, const std::string& folderId,
    const std::string& organisationCode) {
  auto navigation = navigationController();
  if (!navigation) return;
  navigation->pushViewControllerAnimated(std::make_shared<ZuOrganisationDocument>(
                                             documentCode, documentVersionNumber, folderId, organisationCode, true, true),
                                         true);
}

void ZuMapOverview::onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region) {
  if (!isViewLoaded() || !viewIsActive_ || !region) return;
  if (!locationMessageViewOpen_) {
    resetSelectedMarker();
    autoOpenLocationMessage_ = true;
    autoOpenedLocationMessageGeofenceCode_ = region->identifier();
  }
  reloadGeofenceLocationMessages();
}

void ZuMapOverview::onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region) {
  if (!isViewLoaded() || !viewIsActive_ || !region) return;
  reloadGeofenceLocationMessages();
  if (region->identifier() == autoOpenedLocationMessageGeofenceCode_) {
    autoOpenLocationMessage_ = false;
    autoOpenedLocationMessageGeofenceCode_.clear();
    resetSelectedMarker();
    hideLocationMessage();
  }
}

std::string ZuMapOverview::getImageForMarkerWithSelectionStateLocationMessage(
    bool selected, const std::shared_ptr<ZuLocationMessage>& /*locationMessage*/) {
  return selected ? "Marker_Default_Selected" : "Marker_Default";
}

bool ZuMapOverview::shouldShowMarkerForLocationMessage(const std::shared_ptr<ZuLocationMessage>& locationMessage) const {
  if (!document_) return true;
  auto organisation = ZuVariables::getSelectedOrganisation();
  auto own = documentManager_ && organisation
                 ? documentManager_->getDocumentWithDocumentCodeFolderIdOrganisationCode(
                       locationMessage->documentCode(), locationMessage->folderId(), organisation->organisationCode)
                 : nullptr;
  if (!own) return true;
  const std::string route = lowerCased(document_->documentCode());
  bool anyRoutes = false;
  for (const auto& topic : own->documentTopics()) {
    for (const auto& element : topic->documentElements()) {
      if (element->documentElementType() != kConfigurationElement) continue;
      for (const auto& property : element->documentProperties()) {
        if (property->documentPropertyCode() != "ValidRoutes") continue;
        anyRoutes = true;
        const std::string& value = property->documentPropertyValue();
        std::size_t start = 0;
        while (start <= value.size()) {
          std::size_t end = value.find(',', start);
          if (end == std::string::npos) end = value.size();
          if (lowerCased(trimmedOfWhiteSpace(value.substr(start, end - start))) == route) return true;
          start = end + 1;
        }
      }
    }
  }
  return !anyRoutes;
}

void ZuMapOverview::setViewMode(std::int32_t viewMode) {
  viewMode_ = viewMode;
  switch (viewMode) {
    case kViewModeOverview:
    case kViewModeRoute:
      if (buttonViewMode_) buttonViewMode_->setSelected(false);
      if (mapLibraryManager_) mapLibraryManager_->resetLocationUpdateInterval();
      break;
    case kViewModeFollow:
      if (buttonViewMode_) buttonViewMode_->setSelected(true);
      if (mapLibraryManager_) mapLibraryManager_->setLocationUpdateInterval(getAutoUpdateInterval());
      onLocationUpdate(std::make_shared<MapLocation>(MapLocation::Fields{
          .coordinate = currentLocation_, .bearing = 0, .speed = 0}));
      break;
    case kViewModeCompass:
      if (mapLibraryManager_) mapLibraryManager_->resetLocationUpdateInterval();
      break;
    default:
      break;
  }
}

void ZuMapOverview::buttonViewModePressed() {
  const bool wasSelected = buttonViewMode_->isSelected();
  hideLocationMessage();
  setViewMode(wasSelected ? kViewModeOverview : kViewModeFollow);
}

void ZuMapOverview::onLocationUpdate(const std::shared_ptr<MapLocation>& location) {
  if (!location || !location->coordinate()) return;
  currentLocation_ = location->coordinate();
  if (viewMode_ != kViewModeFollow || !mapView_) return;
  animatingCameraToCurrentLocation_ = true;
  mapView_->animateToLocation({currentLocation_->latitude(), currentLocation_->longitude()});
  // The stand-in settles each move at once: the zoom is a second follow move.
  animatingCameraToCurrentLocation_ = true;
  mapView_->animateToZoom(kFollowZoom);

  std::shared_ptr<ZuLocationMessage> candidate;
  std::int32_t best = kAutoSelectSearchDistance;
  const std::int32_t limit = getAutoSelectDistance();
  Messages all = locationMessagesArea_;
  all.insert(all.end(), locationMessagesGeofence_.begin(), locationMessagesGeofence_.end());
  for (const auto& message : all) {
    const CLLocationCoordinate2D address = addressOf(*message);
    const std::int32_t distance =
        currentLocation_->distanceToCoordinate(MapCoordinate(address.latitude, address.longitude));
    if (distance < best && distance <= limit) {
      candidate = message;
      best = distance;
    }
  }
  if (candidate) onSetSelectedLocationMessage(candidate);
}

void ZuMapOverview::onCameraWillMove() {
  if (!animatingCameraToCurrentLocation_) setViewMode(kViewModeOverview);
}

void ZuMapOverview::onCameraIdle() { animatingCameraToCurrentLocation_ = false; }

namespace {

std::int32_t profileValueOr(const std::shared_ptr<MapLibraryManager>& library, const char* code,
                            std::int32_t fallback) {
  auto module = library ? library->obtainProfileModuleWithModuleCode(kProfileModuleCode) : nullptr;
  if (!module) return fallback;
  for (const auto& function : module->moduleFunctions()) {
    for (const auto& property : function->functionProperties()) {
      if (property->propertyCode() == code) return static_cast<std::int32_t>(ZuValue(property->propertyValue()).integerValue());
    }
  }
  return fallback;
}

}  // namespace

std::int32_t ZuMapOverview::getAutoUpdateInterval() const {
  return profileValueOr(mapLibraryManager_, "AutoUpdateInterval", kDefaultAutoUpdateInterval);
}

std::int32_t ZuMapOverview::getAutoSelectDistance() const {
  return profileValueOr(mapLibraryManager_, "AutoSelectDistance", kDefaultAutoSelectDistance);
}

void ZuMapOverview::initializeMotionDetection() {
  auto detector = ZuMotionDetector::sharedInstance();
  std::weak_ptr<ZuMapOverview> weak = std::static_pointer_cast<ZuMapOverview>(shared_from_this());
  detector->motionTypeChangedBlock = [weak](ZuMotionType type) {
    auto screen = weak.lock();
    if (screen && type != ZuMotionType::NotMoving) screen->setViewMode(kViewModeFollow);
  };
  detector->setUseM7IfAvailable(true);
  detector->startDetection();
}
