#pragma once
// AVPlayerItem: one movie file as a player plays it: its address, its
// length (ZuMovieFile) and how much of it has loaded, which is nothing
// until the main loop has passed once after the item was made, then all.
//
//   auto item = AVPlayerItem::playerItemWithURL(home + "/tmp/clip.mp4");
//   item->duration().seconds();   // 75
//   item->playableDuration();     // 0 now, 75 after a pass of the main loop
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/media/CMTime.h"

// Posted on the default notification centre, the item as its object, when
// a player reaches the item's end.
inline constexpr const char* AVPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";

class AVPlayerItem : public std::enable_shared_from_this<AVPlayerItem> {
 public:
  // The item of the file at the path; a file that is missing or is no
  // movie gives an item of length 0, which ends as soon as it plays.
  static std::shared_ptr<AVPlayerItem> playerItemWithURL(const std::string& path);
  // Use playerItemWithURL, which also starts the loading.
  AVPlayerItem(std::string path, CMTime duration) : path_(std::move(path)), duration_(duration) {}

  const std::string& url() const { return path_; }
  CMTime duration() const { return duration_; }
  // Seconds loaded: 0 until loaded, then the whole length.
  double playableDuration() const { return loaded_ ? duration_.seconds() : 0; }

 private:
  std::string path_;
  CMTime duration_;
  bool loaded_ = false;
};
