/*
 * Finds messages and points of interest by place: messages inside a box or tied to geofences,
 * points within a radius of a position. Each search reads its numbers from the request first and
 * then walks a list loaded from one file. Numbers from requests and from stored records pass
 * through the same strict check, so a malformed record fails a search that reaches it. The stored
 * lists are not altered by searches; only setLocationMessages() replaces one.
 */
#include "devserver/internal/ZuDemoPlacesArea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// Distances treat the Earth as a sphere of this radius, on which one degree of latitude is about
// 111,195 metres.
constexpr double kEarthRadiusMetres = 6371000.0;

// The field as a finite number; raises "MissingRequiredField" or "InvalidField".
double placesRequiredDecimal(ZuClass& record, const std::string& name) {
  auto value = ZuDemoArea::field(record, name);
  // A field that is there but empty counts as missing, not as a bad number.
  if (!value || value->empty()) throw ZuException("MissingRequiredField", "Element '" + name + "' is mandatory");
  char* end = nullptr;
  const double number = std::strtod(value->c_str(), &end);
  // strtod stops at the first character it can't use, so "12a" fails the end test. It also accepts
  // "inf" and "nan" and gives infinity on overflow; isfinite refuses these.
  if (end != value->c_str() + value->size() || !std::isfinite(number)) {
    throw ZuException("InvalidField", name + " is not a number");
  }
  return number;
}

// Great-circle distance by the haversine formula, from degrees. The longitude difference enters
// only through a squared sine, so 179 and -179 come out 2 degrees apart, not 358.
double placesDistanceMetres(double latitude1, double longitude1, double latitude2, double longitude2) {
  const double toRadians = std::numbers::pi / 180.0;
  const double dLatitude = (latitude2 - latitude1) * toRadians;
  const double dLongitude = (longitude2 - longitude1) * toRadians;
  const double a = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) + std::cos(latitude1 * toRadians) *
                                                                          std::cos(latitude2 * toRadians) *
                                                                          std::sin(dLongitude / 2) * std::sin(dLongitude / 2);
  // For points on opposite sides of the Earth rounding can lift the root just above 1, where asin
  // would give NaN; min() holds it at 1.
  return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace

ZuDemoPlacesArea::ZuDemoPlacesArea(const std::filesystem::path& folder, ZuDemoState& state) : ZuDemoArea(state) {
  auto data = loadData(folder, "places.xml");
  locationMessages_ = data->list("LocationMessages")->items();
  poiTypes_ = data->list("PoiTypes")->items();
  pois_ = data->list("Pois")->items();
}

// Replaces the location messages alone; the points of interest and their types stay those of the
// file.
void ZuDemoPlacesArea::setLocationMessages(ZuClass& places) {
  locationMessages_ = places.list("LocationMessages")->items();
}

void ZuDemoPlacesArea::serveOn(const Serve& serve) {
  serve(kLocationMessageControl, "ObtainLocationMessagesForArea",
        handler(this, &ZuDemoPlacesArea::obtainLocationMessagesForArea));
  serve(kLocationMessageControl, "ObtainLocationMessagesForGeofence",
        handler(this, &ZuDemoPlacesArea::obtainLocationMessagesForGeofence));
  serve(kPoiControl, "QueryPoiTypes", handler(this, &ZuDemoPlacesArea::queryPoiTypes));
  serve(kPoiControl, "QueryPoisForPosition", handler(this, &ZuDemoPlacesArea::queryPoisForPosition));
}

ZuDevServer::Response ZuDemoPlacesArea::obtainLocationMessagesForArea(const Request& request) {
  // hasElement() is asked first so that a missing Area can be told apart and refused.
  auto area = request.message->hasElement("Area") ? request.message->class_("Area") : nullptr;
  if (!area) throw ZuException("MissingRequiredField", "Element 'Area' is mandatory");
  const double minimumLatitude = placesRequiredDecimal(*area, "MinimumLatitude");
  const double minimumLongitude = placesRequiredDecimal(*area, "MinimumLongitude");
  const double maximumLatitude = placesRequiredDecimal(*area, "MaximumLatitude");
  const double maximumLongitude = placesRequiredDecimal(*area, "MaximumLongitude");
  return answerList(request, {"DeviceCode"}, "LocationMessages", [&](const Codes&) {
    Items inside;
    for (const auto& message : locationMessages_) {
      // A message without its organisation's position lies in no area.
      auto organisation = message->hasElement("Organisation") ? message->class_("Organisation") : nullptr;
      if (!organisation || !field(*organisation, "OrganisationAddressLatitude") ||
          !field(*organisation, "OrganisationAddressLongitude")) {
        continue;
      }
      // Only a missing position is skipped above. One that is there but empty or not a number
      // raises here and fails the whole request.
      const double latitude = placesRequiredDecimal(*organisation, "OrganisationAddressLatitude");
      const double longitude = placesRequiredDecimal(*organisation, "OrganisationAddressLongitude");
      // Borders belong to the area, so a message exactly on the minimum or maximum is inside. A
      // minimum above its maximum matches nothing.
      if (latitude >= minimumLatitude && latitude <= maximumLatitude && longitude >= minimumLongitude &&
          longitude <= maximumLongitude) {
        inside.push_back(message);
      }
    }
    return inside;
  });
}

ZuDevServer::Response ZuDemoPlacesArea::obtainLocationMessagesForGeofence(const Request& request) {
  auto geofences = items(*request.message, "Geofences");
  return answerList(request, {"DeviceCode"}, "LocationMessages", [&](const Codes&) {
    Items found;
    // The answer follows the order of the requested geofences, and the file's order within each. A
    // message that matches two entries, such as the same code once with and once without its type,
    // is listed twice.
    for (const auto& geofence : geofences) {
      const std::string code = required(*geofence, "GeofenceCode");
      const auto type = field(*geofence, "GeofenceTriggerType");
      for (const auto& message : locationMessages_) {
        if (text(*message, "GeofenceCode") != code) continue;
        // A geofence without a type asks for every message of its code.
        if (type && text(*message, "LocationMessageTriggerType") != *type) continue;
        found.push_back(message);
      }
    }
    return found;
  });
}

ZuDevServer::Response ZuDemoPlacesArea::queryPoiTypes(const Request& request) {
  return answerList(request, {}, "PoiTypes", [&](const Codes&) { return poiTypes_; });
}

ZuDevServer::Response ZuDemoPlacesArea::queryPoisForPosition(const Request& request) {
  const double latitude = placesRequiredDecimal(*request.message, "LocationLatitude");
  const double longitude = placesRequiredDecimal(*request.message, "LocationLongitude");
  const double radius = placesRequiredDecimal(*request.message, "LocationBoundingRadius");
  const std::string typeCode = text(*request.message, "FilterPoiTypeCode");
  return answerList(request, {}, "Pois", [&](const Codes&) {
    std::vector<std::pair<double, std::shared_ptr<ZuClass>>> near;
    for (const auto& poi : pois_) {
      // Without a type code in the request, points of all types are considered.
      if (!typeCode.empty() && text(*poi, "PoiTypeCode") != typeCode) continue;
      const double distance = placesDistanceMetres(latitude, longitude, placesRequiredDecimal(*poi, "PoiLocationLatitude"),
                                                   placesRequiredDecimal(*poi, "PoiLocationLongitude"));
      // A point exactly on the radius is kept. The unrounded distance decides: with a radius of
      // 500, a point at 500.4 metres is left out although it would round to 500.
      if (distance > radius) continue;
      // The distance holds for this request's position only, so it is written to a copy and not to
      // the record in pois_.
      auto answered = copyOf(*poi, "Pois", {"PoiDistance"});
      // Whole metres, halves rounded up: 1234.5 is sent as "1235".
      answered->attribute("PoiDistance")->setValue(std::to_string(std::lround(distance)));
      near.emplace_back(distance, answered);
    }
    // Sorts by the unrounded distance, so points that show the same whole metres are still in true
    // order. Exact ties keep the file's order.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Items sorted;
    for (auto& [distance, poi] : near) sorted.push_back(poi);
    return sorted;
  });
}
