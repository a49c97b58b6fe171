/*
 * Keeps a tile's five counts in an array indexed by movement state and archives each under its own
 * key. Both accessors check the range, so a state outside 0 to 4 never reaches the array.
 */
#include "library/MapStatisticForTile.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kMapStatisticForTileRegistration("MapStatisticForTile", &MapStatisticForTile::initWithCoder);

// The archive's key of each movement state.
constexpr const char* kCountKeys[] = {"countForStateUnknown", "countForStateStationary", "countForStatePreMovement",
                                      "countForStateMoving", "countForStatePostMovement"};

}  // namespace

std::int32_t MapStatisticForTile::countForState(std::int32_t state) const {
  return state >= 0 && state < 5 ? counts_[static_cast<std::size_t>(state)] : 0;
}

void MapStatisticForTile::setCountForState(std::int32_t state, std::int32_t count) {
  if (state >= 0 && state < 5) counts_[static_cast<std::size_t>(state)] = count;
}

void MapStatisticForTile::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeInt32ForKey(tileXPos_, "tileXPos");
  coder.encodeInt32ForKey(tileYPos_, "tileYPos");
  // The stored files' order: Unknown, Stationary, Moving, PostMovement, PreMovement.
  for (std::int32_t state : {0, 1, 3, 4, 2}) {
    // The key is picked by state, not by position in the writing order: state 3 is written third,
    // under "countForStateMoving".
    coder.encodeInt32ForKey(countForState(state), kCountKeys[state]);
  }
}

std::string MapStatisticForTile::className() const { return "MapStatisticForTile"; }

std::shared_ptr<MapStatisticForTile> MapStatisticForTile::initWithCoder(NSKeyedUnarchiver& coder) {
  auto tile = std::make_shared<MapStatisticForTile>(coder.decodeInt32ForKey("tileXPos"), coder.decodeInt32ForKey("tileYPos"));
  // Reading can go in plain state order although writing does not, because each count is looked up
  // by its key.
  for (std::int32_t state = 0; state < 5; ++state) tile->setCountForState(state, coder.decodeInt32ForKey(kCountKeys[state]));
  return tile;
}
