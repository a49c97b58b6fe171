#pragma once
// KemLumoImage: an image of the edition in a dark and a light variant; the data texts
// are kept as the server sends them.
//
//   auto record = KemLumoImage::imageWithFolderDocumentObjectPropertyValue(value);   // its nested values fill the
//   fields
//
// A code outside the record's fields is passed over; when a code comes
// twice the later value wins. Building never fails: an unreadable text
// leaves its field none, 0 or false.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class NSKeyedUnarchiver;

class KemLumoImage : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoImage() = default;
  explicit KemLumoImage(const Value& value);
  static std::shared_ptr<KemLumoImage> imageWithFolderDocumentObjectPropertyValue(const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoImage"; }
  static std::shared_ptr<KemLumoImage> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> imageId;
  std::optional<std::string> imageName;
  std::optional<std::string> imageDarkData;
  std::optional<std::string> imageLightData;
  std::int32_t imageType = 0;
};
