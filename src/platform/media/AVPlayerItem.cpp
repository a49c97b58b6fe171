/*
 * Reads the length while making the item, but leaves the loaded mark to a task on the main loop.
 */
#include "platform/media/AVPlayerItem.h"

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/media/ZuMovieFile.h"

std::shared_ptr<AVPlayerItem> AVPlayerItem::playerItemWithURL(const std::string& path) {
  const auto data = NSData::dataWithContentsOfFile(path);
  auto item = std::make_shared<AVPlayerItem>(path, (data ? ZuMovieFile::durationOfData(*data) : std::nullopt)
                                                       .value_or(CMTime::zero()));
  // The weak pointer lets an item dropped before the loop passes go without waiting for this task.
  NSRunLoop::mainRunLoop()->postTask([weak = std::weak_ptr<AVPlayerItem>(item)] {
    if (auto loaded = weak.lock()) loaded->loaded_ = true;
  });
  return item;
}
