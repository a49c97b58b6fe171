/*
 * Turns a document's map element into a view with a still map. The factory reads the element's
 * properties into settings, lets a record's coordinates replace the position, and then takes one
 * of three paths: a map at once, a geocoding request on a later turn of the main loop, or an empty
 * frame. The geocoding path ends in the same map-building method, using the stored settings for
 * the marker and, when a place is found, for the zoom. Posted work and callbacks hold the view
 * weakly, so they do nothing once it is gone.
 */
#include "documents/media/ZuDocumentMapView.h"

#include <optional>
#include <vector>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "library/MapCoordinate.h"
#include "library/geo/ZuGeoCoder.h"
#include "maps/map/ZuMap.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIColor.h"

// Starts from the struct's defaults and overwrites a field for each code it knows. A missing code
// therefore keeps its default, such as zoom 17, and an unknown code is ignored.
ZuDocumentMapView::Settings ZuDocumentMapView::Settings::of(const ZuDocumentElement& element) {
  Settings settings;
  for (const auto& property : element.documentProperties()) {
    if (!property) continue;
    const std::string& code = property->documentPropertyCode();
    const std::string& value = property->documentPropertyValue();
    if (code == "Latitude") {
      settings.latitude = NSString::doubleValue(value);
    } else if (code == "Longitude") {
      settings.longitude = NSString::doubleValue(value);
    } else if (code == "ZoomLevel") {
      settings.zoomLevel = NSString::intValue(value);
    } else if (code == "MarkerRadius") {
      settings.markerRadius = NSString::intValue(value);
    } else if (code == "MarkerColor") {
      settings.markerColor = value;
    } else if (code == "MarkerType") {
      settings.markerType = NSString::intValue(value);
    } else if (code == "NavigationEnabled") {
      settings.navigationEnabled = NSString::boolValue(value);
    }
  }
  return settings;
}

// Public so that std::make_shared can call it; the private Passkey type steers callers to the
// factory functions.
ZuDocumentMapView::ZuDocumentMapView(Passkey, CGRect frame, Settings settings)
    : UIView(frame), settings_(std::move(settings)) {}

std::shared_ptr<ZuDocumentMapView>
ZuDocumentMapView::initWithFrameDocumentElementLocationDescriptionCustomLatitudeCustomLongitude(
    CGRect frame, const ZuDocumentElement& documentElement, const std::string& locationDescription,
    double customLatitude, double customLongitude) {
  Settings settings = Settings::of(documentElement);
  // Both parts are replaced together or not at all, so a record's latitude is never paired with
  // the element's longitude. A record with 51.5 and 0 leaves an element at 52.1, 5.3 where it was.
  if (customLatitude != 0 && customLongitude != 0) {
    settings.latitude = customLatitude;
    settings.longitude = customLongitude;
  }
  auto view = std::make_shared<ZuDocumentMapView>(Passkey{}, frame, settings);
  if (settings.latitude != 0 && settings.longitude != 0) {
    view->setGoogleMapWithFrameLatitudeLongitudeZoomLevelNavigationEnabledMarkerRadiusMarkerColorMarkerType(
        frame, settings.latitude, settings.longitude, settings.zoomLevel, settings.navigationEnabled,
        settings.markerRadius, settings.markerColor, settings.markerType);
  } else if (!locationDescription.empty()) {
    // The task holds its own copy of the text, as the caller's string may be gone by the time it
    // runs, and a weak pointer, so that it does not prolong the view's life.
    std::weak_ptr<ZuDocumentMapView> weak = view;
    NSRunLoop::mainRunLoop()->postTask([weak, locationDescription] {
      if (auto self = weak.lock()) self->geocode(locationDescription);
    });
  } else {
    // With neither a position nor a text there is nothing to show: the view takes no room and
    // googleMap() stays null.
    view->setFrame(CGRectZero);
  }
  return view;
}

std::shared_ptr<ZuDocumentMapView> ZuDocumentMapView::initWithFrameDocumentElement(
    CGRect frame, const ZuDocumentElement& documentElement) {
  // Empty text and zero coordinates rule out geocoding and the record's position, so the view
  // either uses the element's own position or collapses.
  return initWithFrameDocumentElementLocationDescriptionCustomLatitudeCustomLongitude(frame, documentElement, "", 0,
                                                                                      0);
}

// Runs from the posted task, not the constructor, because shared_from_this() needs a shared_ptr
// that already owns the view.
void ZuDocumentMapView::geocode(const std::string& locationDescription) {
  // The map service's web geocoder needs no server connection.
  geoCoder_ = std::make_shared<ZuGeoCoder>(ZuGeoCoder::kWebGeocoder, nullptr);
  std::weak_ptr<ZuDocumentMapView> weak = std::static_pointer_cast<ZuDocumentMapView>(shared_from_this());
  // Shared by both ways of failing: an answer that carries an exception and a request refused on
  // the spot.
  auto onFailure = [weak](const std::string& reason) {
    auto self = weak.lock();
    if (!self) return;
    ZuSystemLog::write("Received exception: " + reason);
    const Settings& s = self->settings_;
    // Only the position and the zoom are replaced; the element's marker or circle is still drawn,
    // at 0, 0.
    self->setGoogleMapWithFrameLatitudeLongitudeZoomLevelNavigationEnabledMarkerRadiusMarkerColorMarkerType(
        self->frame(), 0, 0, kWorldZoomLevel, s.navigationEnabled, s.markerRadius, s.markerColor, s.markerType);
  };
  try {
    geoCoder_->geocodeAddressOnGeocodeAddress(
        locationDescription, [weak, onFailure](const std::optional<std::vector<ZuGeoLocation>>& locations,
                                                const std::optional<ZuException>& failure) {
          // Locking keeps the view alive for the rest of the callback, including the building of
          // the map.
          auto self = weak.lock();
          if (!self) return;
          self->geoCoder_.reset();
          if (failure) {
            onFailure(failure->reason());
            return;
          }
          // The first place with a coordinate wins and the return skips the others. With no such
          // place no map is added and the view keeps its frame.
          for (const auto& location : locations.value_or(std::vector<ZuGeoLocation>{})) {
            if (!location.coordinate()) continue;
            const Settings& s = self->settings_;
            self->setGoogleMapWithFrameLatitudeLongitudeZoomLevelNavigationEnabledMarkerRadiusMarkerColorMarkerType(
                self->frame(), location.coordinate()->latitude(), location.coordinate()->longitude(), s.zoomLevel,
                s.navigationEnabled, s.markerRadius, s.markerColor, s.markerType);
            return;
          }
        });
  } catch (const ZuException& refused) {
    // A geocoder that refuses the request (no map service configured) fails like one that answers so.
    geoCoder_.reset();
    onFailure(refused.reason());
  }
}

void ZuDocumentMapView::setGoogleMapWithFrameLatitudeLongitudeZoomLevelNavigationEnabledMarkerRadiusMarkerColorMarkerType(
    CGRect frame, double latitude, double longitude, std::int32_t zoomLevel, bool /*navigationEnabled*/,
    std::int32_t markerRadius, const std::string& markerColor, std::int32_t markerType) {
  // A second call replaces the map; without this the old one would stay in the view beneath the
  // new one.
  if (googleMap_) googleMap_->removeFromSuperview();
  const MapCoordinate at(latitude, longitude);
  // The map is placed in the view's own coordinates, so only the size of the frame counts: a view
  // at 0, 100 still has its map at 0, 0.
  googleMap_ = std::make_shared<ZuMap>(CGRect{0, 0, frame.size.width, frame.size.height}, at, zoomLevel, false);
  googleMap_->setGestures({.scroll = false, .zoom = false, .tilt = false, .rotate = false});
  addSubview(googleMap_);
  // Other types, including the default 0, leave the map without an overlay. The colour is a
  // decimal number in text form: "16711680" is 0xff0000, red.
  if (markerType == 2) {
    googleMap_->addCircleToMapWithCoordinatesRadiusFillColor(
        at, markerRadius, UIColor::colorFromDecimal(static_cast<std::uint32_t>(NSString::intValue(markerColor))));
  } else if (markerType == 1) {
    googleMap_->addMarkerToMapWithTypeCoordinatesTitleSnippet(ZuMap::kMarkerCurrentLocation, at, "", "");
  }
}
