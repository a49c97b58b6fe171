#pragma once
// ZuTestMusicAlbums: music-album documents for the tests of the music
// viewers: an "Album" topic with its cover and settings, and "Song" topics
// with or without audio; the same parts make the video books' documents.
//
//   auto album = ZuTestMusicAlbums::album("Blue", {{"Artist", "Ann"}}, {ZuTestMusicAlbums::track("One", 185)});

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "testing/ZuTestSounds.h"

namespace ZuTestMusicAlbums {

using Settings = std::vector<std::pair<std::string, std::string>>;

inline std::shared_ptr<ZuDocumentElement> element(std::int32_t type, const Settings& settings,
                                                  std::optional<Bytes> data = std::nullopt) {
  ZuDocumentElement::Properties properties;
  for (const auto& [code, value] : settings) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyValue = value}));
  }
  return std::make_shared<ZuDocumentElement>(type, 0, std::move(properties), std::move(data),
                                             ZuDocumentElement::Expressions{});
}

inline std::shared_ptr<ZuDocumentTopic> topic(std::string name, std::string type, ZuDocumentTopic::Elements elements) {
  return std::make_shared<ZuDocumentTopic>(std::move(name), std::move(type), 0, "", std::move(elements),
                                           ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
}

// A "Song" of that many seconds of audio (none below 0) by the artist.
inline std::shared_ptr<ZuDocumentTopic> track(std::string name, int seconds, std::string artist = "Ann") {
  std::optional<Bytes> audio;
  if (seconds >= 0) audio = ZuTestSounds::wave(seconds);
  return topic(std::move(name), "Song", {element(6, {}, audio), element(8, {{"Artist", artist}})});
}

// An "Album" topic with the settings on one element, then the tracks.
inline std::shared_ptr<ZuDocumentTopic> albumTopic(std::string name, const Settings& settings) {
  return topic(std::move(name), "Album", {element(1, settings)});
}

// A music album, or a document of the type given.
inline std::shared_ptr<ZuDocument> document(std::string code, ZuDocument::Topics topics,
                                            std::string type = "MusicAlbum") {
  return std::make_shared<ZuDocument>("{" + code + "}", code, "{F1}", "", code, std::move(type), 1,
                                      std::chrono::system_clock::time_point{}, std::move(topics), 0);
}

}  // namespace ZuTestMusicAlbums
