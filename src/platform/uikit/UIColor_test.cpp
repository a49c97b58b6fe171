/*
 * Checks colour equality and parsing, image sizes, the replaceable main screen and the rectangle
 * helpers against fixed numbers. The colour tests build values through factories and compare them
 * either exactly, through isEqual or description, or within a small tolerance where thirds are
 * involved. Tests that loop over a table put the row under SCOPED_TRACE, so a failure names its
 * case. The screen test changes a process-wide setting and puts it back before it ends.
 */
#include "platform/uikit/UIColor.h"

#include <gtest/gtest.h>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

TEST(UIColorTest, EqualityIsExactAndKeepsTheColourSpace) {
  EXPECT_TRUE(UIColor::whiteColor()->isEqual(*UIColor::colorWithWhiteAlpha(1, 1)));
  // The same look in another colour space is not equal here, while isEqualToColor, tested below,
  // accepts this very pair.
  EXPECT_FALSE(UIColor::whiteColor()->isEqual(*UIColor::colorWithRedGreenBlueAlpha(1, 1, 1, 1)));
  EXPECT_FALSE(UIColor::redColor()->isEqual(*UIColor::redColor()->colorWithAlphaComponent(0.5)));
  EXPECT_TRUE(UIColorsEqual(nullptr, nullptr));
  EXPECT_FALSE(UIColorsEqual(UIColor::clearColor(), nullptr));
  // A grey answers its level for each of red, green and blue.
  auto gray = UIColor::grayColor();
  EXPECT_EQ(gray->red(), 0.5);
  EXPECT_EQ(gray->blue(), 0.5);
  EXPECT_EQ(UIColor::clearColor()->description(), "gray(0 0)");
  EXPECT_EQ(UIColor::redColor()->description(), "rgb(1 0 0 1)");
}

TEST(UIImageTest, SizeFollowsScaleAndOrientation) {
  // Four bytes a pixel: 4 x 2 x 4 = 32. At scale 2 the 4 by 2 pixels measure 2 by 1 points.
  UIImage image(4, 2, Bytes(32), 2.0);
  EXPECT_EQ(image.size(), (CGSize{2, 1}));
  // A quarter turn swaps the sides, so 4 by 2 pixels answer 2 by 4.
  UIImage turned(4, 2, Bytes(32), 1.0, UIImageOrientation::Right);
  EXPECT_EQ(turned.size(), (CGSize{2, 4}));
  auto templ = turned.imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate);
  EXPECT_EQ(templ->renderingMode(), UIImageRenderingMode::AlwaysTemplate);
  EXPECT_EQ(templ->imageOrientation(), UIImageOrientation::Right);
}

TEST(UIImageTest, RefusesBuffersThatDoNotMatch) {
  struct Row {
    const char* name;
    std::size_t w, h, bytes;
    double scale;
  };
  // A 2 by 2 image needs exactly 16 bytes, so both 15 and 17 are refused. In the overflowing row
  // the byte count does not fit in size_t and must be refused rather than wrapped.
  const Row rows[] = {
      {"short", 2, 2, 15, 1},
      {"long", 2, 2, 17, 1},
      {"overflowing size", static_cast<std::size_t>(-1) / 2, 4, 16, 1},
      {"zero scale", 1, 1, 4, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      UIImage(row.w, row.h, Bytes(row.bytes), row.scale);
      ADD_FAILURE() << "no exception";
    } catch (const ZuException& e) {
      EXPECT_EQ(e.name(), "NSInvalidArgumentException");
    }
  }
}

TEST(UIScreenTest, MainScreenCanBeReplacedAndRestored) {
  ZuTaskEnvironment env;
  EXPECT_EQ(UIScreen::mainScreen()->scale(), 2.0);
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 1.0));
  EXPECT_EQ(UIScreen::mainScreen()->bounds(), (CGRect{0, 0, 320, 480}));
  // Null brings back the default screen, so the replacement does not leak into later tests of the
  // same process.
  UIScreen::setMainScreen(nullptr);
  EXPECT_EQ(UIScreen::mainScreen()->bounds(), (CGRect{0, 0, 375, 667}));
}

TEST(CGGeometryTest, IntegralRectangleCoversTheRectangle) {
  // The edges are rounded outwards, not the size: x runs from 2.5 to 12.5, which becomes 2 to 13,
  // a width of 11.
  EXPECT_EQ(CGRectIntegral({2.5, 0, 10, 10.4}), (CGRect{2, 0, 11, 11}));
  EXPECT_EQ(CGRectIntegral({-0.5, 1, 1, 1}), (CGRect{-1, 1, 2, 1}));
  EXPECT_EQ(NSStringFromCGRect({10, 20.5, 100, 44}), "{10, 20.5, 100, 44}");
  EXPECT_EQ(CGSizeFromString("{320, 568}"), (CGSize{320, 568}));
  EXPECT_EQ(CGSizeFromString("{320.5,568}"), (CGSize{320.5, 568}));
  // Text without both braces gives the zero size, not a partial one.
  EXPECT_EQ(CGSizeFromString("320, 568"), CGSizeZero);
  EXPECT_EQ(CGSizeFromString("{320, 568"), CGSizeZero);
}

}  // namespace

namespace {

TEST(UIColorTest, ColorFromHex) {
  // The digits are read as one number, then split by the length of the text. "0xff0000" has eight
  // characters, so 00FF0000 is split as red 00, green FF, blue 00, opacity 00. A number beyond 32
  // bits becomes the largest one; keeping its low bits would give "fffffffff0" an opacity of F0.
  struct {
    const char* text;
    const char* color;
  } cases[] = {
      {"efeff9", "rgb(0.937255 0.937255 0.976471 1)"},
      {"FF000080", "rgb(1 0 0 0.501961)"},  // eight digits: the last two are the opacity
      {"0xff0000", "rgb(0 1 0 0)"},         // longer than 6 with the prefix: RRGGBBAA
      {"0XFF00", "rgb(0 1 0 1)"},
      {"ff0000zz", "rgb(0 1 0 0)"},  // the text's length decides, not the digits'
      {"ff", "rgb(0 0 1 1)"},
      {"fffffffff0", "rgb(1 1 1 1)"},  // more than 32 bits
      {"0xzz", "rgb(0 0 0 1)"},        // the "0" before the "x" is the number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto color = UIColor::colorFromHex(c.text);
    ASSERT_TRUE(color);
    EXPECT_EQ(color->description(), c.color);
  }
  // Text that does not begin with a hex digit gives null instead of black.
  EXPECT_FALSE(UIColor::colorFromHex("#efeff9"));
  EXPECT_FALSE(UIColor::colorFromHex(""));
  EXPECT_FALSE(UIColor::colorFromHex("xyz"));
}

TEST(UIColorTest, ColorFromDecimalAndEqualityAcrossColourSpaces) {
  EXPECT_TRUE(UIColor::colorFromDecimal(0xFF8000)->isEqual(*UIColor::colorWithRedGreenBlueAlpha(1, 128 / 255.0, 0, 1)));
  // Bits above the lowest 24 are dropped: the 0x12 does not become an opacity.
  EXPECT_TRUE(UIColor::colorFromDecimal(0x12FFFFFF)->isEqual(*UIColor::colorWithRedGreenBlueAlpha(1, 1, 1, 1)));
  EXPECT_TRUE(UIColor::whiteColor()->isEqualToColor(*UIColor::colorWithRedGreenBlueAlpha(1, 1, 1, 1)));
  EXPECT_TRUE(UIColor::colorWithRedGreenBlueAlpha(0.5, 0.5, 0.5, 1)->isEqualToColor(*UIColor::grayColor()));
  EXPECT_FALSE(UIColor::whiteColor()->isEqualToColor(*UIColor::colorWithRedGreenBlueAlpha(1, 1, 1, 0.5)));
  EXPECT_FALSE(UIColor::redColor()->isEqualToColor(*UIColor::whiteColor()));
}

TEST(UIColorTest, HueSaturationAndBrightnessGiveTheWheelsColours) {
  struct Case {
    double hue, saturation, brightness;
    double red, green, blue;
  };
  // Hue is a fraction of the full circle, so 1 is red again like 0. For 0.5, 0.5, 0.8 the weakest
  // part is 0.8 x (1 - 0.5) = 0.4. With no saturation the hue does not matter.
  const Case cases[] = {
      {0, 1, 1, 1, 0, 0},          {1.0 / 3, 1, 1, 0, 1, 0},         {2.0 / 3, 1, 1, 0, 0, 1},
      {1, 1, 1, 1, 0, 0},          {0.5, 0.5, 0.8, 0.4, 0.8, 0.8},   {0, 0, 0.17, 0.17, 0.17, 0.17},
      {1.0 / 6, 1, 1, 1, 1, 0},    {5.0 / 6, 1, 0.5, 0.5, 0, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hue << " " << c.saturation << " " << c.brightness);
    auto color = UIColor::colorWithHueSaturationBrightnessAlpha(c.hue, c.saturation, c.brightness, 0.5);
    EXPECT_EQ(color->colorSpace(), UIColor::ColorSpace::RGB);
    EXPECT_NEAR(color->red(), c.red, 1e-9);
    EXPECT_NEAR(color->green(), c.green, 1e-9);
    EXPECT_NEAR(color->blue(), c.blue, 1e-9);
    EXPECT_EQ(color->alpha(), 0.5);
  }
  // The banner's blue: hue 224 degrees, half saturated, at 0.63.
  auto blue = UIColor::notificationBlueColor();
  // 224 / 60 = 3.733, so red is the weakest part, 0.63 x 0.5 = 0.315, and green is 0.63 x (1 - 0.5
  // x 0.733) = 0.399.
  EXPECT_NEAR(blue->red(), 0.315, 1e-9);
  EXPECT_NEAR(blue->green(), 0.399, 1e-9);
  EXPECT_NEAR(blue->blue(), 0.63, 1e-9);
}

}  // namespace
