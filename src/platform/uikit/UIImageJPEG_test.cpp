/*
 * Checks what happens to an image's pixels when it is turned upright, written as JPEG and read
 * back, squeezed under a byte limit, scaled down or tinted in a view. The turning tests feed on
 * gradient, whose pixels carry their own stored coordinates as colours, so that firstRow can tell
 * where each pixel of a result came from. The size tests need noise instead, because a smooth
 * picture would compress to nearly the same length at several qualities.
 */
#include "platform/uikit/UIImageJPEG.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// A width x height image whose pixel (x, y) has red x, green y, blue 0.
std::shared_ptr<UIImage> gradient(std::size_t width, std::size_t height, UIImageOrientation orientation,
                                  CGFloat scale = 1) {
  // Four bytes per pixel, row after row from the top. A coordinate is cut to one byte, so pixels
  // stay distinguishable only up to 256 on a side.
  Bytes pixels;
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) pixels.insert(pixels.end(), {std::uint8_t(x), std::uint8_t(y), 0, 255});
  }
  return std::make_shared<UIImage>(width, height, std::move(pixels), scale, orientation);
}

// The stored coordinates (red, green) of the pixels of the first row.
std::string firstRow(const UIImage& image) {
  // The first row starts at byte 0, so pixel x has its red at x * 4 and its green just after it.
  std::string out;
  for (std::size_t x = 0; x < image.pixelWidth(); ++x) {
    out += (x ? " " : "") + std::to_string(image.pixels()[x * 4]) + "," + std::to_string(image.pixels()[x * 4 + 1]);
  }
  return out;
}

// Noise that compresses badly, so that qualities give different sizes.
std::shared_ptr<UIImage> noise(std::size_t side) {
  Bytes pixels(side * side * 4);
  std::uint32_t state = 1;
  // A linear congruential generator from a fixed seed, so each run gets the same bytes; the 32-bit
  // state wraps by design. Bits 16 to 23 are taken because the low bits of such a generator repeat
  // quickly. The first step gives 1103527590, whose byte is 198.
  for (auto& byte : pixels) byte = static_cast<std::uint8_t>((state = state * 1103515245 + 12345) >> 16);
  return std::make_shared<UIImage>(side, side, std::move(pixels));
}

TEST(UIImageTest, EnsureOrientationUp) {
  auto up = gradient(3, 2, UIImageOrientation::Up);
  // Compares the pointers: an image that is already upright comes back itself, not as a copy.
  EXPECT_EQ(up->ensureOrientationUp(), up);
  // Each expected row lists stored coordinates as "x,y". The stored image is 3 wide and 2 high, so
  // the quarter turns have rows of two pixels: for Right the stored left column becomes the top
  // row, read from the bottom up, "0,1 0,0".
  struct {
    UIImageOrientation orientation;
    const char* name;
    const char* firstRow;
  } cases[] = {
      {UIImageOrientation::UpMirrored, "up mirrored", "2,0 1,0 0,0"},
      {UIImageOrientation::Down, "down", "2,1 1,1 0,1"},
      {UIImageOrientation::DownMirrored, "down mirrored", "0,1 1,1 2,1"},
      {UIImageOrientation::Left, "left", "2,0 2,1"},
      {UIImageOrientation::Right, "right", "0,1 0,0"},
      {UIImageOrientation::LeftMirrored, "left mirrored", "0,0 0,1"},
      {UIImageOrientation::RightMirrored, "right mirrored", "2,1 2,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Scale 2 shows that the scale survives the turn. The size check then also demands that a
    // turned image already reports its sides swapped: 3 x 2 pixels under Right are 1 x 1.5 points
    // before and after.
    auto image = gradient(3, 2, c.orientation, 2);
    auto upright = image->ensureOrientationUp();
    EXPECT_EQ(upright->imageOrientation(), UIImageOrientation::Up);
    EXPECT_EQ(upright->size(), image->size());
    EXPECT_EQ(upright->scale(), 2);
    EXPECT_EQ(firstRow(*upright), c.firstRow);
  }
}

TEST(UIImageTest, JPEGRoundTrip) {
  // Sides of different length show the turn in the decoded size, and scale 2 shows that JPEG data
  // does not carry the scale back.
  auto image = gradient(40, 30, UIImageOrientation::Right, 2);
  const Bytes jpeg = UIImageJPEGRepresentation(*image, 0.9);
  // Must stop the test on failure, since the next lines index into the data.
  ASSERT_GT(jpeg.size(), 2u);
  // FF D8 is the marker that starts every JPEG stream.
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  auto back = UIImageWithJPEGData(jpeg);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixelWidth(), 30u);  // written upright
  EXPECT_EQ(back->pixelHeight(), 40u);
  EXPECT_EQ(back->scale(), 1);
  // Byte 3 is the opacity of the first pixel; decoded pixels are opaque.
  EXPECT_EQ(back->pixels()[3], 255);
  EXPECT_TRUE(UIImageJPEGRepresentation(UIImage(0, 0, {}), 1).empty());
  EXPECT_FALSE(UIImageWithJPEGData({}));
  // A start marker and an application segment whose length bytes 1, 2 announce 258 bytes, while a
  // single one follows.
  EXPECT_FALSE(UIImageWithJPEGData({0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}));
  Bytes truncated(jpeg.begin(), jpeg.end() - 20);
  EXPECT_TRUE(UIImageWithJPEGData(truncated));                                 // what was read, the rest filled in
  EXPECT_FALSE(UIImageWithJPEGData(Bytes(jpeg.begin(), jpeg.begin() + 100)));  // cut in the headers
}

TEST(UIImageTest, CompressedDataStepsTheQualityDown) {
  auto image = noise(64);
  const Bytes best = UIImageJPEGRepresentation(*image, 1.0);
  const Bytes q05 = UIImageJPEGRepresentation(*image, 0.5);
  const Bytes q04 = UIImageJPEGRepresentation(*image, 0.4);
  const Bytes lowest = UIImageJPEGRepresentation(*image, 0.1);
  // The sizes must fall strictly, or the limits below could not tell one quality from the next.
  ASSERT_LT(q05.size(), best.size());
  ASSERT_LT(q04.size(), q05.size());
  EXPECT_EQ(image->toCompressedDataWithMaxSize(best.size()), best);
  EXPECT_EQ(image->toCompressedDataWithMaxSize(q05.size()), q05);
  // One byte below the size at 0.5 forces exactly one more step, to 0.4.
  EXPECT_EQ(image->toCompressedDataWithMaxSize(q05.size() - 1), q04);
  EXPECT_EQ(image->toCompressedDataWithMaxSize(10), lowest);  // even quality 0.1 is larger
  auto decoded = image->compressImageWithMaxSize(q05.size());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 64u);
}

TEST(UIImageTest, ScaleDownToSizeDrawsAnOpaqueCanvasAtTheScreenScale) {
  ZuTaskEnvironment env;
  // The canvas takes its scale from the main screen: 1 x 0.5 points at scale 2 make 2 x 1 pixels,
  // although the image itself has scale 1.
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
  Bytes pixels{255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0};  // red left, clear blue right
  auto image = std::make_shared<UIImage>(4, 1, std::move(pixels));
  // Four pixels shrink to two, so each result pixel covers one colour alone and the expected bytes
  // are exact.
  auto scaled = image->scaleDownToSize({1, 0.5});
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->pixelWidth(), 2u);
  EXPECT_EQ(scaled->pixelHeight(), 1u);
  EXPECT_EQ(scaled->scale(), 2);
  EXPECT_EQ(scaled->size(), (CGSize{1, 0.5}));
  EXPECT_EQ(scaled->pixels(), (Bytes{255, 0, 0, 255, 0, 0, 0, 255}));  // transparent lies on black
  EXPECT_FALSE(image->scaleDownToSize({0, 10}));
  // At scale 2 this would be 2e9 pixels on a side; such a size must give no image.
  EXPECT_FALSE(image->scaleDownToSize({1e9, 1e9}));
}

TEST(UIImageViewTest, ImageViewWithColorTintsATemplateImage) {
  auto view = std::make_shared<UIImageView>(gradient(2, 2, UIImageOrientation::Up));
  // The view returns itself, so the call can be chained onto its creation.
  EXPECT_EQ(view->imageViewWithColor(UIColor::redColor()), view);
  EXPECT_EQ(view->image()->renderingMode(), UIImageRenderingMode::AlwaysTemplate);
  EXPECT_TRUE(UIColorsEqual(view->tintColor(), UIColor::redColor()));
  // Without an image the call may only set the tint; it must not make up an image.
  auto empty = std::make_shared<UIImageView>();
  empty->imageViewWithColor(UIColor::blueColor());
  EXPECT_FALSE(empty->image());
}

}  // namespace
