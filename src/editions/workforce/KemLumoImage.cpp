/*
 * Builds an image record with a dark and a light data text from the nested values of one property
 * value, and archives and restores it. The same table serves all three tasks, and the data texts
 * pass through it like the other texts, with no decoding step here.
 */
#include "editions/workforce/KemLumoImage.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

const Field<KemLumoImage> kImageFields[] = {{"ImageId", "imageId", &KemLumoImage::imageId},
                                            {"ImageName", "imageName", &KemLumoImage::imageName},
                                            {"ImageDarkData", "imageDarkData", &KemLumoImage::imageDarkData},
                                            {"ImageLightData", "imageLightData", &KemLumoImage::imageLightData},
                                            {"ImageType", "imageType", &KemLumoImage::imageType}};

const NSKeyedUnarchiver::Registration kImageRegistration("KemLumoImage", &KemLumoImage::initWithCoder);

}  // namespace

KemLumoImage::KemLumoImage(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    // Null entries are skipped. If only one variant comes, the other data text stays none, so
    // users of the record have to check the one they want.
    if (nested) KemLumoRecordFields::fillField<KemLumoImage>(*this, *nested, kImageFields);
  }
}

std::shared_ptr<KemLumoImage> KemLumoImage::imageWithFolderDocumentObjectPropertyValue(const Value& value) {
  return std::make_shared<KemLumoImage>(value);
}

void KemLumoImage::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoImage>(*this, coder, kImageFields);
}

std::shared_ptr<KemLumoImage> KemLumoImage::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoImage>();
  KemLumoRecordFields::decode<KemLumoImage>(*record, coder, kImageFields);
  return record;
}
