/*
 * Turns an address text into known addresses and a position into the known addresses around it,
 * and hands out stored map service answers as they stand on disk. The addresses are loaded once in
 * the constructor and then only read. The single and the batch position lookup share near(), which
 * does the filtering and ordering. Web requests bypass the addresses and read a file from maps_ at
 * each call.
 */
#include "devserver/internal/ZuDemoGeocodingArea.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/foundation/NSData.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// Raises "InvalidField" unless the whole text is one finite number. The name serves only the error
// message.
double demoDegreesOf(const std::string& value, std::string_view name) {
  double degrees = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), degrees);
  // from_chars stops at the first character it can't use, so "51.5x" leaves end short of the
  // text's end and is refused. It also reads "inf" and "nan", which the isfinite test turns away.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(degrees)) {
    throw ZuException("InvalidField", std::string(name) + " is not a number");
  }
  return degrees;
}

double demoDegrees(ZuClass& message, std::string_view name) {
  return demoDegreesOf(ZuDemoArea::required(message, name), name);
}

}  // namespace

ZuDemoGeocodingArea::ZuDemoGeocodingArea(const std::filesystem::path& folder, ZuDemoState& state)
    : ZuDemoArea(state), maps_(folder / "maps") {
  locations_ = loadData(folder, "geocoding.xml")->list("Locations")->items();
}

void ZuDemoGeocodingArea::serveOn(const Serve& serve) {
  serve(kGeocodingControl, "Geocode", handler(this, &ZuDemoGeocodingArea::geocode));
  serve(kGeocodingControl, "Georesolve", handler(this, &ZuDemoGeocodingArea::georesolve));
  serve(kGeocodingControl, "GeoresolveList", handler(this, &ZuDemoGeocodingArea::georesolveList));
  for (const char* path : {"/maps/api/geocode/xml", "/maps/api/directions/xml", "/maps/api/directions/json"}) {
    // The rest of the path becomes the fixture's file name: "/maps/api/geocode/xml" gives
    // "geocode/xml" and then "geocode.xml".
    std::string file = std::string(path).substr(std::string("/maps/api/").size());
    std::replace(file.begin(), file.end(), '/', '.');
    // file is captured by value because it ends with each turn of the loop, while the handler is
    // called later.
    serve(ZuDevServer::kWeb, path, [this, file](const Request& request) { return webFixture(request, file); });
  }
}

ZuDevServer::Response ZuDemoGeocodingArea::geocode(const Request& request) {
  std::string wanted = lower(required(*request.message, "LocationDescription"));
  ZuClass reply("Message");
  auto found = reply.list("Locations");
  for (const auto& location : locations_) {
    if (contains(text(*location, "LocationResolvedDescription"), wanted)) {
      found->append()->setElements(location->elements());
    }
  }
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoGeocodingArea::georesolve(const Request& request) {
  ZuClass reply("Message");
  reply.list("Locations")
      ->setItems(
          near(demoDegrees(*request.message, "LocationLatitude"), demoDegrees(*request.message, "LocationLongitude")));
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoGeocodingArea::georesolveList(const Request& request) {
  ZuClass reply("Message");
  auto resolved = reply.list("ResolveRequests");
  for (const auto& position : items(*request.message, "ResolveRequests")) {
    // Both numbers are read before the answer is appended, and one bad position fails the whole
    // batch.
    double latitude = demoDegrees(*position, "LocationLatitude");
    double longitude = demoDegrees(*position, "LocationLongitude");
    auto answer = resolved->append();
    // The position goes back as the request's own text, not as the parsed number written out
    // again.
    answer->attribute("LocationLatitude")->setValue(text(*position, "LocationLatitude"));
    answer->attribute("LocationLongitude")->setValue(text(*position, "LocationLongitude"));
    answer->list("Locations")->setItems(near(latitude, longitude));
  }
  return replyWith(request.operation, reply);
}

ZuDemoArea::Items ZuDemoGeocodingArea::near(double latitude, double longitude) const {
  std::vector<std::pair<double, std::shared_ptr<ZuClass>>> found;
  for (const auto& location : locations_) {
    double dLatitude = std::abs(demoDegrees(*location, "LocationLatitude") - latitude);
    double dLongitude = std::abs(demoDegrees(*location, "LocationLongitude") - longitude);
    // The area is a square, borders included: an address 0.009 off in both directions counts,
    // though it is about 0.0127 away in a straight line.
    if (dLatitude <= kNearDegrees && dLongitude <= kNearDegrees) {
      // The squared distance is enough for ordering, so no root is taken.
      found.emplace_back(dLatitude * dLatitude + dLongitude * dLongitude, location);
    }
  }
  // Addresses equally far away keep their file order.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Items nearest;
  for (auto& [distance, location] : found) nearest.push_back(location);
  return nearest;
}

// The web service answers every request with its fixture; a request without
// its key is denied, as the service does.
ZuDevServer::Response ZuDemoGeocodingArea::webFixture(const Request& request, const std::string& file) const {
  // The key is asked for the geocode fixture alone; directions are answered without one.
  if (text(*request.message, "key").empty() && file.starts_with("geocode")) {
    return Response::reply("<GeocodeResponse><status>REQUEST_DENIED</status></GeocodeResponse>", false);
  }
  // From here on this local hides the inherited text() helper used above.
  auto text = NSData::stringWithContentsOfFile(maps_ / file);
  if (!text) return Response::httpStatus(404, "");
  return Response::reply(std::move(*text), false);
}
