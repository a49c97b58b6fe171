#pragma once
// MapStatisticForDay: the movement statistics of one weekday (1 Monday to
// 7 Sunday): one MapStatisticForTile per tile, keyed "column-row".
//
//   MapStatisticForDay day(2);
//   day.tiles()["3-7"] = std::make_shared<MapStatisticForTile>(3, 7);
//
// Archived under "weekDay" and "tiles".

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "library/MapStatisticForTile.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapStatisticForDay : public NSCoding {
 public:
  using Tiles = std::map<std::string, std::shared_ptr<MapStatisticForTile>>;

  explicit MapStatisticForDay(std::int32_t weekDay) : weekDay_(weekDay) {}

  std::int32_t weekDay() const { return weekDay_; }
  Tiles& tiles() { return tiles_; }
  const Tiles& tiles() const { return tiles_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapStatisticForDay> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::int32_t weekDay_;
  Tiles tiles_;
};
