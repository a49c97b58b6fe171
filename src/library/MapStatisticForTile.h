#pragma once
// MapStatisticForTile: how many logged positions of one weekday fell in one
// tile of the statistics area, per movement state. Columns and rows count
// from 1 at the area's minimum longitude and latitude.
//
//   MapStatisticForTile tile(3, 7);
//   tile.setCountForState(1, tile.countForState(1) + 1);   // one more Stationary
//
// Archived under "tileXPos", "tileYPos", "countForStateUnknown",
// "countForStateStationary", "countForStateMoving",
// "countForStatePostMovement" and "countForStatePreMovement".

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapStatisticForTile : public NSCoding {
 public:
  MapStatisticForTile(std::int32_t tileXPos, std::int32_t tileYPos) : tileXPos_(tileXPos), tileYPos_(tileYPos) {}

  std::int32_t tileXPos() const { return tileXPos_; }
  std::int32_t tileYPos() const { return tileYPos_; }
  // The count of a movement state 0 to 4; 0 for any other.
  std::int32_t countForState(std::int32_t state) const;
  // Ignored for a state outside 0 to 4.
  void setCountForState(std::int32_t state, std::int32_t count);

  std::int32_t countForStateUnknown() const { return countForState(0); }
  std::int32_t countForStateStationary() const { return countForState(1); }
  std::int32_t countForStatePreMovement() const { return countForState(2); }
  std::int32_t countForStateMoving() const { return countForState(3); }
  std::int32_t countForStatePostMovement() const { return countForState(4); }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapStatisticForTile> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::int32_t tileXPos_;
  std::int32_t tileYPos_;
  // By movement state.
  std::array<std::int32_t, 5> counts_{};
};
