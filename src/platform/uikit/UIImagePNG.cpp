/*
 * Converts between an image's RGBA bytes and PNG data in memory, through libpng's simplified
 * interface. Writing makes two passes, one to learn the length and one to fill the buffer; reading
 * parses the header first, so that the size can be judged before pixels are allocated. Either way
 * a failure gives an empty result.
 */
#include "platform/uikit/UIImagePNG.h"

#include <png.h>

#include <climits>

Bytes UIImagePNGRepresentation(const UIImage& image) {
  // The row stride, four bytes per pixel, has to fit a signed 32-bit number.
  if (image.pixelWidth() == 0 || image.pixelHeight() == 0 || image.pixelWidth() > INT_MAX / 4 ||
      image.pixelHeight() > INT_MAX) {
    return {};
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.pixelWidth());
  png.height = static_cast<png_uint_32>(image.pixelHeight());
  png.format = PNG_FORMAT_RGBA;
  const auto stride = static_cast<png_int_32>(image.pixelWidth() * 4);
  png_alloc_size_t size = 0;
  // With a null buffer libpng only stores the needed length in size.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels().data(), stride, nullptr)) return {};
  Bytes data(size);
  if (!png_image_write_to_memory(&png, data.data(), &size, 0, image.pixels().data(), stride, nullptr)) return {};
  // The second pass sets size to the bytes really written.
  data.resize(size);
  return data;
}

std::shared_ptr<UIImage> UIImageWithPNGData(const Bytes& data, CGFloat scale) {
  constexpr png_uint_32 kMaxPixels = 16'000'000;
  // Written as a negation so that a NaN scale is refused too.
  if (data.empty() || !(scale > 0)) return nullptr;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return nullptr;
  // Dividing avoids the overflow that width * height could have: at height 4000 the widest image
  // let through is 4000. From here on a refusal must free what the begin call allocated.
  if (png.width == 0 || png.height == 0 || png.width > kMaxPixels / png.height) {
    png_image_free(&png);
    return nullptr;
  }
  png.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on the format, so the format must be set before it.
  Bytes pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return nullptr;
  }
  return std::make_shared<UIImage>(png.width, png.height, std::move(pixels), scale);
}
