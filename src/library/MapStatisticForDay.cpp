/*
 * Archives one weekday's statistics as a number and a dictionary of tiles, and rebuilds the day
 * entry by entry.
 */
#include "library/MapStatisticForDay.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kMapStatisticForDayRegistration("MapStatisticForDay", &MapStatisticForDay::initWithCoder);

}  // namespace

void MapStatisticForDay::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeInt32ForKey(weekDay_, "weekDay");
  ZuValue::Dictionary tiles;
  // Each tile pointer is wrapped in a ZuValue so that the whole map goes out as one dictionary;
  // keys such as "3-7" stay unchanged.
  for (const auto& [key, tile] : tiles_) tiles.emplace(key, ZuValue(tile));
  coder.encodeObjectForKey(ZuValue(std::move(tiles)), "tiles");
}

std::string MapStatisticForDay::className() const { return "MapStatisticForDay"; }

std::shared_ptr<MapStatisticForDay> MapStatisticForDay::initWithCoder(NSKeyedUnarchiver& coder) {
  auto day = std::make_shared<MapStatisticForDay>(coder.decodeInt32ForKey("weekDay"));
  ZuValue tiles = coder.decodeObjectForKey("tiles");
  // If "tiles" holds no dictionary, the day comes back with its weekday and no tiles.
  if (const auto* entries = tiles.getIf<ZuValue::Dictionary>()) {
    for (const auto& [key, value] : *entries) {
      // A damaged entry is left out.
      if (auto tile = value.objectOfClass<MapStatisticForTile>()) day->tiles_[key] = tile;
    }
  }
  return day;
}
