#pragma once
// ZuGeocodeReplyParser: reads the web geocoder's XML reply into located
// addresses, in reply order.
//
//   std::vector<ZuGeoLocation> found = ZuGeocodeReplyParser::locationsOf(replyBytes);
//
// Each "result" gives one address: its "formatted_address", the short names
// of its address components by their "type" (postal code, route as street,
// street number, locality as city, country) and the "lat" and "lng" of its
// geometry's "location" (a viewport's corners are not read). A "type" takes
// the last short name seen, also one of an earlier result. Raises
// "InvalidXml" for a reply that is not XML or whose "status" is not "OK".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/geo/ZuGeoLocation.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSXMLParserDelegate.h"

class ZuGeocodeReplyParser : public NSXMLParserDelegate {
 public:
  static std::vector<ZuGeoLocation> locationsOf(const Bytes& reply);

  void didStartElement(std::string_view name, const NSXMLAttributes& attributes) override;
  void didEndElement(std::string_view name) override;
  void foundCharacters(std::string_view characters) override;

 private:
  enum class State { Results = 1, Result = 2, Geometry = 4, Location = 5, Latitude = 6, Longitude = 7 };

  State state_ = State::Results;
  std::string text_;
  std::optional<std::string> description_;
  ZuGeoLocation::Address address_;
  double latitude_ = 0;
  double longitude_ = 0;
  std::optional<std::string> lastShortName_;
  std::vector<ZuGeoLocation> locations_;
};
