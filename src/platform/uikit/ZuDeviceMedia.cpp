/*
 * Supplies the pickers' pictures from one object per environment, kept in the environment's slot
 * and made on first use unless setShared has put another there. It starts with a generated photo,
 * which the camera also yields until a picture is set.
 */
#include "platform/uikit/ZuDeviceMedia.h"

#include <cstddef>

#include "platform/foundation/ZuEnvironment.h"
#include "platform/uikit/UIImage.h"

ZuDeviceMedia::ZuDeviceMedia() : photos_{{"Sample photo", samplePhoto()}} {}

std::shared_ptr<ZuDeviceMedia> ZuDeviceMedia::shared() {
  return ZuEnvironment::current()->slot<ZuDeviceMedia>().getOrMake([] { return std::make_shared<ZuDeviceMedia>(); });
}

void ZuDeviceMedia::setShared(std::shared_ptr<ZuDeviceMedia> media) {
  ZuEnvironment::current()->slot<ZuDeviceMedia>().set(std::move(media));
}

std::shared_ptr<UIImage> ZuDeviceMedia::cameraPicture() const {
  if (cameraPicture_) return cameraPicture_;
  // Null when no picture is set and the library is empty.
  return photos_.empty() ? nullptr : photos_.front().image;
}

std::shared_ptr<UIImage> ZuDeviceMedia::samplePhoto() {
  constexpr std::size_t kWidth = 320;
  constexpr std::size_t kHeight = 240;
  Bytes pixels(kWidth * kHeight * 4);
  for (std::size_t y = 0; y < kHeight; ++y) {
    const bool sky = y < kHeight * 2 / 3;
    for (std::size_t x = 0; x < kWidth; ++x) {
      std::uint8_t* pixel = &pixels[(y * kWidth + x) * 4];
      // Integer division: row 159, the last of the sky, gives 159 * 60 / 240 = 39, so green
      // reaches at most 189.
      const auto shade = static_cast<std::uint8_t>(y * 60 / kHeight);
      pixel[0] = sky ? static_cast<std::uint8_t>(90 + shade) : 230;
      pixel[1] = sky ? static_cast<std::uint8_t>(150 + shade) : 200;
      pixel[2] = sky ? 230 : 140;
      pixel[3] = 255;
    }
  }
  return std::make_shared<UIImage>(kWidth, kHeight, std::move(pixels));
}
