/*
 * Reads the map's area from the bundle and asks the place store for the places inside it. The
 * bundle is read again on each request, and the call returns without a result, since the answer
 * goes to the store's handlers.
 */
#include "maps/overview/ZuMapArea.h"

#include "maps/ZuLocationMessageManager.h"
#include "platform/foundation/NSBundle.h"

namespace {

// Read at single precision, as the phone reads the bundle's numbers.
double mapAreaNumber(const ZuValue::Dictionary& area, const char* key) {
  // Rounding to single precision moves a number slightly: 50.7 becomes about 50.7000008.
  auto found = area.find(key);
  if (found == area.end()) return 0;
  if (const double* real = found->second.getIf<double>()) return static_cast<float>(*real);
  return static_cast<float>(found->second.integerValue());
}

}  // namespace

ZuMapArea ZuMapArea::fromBundle() {
  if (auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey("MapArea")) {
    if (const auto* area = value->getIf<ZuValue::Dictionary>()) {
      return {MapCoordinate(mapAreaNumber(*area, "MinLatitude"), mapAreaNumber(*area, "MinLongitude")),
              MapCoordinate(mapAreaNumber(*area, "MaxLatitude"), mapAreaNumber(*area, "MaxLongitude"))};
    }
  }
  // Reached when the entry is absent or is not a dictionary; an incomplete dictionary does not
  // fall back to these.
  return {MapCoordinate(kDefaultMinimumLatitude, kDefaultMinimumLongitude),
          MapCoordinate(kDefaultMaximumLatitude, kDefaultMaximumLongitude)};
}

void ZuMapArea::obtainLocationMessagesFromStore(const std::shared_ptr<ZuLocationMessageManager>& store) {
  if (!store) return;
  const auto area = fromBundle();
  store->obtainLocationMessagesForAreaWithMinimumCoordinateMaximumCoordinate(area.minimum, area.maximum);
}
