#pragma once
// ZuNarrowCastManager: a store of sample narrowcasts in the documents folder
// "ZuNarrowCasts". Made on an empty folder it writes ten sample messages
// ("Item 0" to "Item 9"); made again it adds nothing. The narrowcast screens
// read the library's narrowcasts, not this store.
//
//   ZuNarrowCastManager samples;
//   for (std::int32_t i = 0; i < samples.messageCount(); ++i) show(samples.messageAtIndex(i));
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/ZuFiles.h"

class ZuNarrowCast;

class ZuNarrowCastManager {
 public:
  ZuNarrowCastManager();

  // The number of files in the folder when the store was made; later
  // changes to the folder do not count.
  std::int32_t messageCount() const { return messageCount_; }
  // The narrowcast of the index-th file in file-name order; none for an index
  // outside the folder or a file that does not read.
  std::shared_ptr<ZuNarrowCast> messageAtIndex(std::int32_t index) const;
  // The height of the row view made for that narrowcast; 0 without one.
  std::int32_t heightForMessageAtIndex(std::int32_t index) const;

 private:
  ZuFiles messageStore_;
  std::int32_t messageCount_ = 0;
};
