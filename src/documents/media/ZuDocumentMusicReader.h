#pragma once
// ZuDocumentMusicReader: how the music viewers read a music-album document:
// its "Album" topic (the album's title, cover and settings) and its "Song"
// topics (a track each: title, audio element, "Artist" setting).
//
//   if (ZuDocumentMusicReader::isTrack(*topic) && ZuDocumentMusicReader::hasAudio(*topic)) play(*topic);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

class ZuDocumentTopic;

class ZuDocumentMusicReader {
 public:
  static constexpr const char* kAlbumTopicType = "Album";
  static constexpr const char* kTrackTopicType = "Song";
  static constexpr std::int32_t kImage = 2;
  static constexpr std::int32_t kAudio = 6;
  static constexpr std::int32_t kSettings = 8;

  static bool isAlbum(const ZuDocumentTopic& topic);
  static bool isTrack(const ZuDocumentTopic& topic);
  // One of its audio elements holds data.
  static bool hasAudio(const ZuDocumentTopic& topic);
  // The data of the last element of that type that has data.
  static std::optional<Bytes> lastDataOfType(const ZuDocumentTopic& topic, std::int32_t type);
  // The value of the last property of that code on elements other than
  // images; "" without one.
  static std::string lastValueOutsideImages(const ZuDocumentTopic& topic, std::string_view code);
  // The value of the last property of that code on settings elements; ""
  // without one.
  static std::string lastSettingValue(const ZuDocumentTopic& topic, std::string_view code);
  // The value of the last property of that code on any element; "" without one.
  static std::string lastValue(const ZuDocumentTopic& topic, std::string_view code);
  // The first value of that code on the last element that has one; ""
  // without one.
  static std::string firstValueOfLastElementWith(const ZuDocumentTopic& topic, std::string_view code);
  // A settings element holds a property of that code, whatever its value.
  static bool hasSetting(const ZuDocumentTopic& topic, std::string_view code);
  // The first non-empty value of that code on the settings elements, "" when
  // all are empty; none when no settings element has the code.
  static std::optional<std::string> firstSettingValue(const ZuDocumentTopic& topic, std::string_view code);
};
