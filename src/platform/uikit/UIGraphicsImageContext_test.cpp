/*
 * Checks stroking, caps and image stretching by reading single bytes of the resulting RGBA pixels.
 * One small picture with a red line is drawn first, then reused as the source for a larger opaque
 * context that goes through PNG and back.
 */
#include "platform/uikit/UIGraphicsImageContext.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImagePNG.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// The alpha of the pixel at (x, y) of a scale-1 image.
int alphaAt(const UIImage& image, std::size_t x, std::size_t y) {
  // Four bytes a pixel, alpha last.
  return image.pixels()[(y * image.pixelWidth() + x) * 4 + 3];
}

TEST(UIGraphicsImageContextTest, StrokesWithRoundCapsOverATransparentPictureAndWritesPNG) {
  ZuTaskEnvironment env;
  UIGraphicsImageContext context({20, 10}, false, 1);
  context.setStrokeColor(UIColor::redColor());
  context.setLineWidth(4);
  context.setLineCap(UIGraphicsImageContext::LineCap::Round);
  context.strokeLinesThroughPoints({{5, 5}, {15, 5}});
  auto picture = context.imageFromCurrentImageContext();
  ASSERT_EQ(picture->pixelWidth(), 20u);
  EXPECT_EQ(alphaAt(*picture, 0, 0), 0) << "not opaque: nothing drawn stays clear";
  EXPECT_EQ(alphaAt(*picture, 10, 5), 255);
  EXPECT_EQ(picture->pixels()[(5 * 20 + 10) * 4], 255) << "in the stroke's colour";
  // Half of width 4 is 2, so the cap that starts at x = 5 reaches back to x = 3, while x = 0 stays
  // clear.
  EXPECT_GT(alphaAt(*picture, 3, 5), 0) << "the round cap reaches half the width past the end";
  EXPECT_EQ(alphaAt(*picture, 0, 5), 0);

  UIGraphicsImageContext butt({20, 10}, false, 1);
  butt.setLineWidth(4);
  butt.strokeLinesThroughPoints({{5, 5}, {15, 5}});
  EXPECT_EQ(alphaAt(*butt.imageFromCurrentImageContext(), 3, 5), 0) << "a butt end stops at the point";

  // An image stretched over the whole context, read back from its PNG.
  UIGraphicsImageContext copy({40, 30}, true, 1);
  copy.drawImageInRect(*picture, {0, 0, 40, 30});
  // PNG is lossless, so exact channel values can still be expected after the round trip.
  auto back = UIImageWithPNGData(UIImagePNGRepresentation(*copy.imageFromCurrentImageContext()), 1);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size().width, 40);
  EXPECT_EQ(back->size().height, 30);
  // Pixel (20, 15) of the 40 x 30 copy falls on (10, 5) of the 20 x 10 source, on the line; offset
  // 1 is green, which red lacks and white has.
  EXPECT_EQ(back->pixels()[(15 * 40 + 20) * 4 + 1], 0) << "the red line, stretched";
  EXPECT_EQ(back->pixels()[1], 255) << "white where the picture was clear";
}

}  // namespace
