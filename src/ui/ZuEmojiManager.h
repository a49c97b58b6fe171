#pragma once
// ZuEmojiManager: the app's own picture emojis: the ordered list of their
// tags and the width at which an emoji is drawn in text. An emoji is written
// in plain text as its tag in parentheses, "(LS)" for the tag "LS", and drawn
// from the bundle image "selwykicon_LS.png".
//
//   auto tags = ZuEmojiManager::defaultManager()->getEmojiTags();   // "LS", "SDI", ...
//
// One manager per environment, made on first use; safe from any thread to
// reach, its properties main thread only.

#include <memory>
#include <string>
#include <vector>

class ZuEmojiManager {
 public:
  ZuEmojiManager();

  static std::shared_ptr<ZuEmojiManager> defaultManager();
  // The bundle image name of a tag.
  static std::string imageNameForTag(const std::string& tag);

  const std::vector<std::string>& getEmojiTags() const { return emojiTags_; }
  void setEmojiTags(std::vector<std::string> tags) { emojiTags_ = std::move(tags); }
  double getEmojiSize() const { return emojiSize_; }
  void setEmojiSize(double size) { emojiSize_ = size; }

 private:
  std::vector<std::string> emojiTags_;
  double emojiSize_ = 16.0;
};
