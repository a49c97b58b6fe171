/*
 * Encodes images to JPEG and decodes them through libjpeg, turning its fatal errors into an empty
 * result or null. The libjpeg work runs inside guarded(), where an error jumps out of the step;
 * buffers and the libjpeg struct live outside the steps, so they can be released whether or not
 * the step finished.
 */
#include "platform/uikit/UIImageJPEG.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>

namespace {

// At four bytes a pixel this caps the decoded buffer at 400 million bytes.
constexpr std::size_t kMaxPixels = 100'000'000;

// libjpeg reports a fatal error by calling error_exit, which must not
// return; it jumps back to the guarded step instead of ending the process.
struct ErrorManager {
  // Must stay the first member: libjpeg keeps only a pointer to it, which jumpOnError casts back
  // to the whole ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

// Replaces libjpeg's default, which prints messages to stderr.
void ignoreMessage(j_common_ptr) {}

void install(ErrorManager& errors, jpeg_error_mgr*& err) {
  err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jumpOnError;
  errors.base.output_message = ignoreMessage;
}

// Runs `step`, which calls libjpeg; false when libjpeg failed in it. The
// jump skips the step's frame, so a step owns no objects with destructors.
template <typename Step>
bool guarded(ErrorManager& errors, const Step& step) {
  // setjmp returns 0 when the jump point is set and 1 after a jump. The point is valid only until
  // this function returns, so a later batch of calls needs its own guarded().
  if (setjmp(errors.jump) != 0) return false;
  step();
  return true;
}

}  // namespace

Bytes UIImageJPEGRepresentation(const UIImage& image, CGFloat quality) {
  std::shared_ptr<UIImage> upright;
  // An upright image is used in place, so it need not be owned by a shared_ptr as
  // ensureOrientationUp requires.
  const UIImage* source = &image;
  if (image.imageOrientation() != UIImageOrientation::Up) {
    upright = image.ensureOrientationUp();
    source = upright.get();
  }
  const std::size_t width = source->pixelWidth();
  const std::size_t height = source->pixelHeight();
  if (width == 0 || height == 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) return {};
  // Rounded because 0.29 x 100 lands just below 29 and a bare cast would give 28.
  const int level = static_cast<int>(std::lround(std::clamp<CGFloat>(quality, 0, 1) * 100));
  const std::uint8_t* pixels = source->pixels().data();

  jpeg_compress_struct info{};
  ErrorManager errors{};
  install(errors, info.err);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool written = guarded(errors, [&] {
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, level, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      // Widened to size_t so the byte offset is not computed in 32 bits.
      JSAMPROW row = const_cast<JSAMPROW>(pixels + std::size_t{info.next_scanline} * width * 4);
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
  });
  Bytes data;
  if (written) data.assign(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  // jpeg_mem_dest allocates the output with malloc and leaves freeing it to the caller.
  std::free(buffer);
  return data;
}

std::shared_ptr<UIImage> UIImageWithJPEGData(const Bytes& data) {
  if (data.empty()) return nullptr;
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  install(errors, info.err);
  bool read = guarded(errors, [&] {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
  });
  const std::size_t width = info.output_width;
  const std::size_t height = info.output_height;
  if (!read || width == 0 || height == 0 || width * height > kMaxPixels) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  // Allocated between the two steps: the size is known only after the first, and a jump must not
  // skip the destructor of Bytes.
  Bytes pixels(width * height * 4);
  std::uint8_t* out = pixels.data();
  read = guarded(errors, [&] {
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = out + std::size_t{info.output_scanline} * width * 4;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
  });
  // Comes before the check so that both outcomes release the decoder.
  jpeg_destroy_decompress(&info);
  if (!read) return nullptr;
  return std::make_shared<UIImage>(width, height, std::move(pixels), 1.0);
}
