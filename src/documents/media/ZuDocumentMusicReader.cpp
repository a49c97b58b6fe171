/*
 * Stateless lookups that walk a topic's elements and the properties on them. They differ in which
 * elements count and in which match wins when a code occurs more than once, so callers must pick
 * with care. Those returning a plain string give "" both for a missing code and for an empty
 * value; firstSettingValue keeps the two apart.
 */
#include "documents/media/ZuDocumentMusicReader.h"

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"

namespace {

// The value of the last property of that code on the elements `take` accepts.
template <class Take>
std::string lastValueOn(const ZuDocumentTopic& topic, std::string_view code, Take take) {
  // Each match overwrites the one before, even with an empty value: "Ann" followed by "" gives "".
  // Null properties are skipped.
  std::string value;
  for (const auto& element : topic.documentElements()) {
    if (!take(*element)) continue;
    for (const auto& property : element->documentProperties()) {
      if (property && property->documentPropertyCode() == code) value = property->documentPropertyValue();
    }
  }
  return value;
}

}  // namespace

bool ZuDocumentMusicReader::isAlbum(const ZuDocumentTopic& topic) {
  return topic.documentTopicTypeCode() == kAlbumTopicType;
}

bool ZuDocumentMusicReader::isTrack(const ZuDocumentTopic& topic) {
  return topic.documentTopicTypeCode() == kTrackTopicType;
}

bool ZuDocumentMusicReader::hasAudio(const ZuDocumentTopic& topic) { return lastDataOfType(topic, kAudio).has_value(); }

std::optional<Bytes> ZuDocumentMusicReader::lastDataOfType(const ZuDocumentTopic& topic, std::int32_t type) {
  std::optional<Bytes> data;
  for (const auto& element : topic.documentElements()) {
    // An element of the right type but without data leaves an earlier find in place, so a cover
    // followed by an empty image element still gives the cover.
    if (element->documentElementType() == type && element->documentElementData()) data = element->documentElementData();
  }
  return data;
}

std::string ZuDocumentMusicReader::lastValueOutsideImages(const ZuDocumentTopic& topic, std::string_view code) {
  // An "Artist" on a cover image is passed over, while one on an audio or settings element counts.
  return lastValueOn(topic, code, [](const ZuDocumentElement& e) { return e.documentElementType() != kImage; });
}

std::string ZuDocumentMusicReader::lastSettingValue(const ZuDocumentTopic& topic, std::string_view code) {
  return lastValueOn(topic, code, [](const ZuDocumentElement& e) { return e.documentElementType() == kSettings; });
}

std::string ZuDocumentMusicReader::lastValue(const ZuDocumentTopic& topic, std::string_view code) {
  return lastValueOn(topic, code, [](const ZuDocumentElement&) { return true; });
}

std::string ZuDocumentMusicReader::firstValueOfLastElementWith(const ZuDocumentTopic& topic, std::string_view code) {
  std::string value;
  for (const auto& element : topic.documentElements()) {
    for (const auto& property : element->documentProperties()) {
      if (property && property->documentPropertyCode() == code) {
        value = property->documentPropertyValue();
        // Leaves only the inner loop, so a later element can still replace the value. Elements
        // holding [A, B] and [C] give C; [A, B] alone gives A, where lastValue would give B.
        break;
      }
    }
  }
  return value;
}

bool ZuDocumentMusicReader::hasSetting(const ZuDocumentTopic& topic, std::string_view code) {
  // Relies on firstSettingValue returning "" and not none when the code is there with an empty
  // value.
  return firstSettingValue(topic, code).has_value();
}

std::optional<std::string> ZuDocumentMusicReader::firstSettingValue(const ZuDocumentTopic& topic,
                                                                    std::string_view code) {
  std::optional<std::string> value;
  for (const auto& element : topic.documentElements()) {
    if (element->documentElementType() != kSettings) continue;
    for (const auto& property : element->documentProperties()) {
      if (!property || property->documentPropertyCode() != code) continue;
      // The first match is stored even if empty, which marks the code as present; after that only
      // an empty value is replaced. The values "", "x", "y" give "x".
      if (!value || value->empty()) value = property->documentPropertyValue();
    }
  }
  return value;
}
