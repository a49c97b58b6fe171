/*
 * Runs the map screen. Places come in two lists, one for the map's area and one for the beacon
 * geofences the device is in; each new answer replaces its list and rebuilds the markers from
 * both. A tapped marker, a nearby position or an entered beacon fills the card and slides it up,
 * and the selected marker follows along. The view mode decides whether a new position moves the
 * camera. initialize has to build the map, then the card, then the buttons, because the later
 * steps use the earlier ones.
 */
#include "maps/overview/ZuMapOverview.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/loading/ZuLokariLoadOrganisation.h"
#include "content/loading/ZuLokariManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "files/ZuFileManager.h"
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
#include "maps/map/ZuMap.h"
#include "maps/overview/ZuLocationMessageView.h"
#include "maps/overview/ZuMapArea.h"
#include "maps/overview/ZuMapSearch.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/ZuException.h"
#include "platform/maps/ZuMapOverlays.h"
#include "platform/maps/ZuMapsLauncher.h"
#include "platform/maps/ZuMotionDetector.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIStoryboardSegue.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuFAB.h"

namespace {

constexpr const char* kRefreshKMLRoute = "refreshKMLRoute";
constexpr const char* kProfileModuleCode = "Lokari.App";
constexpr double kNavigationBarHeight = 44;
// The location button's frame from the map's right and bottom edges.
constexpr double kButtonRight = 74;
// The button is 60 high, so its lower edge starts out 35 above the bottom of the map. The
// direction buttons share this line.
constexpr double kButtonBottom = 95;
constexpr double kButtonWidth = 59;
constexpr double kButtonHeight = 60;
constexpr double kButtonAboveCard = 192;
constexpr double kButtonCardDown = 75;
// The direction buttons' icons.
constexpr std::uint32_t kFABPedestrian = 0;
constexpr std::uint32_t kFABBus = 1;
constexpr std::uint32_t kFABCar = 2;
// No place further than this is ever auto-selected.
constexpr std::int32_t kAutoSelectSearchDistance = 10000;
constexpr std::int32_t kImageElement = 2;
constexpr std::int32_t kConfigurationElement = 8;

// Marker images of the organisation's "Images" document are PNG (they
// need transparency) or JPEG.
std::shared_ptr<UIImage> imageFromData(const Bytes& data) {
  // JPEG is tried only when the PNG reader gives no image, so a null result means that neither
  // reader accepted the data.
  auto image = UIImageWithPNGData(data, 1);
  return image ? image : UIImageWithJPEGData(data);
}

// The app's own address scheme, that the maps app offers to come back by.
std::string appURLScheme() {
  // Takes the first scheme of the first address type. An entry that is absent, empty or of another
  // kind gives an empty text instead of an error.
  auto types = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleURLTypes");
  const auto* list = types ? types->getIf<ZuValue::Array>() : nullptr;
  if (!list || list->empty()) return "";
  const auto* type = list->front().getIf<ZuValue::Dictionary>();
  // Without a dictionary this iterator belongs to no container. The next line tests type first, so
  // it is not compared in that case.
  auto schemes = type ? type->find("CFBundleURLSchemes") : ZuValue::Dictionary::const_iterator();
  if (!type || schemes == type->end()) return "";
  const auto* names = schemes->second.getIf<ZuValue::Array>();
  const auto* first = names && !names->empty() ? names->front().getIf<std::string>() : nullptr;
  return first ? *first : "";
}

bool mapBundleFlag(const char* key) {
  auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
  return value && value->boolValue();
}

std::string lowerCased(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string trimmedOfWhiteSpace(const std::string& text) {
  const char* space = " \t\r\n\v\f";
  // A text of nothing but white space has no first character to keep, and is answered before
  // substr would be given npos.
  const auto first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string sixDecimals(double value) {
  char text[64];
  // Two coordinates count as equal when these texts match: 52.1234561 and 52.1234564 both give
  // 52.123456.
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

CLLocationCoordinate2D addressOf(const ZuLocationMessage& message) {
  const auto& organisation = message.organisation();
  // A place without an organisation is put at 0, 0, which callers treat as a position like any
  // other.
  if (!organisation) return {0, 0};
  return {organisation->organisationAddressLatitude(), organisation->organisationAddressLongitude()};
}

bool samePosition(CLLocationCoordinate2D a, CLLocationCoordinate2D b) {
  // An exact comparison works because marker positions are made by the same functions that produce
  // the values compared with them.
  return a.latitude == b.latitude && a.longitude == b.longitude;
}

}  // namespace

// Hands the library's and the place store's reports to the screen while it
// lives: both hold their handlers strongly.
class ZuMapOverview::Handler : public MapUpdateHandler, public ZuLocationMessageUpdateHandler {
 public:
  // The link is weak because a strong one would close a ring through the library and the store:
  // the screen would stay alive, and its destructor, which unregisters the handler, would not run.
  explicit Handler(std::weak_ptr<ZuMapOverview> screen) : screen_(std::move(screen)) {}

  // Locking gives a strong pointer for the length of the call, so the screen cannot be destroyed
  // while it handles a report. The other methods do the same.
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

// Covers a screen that goes away without viewWillDisappear. It does nothing if the view was not
// loaded, since there is no handler yet.
ZuMapOverview::~ZuMapOverview() { unregisterHandlers(); }

void ZuMapOverview::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // Remembered for the life of the screen. openCustomOrganisation changes the shared selection,
  // and viewWillAppear puts this one back.
  selectedOrganisation_ = ZuVariables::getSelectedOrganisation();
  auto lokari = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  documentManager_ = lokari ? lokari->getDocumentManager() : nullptr;
  if (auto name = NSBundle::mainBundle()->objectForInfoDictionaryKey("MapCustomName")) {
    if (const auto* text = name->getIf<std::string>()) setTitle(ZuVapraSettings::localizedString(*text));
  }
  auto search = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Plain);
  search->setImageNamed(
      ZuVapraSettings::bundleString("NavigationBarSearchIconName").value_or("IconNavigationBarSearch"));
  search->setTargetAction(std::static_pointer_cast<ZuMapOverview>(shared_from_this()), &ZuMapOverview::openSearch);
  search->barView()->setAccessibilityLabel(ZuVapraSettings::localizedString("Search"));
  navigationItem()->setRightBarButtonItem(search);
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
  // Needs the screen to be owned by a shared pointer, which is why this is not done in the
  // constructor.
  handler_ = std::make_shared<Handler>(self);
  registerHandlers();

  // On the first call there is no map or button yet, so this sets just the mode and the update
  // interval: onLocationUpdate returns before it moves a camera. initializeButtons later gives the
  // button the state that fits the mode.
  setViewMode(mapBundleFlag("MapAutoFocusMarkers") ? kViewModeOverview : kViewModeFollow);

  currentLocation_ = mapLibraryManager_ ? mapLibraryManager_->currentLocation() : nullptr;
  // A zero in either coordinate counts as no position yet, and the map then starts at the default
  // place.
  if (!currentLocation_ || currentLocation_->latitude() == 0 || currentLocation_->longitude() == 0) {
    currentLocation_ = std::make_shared<MapCoordinate>(kDefaultLatitude, kDefaultLongitude);
  }

  // Read before setView below replaces this view with the map.
  const CGRect root = view()->frame();
  mapView_ = std::make_shared<ZuMap>(CGRect(0, 0, root.size.width, root.size.height - kNavigationBarHeight),
                                     *currentLocation_, kZoomLevel, true);
  // The screen owns the map and the map owns these callbacks, so a strong pointer in them would
  // keep both alive for good.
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
  // The map becomes the screen's root view. The card and the buttons are therefore subviews of the
  // map and use its coordinates.
  setView(mapView_);

  const double mapWidth = mapView_->width();
  const double mapHeight = mapView_->height();
  locationMessageViewOpen_ = false;
  // The card waits below the visible map: with a map 500 high it starts at 544. Showing it moves
  // its top to the map's height less kCardHeight.
  locationMessageView_ = std::make_shared<ZuLocationMessageView>(
      CGRect(0, mapHeight + kNavigationBarHeight, mapWidth, kCardHeight), nullptr,
      mapBundleFlag("MapMarkerOrganisationAvailable"),
      std::static_pointer_cast<ZuLocationMessageViewUpdateHandler>(self));
  mapView_->addSubview(locationMessageView_);

  initializeButtons();

  // If the device is already inside a beacon's geofence, the first code found is noted for
  // opening. This comes before the markers are drawn and the places requested, because showMarkers
  // marks that code as selected and the geofence answer opens its card.
  if (mapLibraryManager_) {
    auto entered = mapLibraryManager_->getEnteredBeaconGeofenceCodes();
    if (!entered.empty()) {
      autoOpenedLocationMessageGeofenceCode_ = entered.front();
      autoOpenLocationMessage_ = true;
    }
  }
  // Stored places fill the map at once; the two requests below replace them when their answers
  // arrive.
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
  // setViewMode ran before this button existed, so the state is copied here.
  buttonViewMode_->setSelected(viewMode_ == kViewModeFollow);
  // Without this flag the three direction buttons stay null, which is why the methods that move or
  // show them test each one.
  if (!mapBundleFlag("MapPOIDirections")) return;
  auto tint = ZuVapraSettings::bundleString("NavigationBarBackgroundColor");
  auto colour = tint ? UIColor::colorFromHex(*tint) : nullptr;
  auto self = std::static_pointer_cast<ZuMapOverview>(shared_from_this());
  auto fab = [&](CGFloat right, std::uint32_t type, void (ZuMapOverview::*pressed)()) {
    auto button = std::make_shared<ZuFAB>(
        CGRect(mapView_->width() - right, mapView_->height() - kButtonBottom, kButtonWidth, kButtonHeight), colour,
        type);
    // Hidden until a card is shown, since directions need a chosen place.
    button->setHidden(true);
    button->addTargetActionForControlEvents(self, pressed, UIControlEventTouchUpInside);
    mapView_->addSubview(button);
    return button;
  };
  // The buttons stand 68 apart, starting from the location button at 74: 142, 210 and 278 from the
  // right edge. With a width of 59 that leaves gaps of 9.
  fabBus_ = fab(142, kFABBus, &ZuMapOverview::onFABBusPressed);
  fabCar_ = fab(210, kFABCar, &ZuMapOverview::onFABCarPressed);
  fabPedestrian_ = fab(278, kFABPedestrian, &ZuMapOverview::onFABPedestrianPressed);
}

void ZuMapOverview::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  viewIsActive_ = true;
  // Needed on each return to this screen, because viewWillDisappear took the handler out.
  registerHandlers();
  if (mapLibraryManager_) mapLibraryManager_->requestStateForActiveBeacons();
  // An organisation opened from a card changes the shared selection and the codes held by the
  // document and file managers. Coming back to the map restores all of them to the organisation
  // the map was opened for.
  ZuVariables::setSelectedOrganisation(selectedOrganisation_);
  if (!selectedOrganisation_) return;
  auto lokari = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  const std::string code = selectedOrganisation_->organisationCode.value_or("");
  if (documentManager_) documentManager_->setOrganisationCode(code);
  if (auto files = lokari ? lokari->getFileManager() : nullptr) files->setOrganisationCode(code);
  if (auto loader = lokari ? lokari->getLokariManager() : nullptr) {
    const auto& organisation = *selectedOrganisation_;
    // A kind the organisation lacks hands the loader no folder.
    auto folderIdOf = [](bool has, const std::optional<std::string>& folderId) {
      return has ? folderId.value_or("") : "";
    };
    loader->setOrganisationFolderId(
        folderIdOf(organisation.organisationHasOrganisation, organisation.organisationOrganisationFolderId));
    loader->setNewsFolderId(folderIdOf(organisation.organisationHasNews, organisation.organisationNewsFolderId));
    loader->setSharedFolderId(folderIdOf(organisation.organisationHasShared, organisation.organisationSharedFolderId));
    loader->setAdsFolderId(folderIdOf(organisation.organisationHasAds, organisation.organisationAdsFolderId));
  }
}

void ZuMapOverview::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // From here on beacon reports are ignored, even one that still reaches the screen.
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
  ZuMapArea::obtainLocationMessagesFromStore(locationMessageManager_);
}

void ZuMapOverview::reloadGeofenceLocationMessages() {
  if (!mapLibraryManager_ || !locationMessageManager_) return;
  // With no entered geofence nothing is requested, so the geofence list keeps its last answer.
  auto entered = mapLibraryManager_->getEnteredBeaconGeofenceCodes();
  if (!entered.empty()) locationMessageManager_->obtainLocationMessagesForGeofenceWithGeofenceCodes(entered);
}

void ZuMapOverview::onObtainLocationMessagesForArea(const std::optional<Messages>& messages) {
  // An empty answer changes nothing: the places and markers already shown stay.
  if (!messages || messages->empty()) return;
  locationMessagesArea_ = *messages;
  if (viewMode_ == kViewModeOverview && mapView_) {
    const auto ownCode = ZuVapraSettings::getOrganisationCode();
    for (const auto& message : locationMessagesArea_) {
      // The own code is optional and a message may lack an organisation, so both are tested before
      // the codes are compared. If several places match, the camera is sent to each in turn and
      // the last one counts.
      if (ownCode && message->organisation() && message->organisation()->organisationCode() == *ownCode) {
        mapView_->animateToLocation(addressOf(*message));
      }
    }
  }
  showMarkers();
}

void ZuMapOverview::onObtainLocationMessagesForGeofence(const std::optional<Messages>& messages) {
  if (!messages || messages->empty()) {
    // The pending opening is dropped, so a later answer to some other request does not open a card
    // by surprise.
    autoOpenLocationMessage_ = false;
    return;
  }
  locationMessagesGeofence_ = *messages;
  // Opens a card only for a beacon noted earlier and only while no card is open, so a place the
  // person is reading is not replaced.
  if (autoOpenLocationMessage_ && !autoOpenedLocationMessageGeofenceCode_.empty() && !locationMessageViewOpen_) {
    auto match = std::find_if(locationMessagesGeofence_.begin(), locationMessagesGeofence_.end(), [&](const auto& m) {
      return m->geofenceCode() == autoOpenedLocationMessageGeofenceCode_;
    });
    if (match != locationMessagesGeofence_.end()) {
      locationMessageView_->updateWithLocationMessage(*match);
      showLocationMessage();
      mapView_->animateToLocation(addressOf(**match));
    }
    // Used up by this answer, whether or not a place matched, so one beacon entry opens at most
    // one card.
    autoOpenLocationMessage_ = false;
  }
  showMarkers();
}

// A place with a geofence code stands at the centre of its geofence, any other at its
// organisation's address. The result is empty when the library does not know the geofence or its
// centre, and callers have to handle that.
std::optional<CLLocationCoordinate2D> ZuMapOverview::markerPositionOfLocationMessage(
    const std::shared_ptr<ZuLocationMessage>& locationMessage) const {
  if (locationMessage->geofenceCode().empty()) return addressOf(*locationMessage);
  auto geofence = mapLibraryManager_ ? mapLibraryManager_->getGeofenceWithCode(locationMessage->geofenceCode()) : nullptr;
  if (!geofence || !geofence->centerCoordinate()) return std::nullopt;
  return CLLocationCoordinate2D{geofence->centerCoordinate()->latitude(), geofence->centerCoordinate()->longitude()};
}

void ZuMapOverview::showMarkers() {
  // Area places come first, then geofence places. A place that is in both lists gets two markers.
  Messages all = locationMessagesArea_;
  all.insert(all.end(), locationMessagesGeofence_.begin(), locationMessagesGeofence_.end());
  // With no places the method leaves before clearing, so the old markers stay on the map.
  if (all.empty() || !mapView_) return;
  mapView_->clear();
  markers_.clear();
  for (const auto& message : all) {
    if (!shouldShowMarkerForLocationMessage(message)) continue;
    // A geofence the library does not know gives its place no marker.
    auto position = markerPositionOfLocationMessage(message);
    if (!position) continue;
    bool selected = false;
    // Rebuilding makes new marker objects, so the selection of a geofence place has to be found
    // again. It is either the place whose card a beacon opened, or one that stands exactly where
    // the selected marker stood.
    if (!message->geofenceCode().empty()) {
      selected = message->geofenceCode() == autoOpenedLocationMessageGeofenceCode_ ||
                 (selectedMarker_ && samePosition(selectedMarker_->position, *position));
    }
    auto marker = std::make_shared<ZuMapMarker>(*position);
    marker->title = message->locationMessageName();
    // Has to be set before setMarkerImage, which reads the message back from userData to choose
    // the picture.
    marker->userData = message;
    setMarkerImage(*marker, selected);
    mapView_->addMarker(marker);
    if (selected) {
      selectedMarker_ = marker;
      // Raises the selected marker above its neighbours, which have 0 after a selection.
      marker->zIndex = 1;
    }
    markers_.push_back(marker);
  }
  if (viewMode_ == kViewModeOverview) focusMapToShowAllMarkers();
  // In overview mode focusMapToShowAllMarkers has just posted this too, so observers hear it twice
  // for one rebuild.
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(kRefreshKMLRoute, nullptr);
}

void ZuMapOverview::focusMapToShowAllMarkers() {
  if (!markers_.empty()) {
    // The corners start at the far ends of the number range, so the first marker replaces both.
    // Markers at 52.1, 4.3 and 51.9, 4.5 give 51.9, 4.3 and 52.1, 4.5. The other start has to be
    // lowest(), since min() of a double is a small positive number.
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
  // Cleared before the reload below, or showMarkers would select the same geofence marker again
  // when the answer arrives.
  autoOpenedLocationMessageGeofenceCode_.clear();
  resetSelectedMarker();
  hideLocationMessage();
  reloadGeofenceLocationMessages();
}

bool ZuMapOverview::onMarkerTapped(ZuMapMarker& marker) {
  // Found by position, so that places sharing one marker show the first of them.
  std::shared_ptr<ZuLocationMessage> found;
  // Area places are searched before geofence places, so at a shared position the area place is the
  // one shown.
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
  // The map hands over a plain reference, while the selection needs the shared pointer, so the
  // marker is looked up by its address. If it is no longer in the list the card is still filled,
  // but the selection does not change.
  auto tapped = std::find_if(markers_.begin(), markers_.end(), [&](const auto& m) { return m.get() == &marker; });
  if (tapped != markers_.end()) updateSelectedMarkerWithMarkerAnimate(*tapped, true);
  locationMessageView_->updateWithLocationMessage(found);
  // An open card just changes its texts in place and does not slide again.
  if (!locationMessageViewOpen_) showLocationMessage();
  return true;
}

void ZuMapOverview::updateSelectedMarkerWithMarkerAnimate(const std::shared_ptr<ZuMapMarker>& marker, bool animate) {
  // All markers go back to the plain picture first, so that no more than one looks selected
  // whatever was chosen before.
  for (const auto& each : markers_) {
    setMarkerImage(*each, false);
    each->zIndex = 0;
  }
  selectedMarker_ = marker;
  setMarkerImage(*marker, true);
  marker->zIndex = 1;
  mapView_->setSelectedMarker(marker);
  // Overview mode brings the camera to the marker in any case; in the other modes the caller
  // decides. Without a camera move the map is asked for a layout instead.
  if (viewMode_ == kViewModeOverview || animate) {
    mapView_->animateToLocation(marker->position);
  } else {
    mapView_->setNeedsLayout();
  }
}

void ZuMapOverview::resetSelectedMarker() {
  if (!selectedMarker_) return;
  // The picture is changed before the pointer is dropped, because afterwards the marker could not
  // be reached from here.
  setMarkerImage(*selectedMarker_, false);
  selectedMarker_.reset();
  if (mapView_) mapView_->setNeedsLayout();
}

void ZuMapOverview::onSetSelectedLocationMessage(const std::shared_ptr<ZuLocationMessage>& locationMessage) {
  if (!locationMessage) return;
  locationMessageView_->updateWithLocationMessage(locationMessage);
  if (!locationMessageViewOpen_) showLocationMessage();
  // Markers are matched by the organisation's address, not by the geofence's centre. A geofence
  // place whose centre lies elsewhere therefore fills the card without selecting its marker.
  const CLLocationCoordinate2D address = addressOf(*locationMessage);
  // Looping over a copy keeps the loop valid even if markers_ is refilled while a selection moves
  // the camera. If several markers share the position, the last one ends up selected.
  for (const auto& marker : Markers(markers_)) {
    if (sixDecimals(marker->position.latitude) == sixDecimals(address.latitude) &&
        sixDecimals(marker->position.longitude) == sixDecimals(address.longitude)) {
      updateSelectedMarkerWithMarkerAnimate(marker, true);
    }
  }
}

void ZuMapOverview::openSearch() {
  auto navigation = navigationController();
  if (!navigation) return;
  auto search = std::make_shared<ZuMapSearch>();
  search->setDelegate(std::static_pointer_cast<ZuMapOverview>(shared_from_this()));
  // The search gets the area's places; those known only through a geofence are not handed over.
  search->setAllLocationMessages(locationMessagesArea_);
  search->setTitle(ZuVapraSettings::localizedString("Search"));
  navigation->pushViewControllerAnimated(search, true);
}

void ZuMapOverview::moveCardAndButtons(double cardY, double buttonY) {
  locationMessageView_->setOriginY(cardY);
  buttonViewMode_->setOriginY(buttonY);
  for (const auto& fab : {fabBus_, fabCar_, fabPedestrian_}) {
    if (fab) fab->setOriginY(buttonY);
  }
}

void ZuMapOverview::showDirectionButtons(bool shown) {
  for (const auto& fab : {fabBus_, fabCar_, fabPedestrian_}) {
    if (fab) fab->setHidden(!shown);
  }
}

void ZuMapOverview::showLocationMessage() {
  const double mapHeight = mapView_->height();
  // Shown before the slide, so the buttons are seen moving up together with the card.
  showDirectionButtons(true);
  std::weak_ptr<ZuMapOverview> weak = std::static_pointer_cast<ZuMapOverview>(shared_from_this());
  UIView::animateWithDurationAnimationsCompletion(
      kCardAnimationDuration,
      [weak, mapHeight] {
        if (auto screen = weak.lock()) screen->moveCardAndButtons(mapHeight - kCardHeight, mapHeight - kButtonAboveCard);
      },
      [weak](bool) {
        // The flag changes when the slide has ended. Until then the card counts as closed, and
        // another request to show it starts a slide to the same place.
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
        // The card's top goes to the bottom edge of the map, which puts all of it out of sight.
        // The height is captured when the slide is requested.
        if (auto screen = weak.lock()) screen->moveCardAndButtons(mapHeight, mapHeight - kButtonCardDown);
      },
      [weak](bool) {
        if (auto screen = weak.lock()) {
          // Hidden after the slide and not before, so the buttons leave the screen with the card.
          screen->showDirectionButtons(false);
          screen->locationMessageViewOpen_ = false;
        }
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

void ZuMapOverview::onFABCarPressed() { openDirectionsWithTravelMode(ZuTravelMode::Driving); }

void ZuMapOverview::onFABBusPressed() { openDirectionsWithTravelMode(ZuTravelMode::Transit); }

void ZuMapOverview::onFABPedestrianPressed() { openDirectionsWithTravelMode(ZuTravelMode::Walking); }

void ZuMapOverview::openDirectionsWithTravelMode(ZuTravelMode travelMode) {
  // A place chosen on the card whose marker was not found (a geofence
  // place, one from the search) is still where the person wants to go.
  std::optional<CLLocationCoordinate2D> destination;
  if (selectedMarker_) {
    destination = selectedMarker_->position;
  } else if (const auto& shown = locationMessageView_ ? locationMessageView_->locationMessage() : nullptr) {
    destination = markerPositionOfLocationMessage(shown);
  }
  // Nothing opens when no place is chosen or when the shown place's geofence has no known
  // position.
  if (!destination || !currentLocation_) return;
  ZuMapsLauncher::current()->openDirectionsRequest({{currentLocation_->latitude(), currentLocation_->longitude()},
                                                    *destination,
                                                    travelMode,
                                                    appURLScheme() + "://",
                                                    {"Chrome", "Safari"}});
}

void ZuMapOverview::onLocationMessageOpenOrganisation(
    const std::shared_ptr<ZuLocationMessageOrganisation>& organisation) {
  if (!organisation || organisation->organisationCode().empty()) return;
  // Kept in a member because the loading screen gets it later: through prepareForSegueSender when
  // a segue is used, or directly below when the scene is created by hand.
  customOrganisationCode_ = organisation->organisationCode();
  auto lokari = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  auto organisations = lokari ? lokari->getOrganisationManager() : nullptr;
  // An organisation already stored opens at once. One that is not goes through the loading screen,
  // which receives just the code.
  if (auto stored = organisations ? organisations->getOrganisationWithCode(customOrganisationCode_) : nullptr) {
    openCustomOrganisation(stored);
    return;
  }
  if (storyboard()) {
    performSegueWithIdentifierSender("toLoadOrganisation", shared_from_this());
    return;
  }
  // Opened without a storyboard of its own: the loading scene of the app's.
  auto main = UIStoryboard::storyboardWithName("Main");
  auto navigation = navigationController();
  if (!main || !navigation) return;
  try {
    auto loading = main->instantiateViewControllerWithIdentifier("ZuLokariLoadOrganisationVC");
    handCustomOrganisationCodeTo(loading);
    navigation->pushViewControllerAnimated(loading, true);
  } catch (const ZuException&) {
    // A build without the loading scene stays on the map.
  }
}

void ZuMapOverview::openCustomOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) {
  if (!organisation) return;
  // Changes the shared selection but not selectedOrganisation_, so that viewWillAppear can restore
  // the map's own organisation on return.
  ZuVariables::setSelectedOrganisation(organisation);
  auto lokari = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  const std::string code = organisation->organisationCode.value_or("");
  // The managers learn the new code before the loader is asked for any folder.
  if (documentManager_) documentManager_->setOrganisationCode(code);
  if (auto files = lokari ? lokari->getFileManager() : nullptr) files->setOrganisationCode(code);
  if (auto loader = lokari ? lokari->getLokariManager() : nullptr) {
    loader->loadOrganisationRootFolder();
    // Each folder is requested only if it has an id, so an organisation without news or ads causes
    // no request for them.
    if (const auto& id = organisation->organisationOrganisationFolderId; id && !id->empty())
      loader->loadOrganisationOrganisationFolderWithFolderId(*id);
    if (const auto& id = organisation->organisationNewsFolderId; id && !id->empty())
      loader->loadOrganisationNewsFolderWithFolderId(*id);
    if (const auto& id = organisation->organisationSharedFolderId; id && !id->empty())
      loader->loadOrganisationSharedFolderWithFolderId(*id);
    if (const auto& id = organisation->organisationAdsFolderId; id && !id->empty())
      loader->loadOrganisationAdsFolderWithFolderId(*id);
  }
  auto main = UIStoryboard::storyboardWithName("Main");
  auto navigation = navigationController();
  if (!main || !navigation) return;
  try {
    navigation->pushViewControllerAnimated(main->instantiateViewControllerWithIdentifier("customOrganisationTabBar"),
                                           true);
  } catch (const ZuException&) {
    // A build without the organisation's tab bar stays on the map.
  }
}

void ZuMapOverview::prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) {
  ZuViewController::prepareForSegueSender(segue, sender);
  if (segue.identifier() == "toLoadOrganisation") handCustomOrganisationCodeTo(segue.destinationViewController());
}

void ZuMapOverview::handCustomOrganisationCodeTo(const std::shared_ptr<UIViewController>& screen) const {
  // A null screen or one of another type fails the cast and is left as it is, so any destination
  // can be passed in.
  if (auto loading = std::dynamic_pointer_cast<ZuLokariLoadOrganisation>(screen)) {
    loading->setCustomOrganisationCode(customOrganisationCode_);
  }
}

void ZuMapOverview::onBeaconRegionEnteredBeacons(const std::shared_ptr<MapBeaconRegion>& region) {
  // Reports are dropped while the map is not in front; viewWillAppear asks for the beacons' state
  // again.
  if (!isViewLoaded() || !viewIsActive_ || !region) return;
  // An open card stays as it is. The geofence places are still reloaded below, so the new beacon's
  // markers appear.
  if (!locationMessageViewOpen_) {
    resetSelectedMarker();
    autoOpenLocationMessage_ = true;
    // This identifier is later compared with the places' geofence codes, so a card opens only
    // where the two are the same text.
    autoOpenedLocationMessageGeofenceCode_ = region->identifier();
  }
  reloadGeofenceLocationMessages();
}

void ZuMapOverview::onBeaconRegionExited(const std::shared_ptr<MapBeaconRegion>& region) {
  if (!isViewLoaded() || !viewIsActive_ || !region) return;
  reloadGeofenceLocationMessages();
  // Leaving some other region must not close the card, so only the region noted for opening does.
  // Clearing the code also keeps the next rebuild from selecting its marker again.
  if (region->identifier() == autoOpenedLocationMessageGeofenceCode_) {
    autoOpenLocationMessage_ = false;
    autoOpenedLocationMessageGeofenceCode_.clear();
    resetSelectedMarker();
    hideLocationMessage();
  }
}

std::shared_ptr<ZuDocument> ZuMapOverview::ownDocumentOfLocationMessage(
    const std::shared_ptr<ZuLocationMessage>& locationMessage) const {
  // Uses the shared selection at the time of the call. Without a document manager, organisation or
  // message there is no document, and callers fall back to their defaults.
  auto organisation = ZuVariables::getSelectedOrganisation();
  if (!documentManager_ || !organisation || !locationMessage) return nullptr;
  return documentManager_->getDocumentWithDocumentCodeFolderIdOrganisationCode(
      locationMessage->documentCode(), locationMessage->folderId(), organisation->organisationCode);
}

std::shared_ptr<UIImage> ZuMapOverview::getImageForMarkerWithSelectionStateLocationMessage(
    bool selected, const std::shared_ptr<ZuLocationMessage>& locationMessage) const {
  auto images = documentManager_ && selectedOrganisation_
                    ? documentManager_->getDocumentWithDocumentCodeFolderIdOrganisationCode(
                          "Images", "", selectedOrganisation_->organisationCode)
                    : nullptr;
  // A picture of the organisation's own is looked for only if both its images document and the
  // place's document are found; otherwise the method goes straight to the bundled markers.
  auto own = images ? ownDocumentOfLocationMessage(locationMessage) : nullptr;
  if (own) {
    const std::string& markerCode = own->documentTypeMapMarkerCode();
    // The picture's name joins the marker code and the state: a code of Shop gives ShopSelected or
    // ShopUnselected, and an empty code gives DefaultSelected or DefaultUnselected. The comparison
    // below is exact, including case.
    const std::string name = (markerCode.empty() ? "Default" : markerCode) + (selected ? "Selected" : "Unselected");
    for (const auto& topic : images->documentTopics()) {
      if (topic->documentTopicTypeCode() != "MapMarkers") continue;
      for (const auto& element : topic->documentElements()) {
        if (element->documentElementType() != kImageElement) continue;
        for (const auto& property : element->documentProperties()) {
          if (property->documentPropertyCode() != "Name" || property->documentPropertyValue() != name) continue;
          auto data = documentManager_->getImageWithDocumentElementId(element->documentElementId());
          auto image = data ? imageFromData(*data) : nullptr;
          // Missing or unreadable data does not end the search, so a later element with the same
          // name can still supply the picture.
          if (!image) continue;
          const CGSize size = image->size();
          // The picture is shown at half its size: one of 64 by 64 becomes 32 by 32 points.
          return imageWithImageScaledToSize(*image, CGSize{size.width / 2, size.height / 2});
        }
      }
    }
  }
  return UIImage::imageNamed(selected ? "Marker_Default_Selected" : "Marker_Default");
}

std::shared_ptr<UIImage> ZuMapOverview::imageWithImageScaledToSize(const UIImage& image, CGSize size) {
  const CGFloat scale = UIScreen::mainScreen()->scale();
  // The size is given in points, so on a screen of scale 2 a picture of 30 points gets 60 pixels.
  // The scale is passed on with the result, which keeps it at 30 points.
  const auto width = static_cast<std::size_t>(std::lround(size.width * scale));
  const auto height = static_cast<std::size_t>(std::lround(size.height * scale));
  // A side that rounds to no pixels gives no image, which also keeps the divisions below from
  // dividing by zero.
  if (width == 0 || height == 0) return nullptr;
  // The copy below works on raw rows and columns, so a picture stored turned has to be set upright
  // first.
  auto upright = image.ensureOrientationUp();
  const std::size_t sourceWidth = upright->pixelWidth();
  const std::size_t sourceHeight = upright->pixelHeight();
  const Bytes& source = upright->pixels();
  Bytes pixels(width * height * 4);
  // Each new pixel takes the source pixel under its centre; transparency stays.
  for (std::size_t y = 0; y < height; ++y) {
    // This is (y + 0.5) * sourceHeight / height in whole numbers. Going from 4 rows to 2 takes
    // rows 1 and 3.
    const std::size_t sourceY = std::min(sourceHeight - 1, (2 * y + 1) * sourceHeight / (2 * height));
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t sourceX = std::min(sourceWidth - 1, (2 * x + 1) * sourceWidth / (2 * width));
      std::copy_n(source.begin() + static_cast<std::ptrdiff_t>((sourceY * sourceWidth + sourceX) * 4), 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>((y * width + x) * 4));
    }
  }
  return std::make_shared<UIImage>(width, height, std::move(pixels), scale);
}

void ZuMapOverview::setMarkerImage(ZuMapMarker& marker, bool selected) const {
  marker.iconName = selected ? "Marker_Default_Selected" : "Marker_Default";
  // any_cast throws if userData does not hold exactly this pointer type, so a marker passed in
  // here must carry its message.
  marker.icon = getImageForMarkerWithSelectionStateLocationMessage(
      selected, std::any_cast<std::shared_ptr<ZuLocationMessage>>(marker.userData));
}

bool ZuMapOverview::shouldShowMarkerForLocationMessage(const std::shared_ptr<ZuLocationMessage>& locationMessage) const {
  // Without a route document every place is shown. With one, a place is hidden only if its own
  // document lists valid routes and this route is not among them.
  if (!document_) return true;
  auto own = ownDocumentOfLocationMessage(locationMessage);
  if (!own) return true;
  const std::string route = lowerCased(document_->documentCode());
  bool anyRoutes = false;
  for (const auto& topic : own->documentTopics()) {
    for (const auto& element : topic->documentElements()) {
      if (element->documentElementType() != kConfigurationElement) continue;
      for (const auto& property : element->documentProperties()) {
        if (property->documentPropertyCode() != "ValidRoutes") continue;
        // Set as soon as a list exists, even an empty one, so an empty list hides the place on any
        // route that has a code.
        anyRoutes = true;
        const std::string& value = property->documentPropertyValue();
        std::size_t start = 0;
        // The value is split at its commas. With "R1, r2" the pieces become r1 and r2, so a route
        // R2 matches and R3 does not. The loop ends because start moves past the end of the value
        // after the last piece.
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
      // Replays the last known position, so the camera goes there at once and does not wait for
      // the next report.
      onLocationUpdate(std::make_shared<MapLocation>(MapLocation::Fields{
          .coordinate = currentLocation_, .bearing = 0, .speed = 0}));
      break;
    case kViewModeCompass:
      // The button keeps its state in this mode, unlike in the modes above.
      if (mapLibraryManager_) mapLibraryManager_->resetLocationUpdateInterval();
      break;
    default:
      break;
  }
}

void ZuMapOverview::buttonViewModePressed() {
  // Read before setViewMode below, which changes it. A selected button means the map is following,
  // so pressing it returns to the overview.
  const bool wasSelected = buttonViewMode_->isSelected();
  hideLocationMessage();
  setViewMode(wasSelected ? kViewModeOverview : kViewModeFollow);
}

void ZuMapOverview::onLocationUpdate(const std::shared_ptr<MapLocation>& location) {
  if (!location || !location->coordinate()) return;
  // Stored in every mode, because directions start from it even when the camera does not follow.
  currentLocation_ = location->coordinate();
  if (viewMode_ != kViewModeFollow || !mapView_) return;
  // Marks the coming move as the screen's own. Otherwise onCameraWillMove would take it for a move
  // by hand and leave follow mode.
  animatingCameraToCurrentLocation_ = true;
  mapView_->animateToLocationWithCoordinates(*currentLocation_);
  // The stand-in settles each move at once: the zoom is a second follow move.
  animatingCameraToCurrentLocation_ = true;
  mapView_->animateToZoom(kFollowZoom);

  std::shared_ptr<ZuLocationMessage> candidate;
  std::int32_t best = kAutoSelectSearchDistance;
  const std::int32_t limit = getAutoSelectDistance();
  Messages all = locationMessagesArea_;
  all.insert(all.end(), locationMessagesGeofence_.begin(), locationMessagesGeofence_.end());
  for (const auto& message : all) {
    // Distances go to the organisation's address, for geofence places too, so a place without an
    // organisation is measured from 0, 0.
    const CLLocationCoordinate2D address = addressOf(*message);
    const std::int32_t distance =
        currentLocation_->distanceToCoordinate(MapCoordinate(address.latitude, address.longitude));
    // The limit itself still counts, but a place has to be strictly nearer than the best so far.
    // With a limit of 50 and distances of 40, 40 and 60, the first place at 40 is chosen.
    if (distance < best && distance <= limit) {
      candidate = message;
      best = distance;
    }
  }
  if (candidate) onSetSelectedLocationMessage(candidate);
}

void ZuMapOverview::onCameraWillMove() {
  // A camera move that starts while the flag is off, such as a drag, ends follow mode, so later
  // positions do not pull the map away.
  if (!animatingCameraToCurrentLocation_) setViewMode(kViewModeOverview);
}

// Clears the mark once the camera rests, so the next move counts as the person's own unless
// onLocationUpdate sets it again.
void ZuMapOverview::onCameraIdle() { animatingCameraToCurrentLocation_ = false; }

namespace {

std::int32_t profileValueOr(const std::shared_ptr<MapLibraryManager>& library, const char* code,
                            std::int32_t fallback) {
  // The profile is read on each call, so a changed value takes effect the next time it is needed.
  // The first property with the code wins, in whichever function it stands; a missing module or
  // property gives the fallback.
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
  // The detector is shared and holds one block, so this replaces one set earlier. The weak pointer
  // keeps that shared object from holding on to a closed map screen.
  detector->motionTypeChangedBlock = [weak](ZuMotionType type) {
    auto screen = weak.lock();
    // Any kind of movement switches to follow mode, even if the overview was chosen by hand;
    // standing still leaves the mode as it is.
    if (screen && type != ZuMotionType::NotMoving) screen->setViewMode(kViewModeFollow);
  };
  detector->setUseM7IfAvailable(true);
  // Started last, so that the block is already in place for the first report.
  detector->startDetection();
}
