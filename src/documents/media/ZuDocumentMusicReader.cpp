#include "documents/media/ZuDocumentMusicReader.h"

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"

namespace {

// The value of the last property of that code on the elements `take` accepts.
template <class Take>
std::string lastValueOn(const ZuDocumentTopic& topic, std::string_view code, Take take) {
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
    if (element->documentElementType() == type && element->documentElementData()) data = element->documentElementData();
  }
  return data;
}

std::string ZuDocumentMusicReader::lastValueOutsideImages(const ZuDocumentTopic& topic, std::string_view code) {
  return lastValueOn(topic, code, [](const ZuDocumentElement& e) { return e.documentElementType() != kImage; });
}

std::string ZuDocumentMusicReader::lastSettingValue(const ZuDocumentTopic& topic, std::string_view code) {
  return lastValueOn(topic, code, [](const ZuDocumentElement& e) { return e.documentElementType() == kSettings; });
}
