#include "platform/uikit/UIColor.h"

#include <gtest/gtest.h>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"

namespace {

TEST(UIColorTest, EqualityIsExactAndKeepsTheColourSpace) {
  EXPECT_TRUE(UIColor::whiteColor()->isEqual(*UIColor::colorWithWhiteAlpha(1, 1)));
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
  UIImage image(4, 2, Bytes(32), 2.0);
  EXPECT_EQ(image.size(), (CGSize{2, 1}));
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
  EXPECT_EQ(UIScreen::mainScreen()->scale(), 2.0);
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 1.0));
  EXPECT_EQ(UIScreen::mainScreen()->bounds(), (CGRect{0, 0, 320, 480}));
  UIScreen::setMainScreen(nullptr);
  EXPECT_EQ(UIScreen::mainScreen()->bounds(), (CGRect{0, 0, 375, 667}));
}

TEST(CGGeometryTest, IntegralRectangleCoversTheRectangle) {
  EXPECT_EQ(CGRectIntegral({2.5, 0, 10, 10.4}), (CGRect{2, 0, 11, 11}));
  EXPECT_EQ(CGRectIntegral({-0.5, 1, 1, 1}), (CGRect{-1, 1, 2, 1}));
  EXPECT_EQ(NSStringFromCGRect({10, 20.5, 100, 44}), "{10, 20.5, 100, 44}");
  EXPECT_EQ(CGSizeFromString("{320, 568}"), (CGSize{320, 568}));
  EXPECT_EQ(CGSizeFromString("{320.5,568}"), (CGSize{320.5, 568}));
  EXPECT_EQ(CGSizeFromString("320, 568"), CGSizeZero);
  EXPECT_EQ(CGSizeFromString("{320, 568"), CGSizeZero);
}

}  // namespace
