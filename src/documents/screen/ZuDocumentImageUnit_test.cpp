/*
 * Checks the frames and kinds of the views that addImageToViewElement builds. The fixture stores
 * one image under "{img}", and the tests build elements from bare property lists that name that id
 * or another one. The results are read off the unit's first subview, its size and the link targets
 * the context recorded.
 */
#include "documents/screen/ZuDocumentImageUnit.h"

#include <gtest/gtest.h>

#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIImageView.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentImageUnitTest : public ::testing::Test {
 protected:
  ZuDocumentImageUnitTest() { context_.storeImageWithDocumentElementId("{img}"); }

  // Declared before the context, so it is set up first and torn down last.
  ZuTaskEnvironment env_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentImageUnitTest, ImagesTakeTheirAlignedSize) {
  auto image = [](std::string alignment, std::string width) {
    return ZuDocumentTestUnitContext::element(
        2, {{"ElementId", "{img}"}, {"ImageWidth", width}, {"ImageHeight", "400"}, {"HorizontalAlignment", alignment}});
  };
  struct Case {
    const char* name;
    std::shared_ptr<ZuDocumentElement> element;
    CGRect imageFrame;
    // 0 stands for no unit at all; the frame of such a case is not compared.
    CGFloat unitHeight;
  };
  // A width of 600 halves to 300. Alignment 0 stretches it to 320, and the height of 200 to about
  // 213.3. The others have 320 - 2 * 15 = 290 points of room, so the centred image shrinks to 290
  // by 193.3. 580 halves to exactly 290 and keeps its size; 200 halves to 100, and a right edge at
  // 305 puts its left at 205.
  for (const Case& c :
       {Case{"full width", image("0", "600"), {0, 0, 320, 400.0 / 2 * 320 / 300}, 200.0 * 320 / 300},
        Case{"centred", image("2", "600"), {15, 15, 290, 200.0 * 290 / 300}, 15 + 200.0 * 290 / 300},
        Case{"right, exactly as wide", image("3", "580"), {0, 15, 290, 200}, 215},
        Case{"right, narrower", image("3", "200"), {205, 15, 100, 200}, 215},
        Case{"not drawn in another mode",
             ZuDocumentTestUnitContext::element(2, {{"ElementId", "{img}"}, {"Mode", "1"}}),
             {},
             0},
        Case{"not downloaded", ZuDocumentTestUnitContext::element(2, {{"ElementId", "{other}"}}), {}, 0}}) {
    SCOPED_TRACE(c.name);
    auto unit = ZuDocumentImageUnit::addImageToViewElement(*c.element, context_, 320);
    if (c.unitHeight == 0) {
      EXPECT_EQ(unit, nullptr);
      continue;
    }
    ASSERT_TRUE(unit);
    EXPECT_NEAR(unit->height(), c.unitHeight, 1e-3);
    const CGRect frame = unit->subviews().at(0)->frame();
    EXPECT_NEAR(frame.origin.x, c.imageFrame.origin.x, 1e-3);
    EXPECT_NEAR(frame.origin.y, c.imageFrame.origin.y, 1e-3);
    EXPECT_NEAR(frame.width(), c.imageFrame.width(), 1e-3);
    EXPECT_NEAR(frame.height(), c.imageFrame.height(), 1e-3);
  }
}

TEST_F(ZuDocumentImageUnitTest, LinkedImageIsAButtonToItsTarget) {
  auto plain = ZuDocumentImageUnit::addImageToViewElement(
      *ZuDocumentTestUnitContext::element(2, {{"ElementId", "{img}"}}), context_, 320);
  auto linked = ZuDocumentImageUnit::addImageToViewElement(
      *ZuDocumentTestUnitContext::element(2, {{"ElementId", "{img}"}, {"Url", "www.example.org"}}), context_, 320);
  ASSERT_TRUE(plain && linked);
  auto imageView = std::dynamic_pointer_cast<UIImageView>(plain->subviews().at(0));
  ASSERT_TRUE(imageView);
  EXPECT_FALSE(imageView->isUserInteractionEnabled());
  // The cast gives null for a bare image view, so it tells the two kinds apart.
  auto button = std::dynamic_pointer_cast<UIButton>(linked->subviews().at(0));
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->imageForState(UIControlStateNormal));
  // Unlike a URL element's, an image's target is kept as written.
  EXPECT_EQ(context_.linkTargets(), (std::vector<std::string>{"www.example.org"}));
  EXPECT_EQ(button->tag(), 0);
}

TEST_F(ZuDocumentImageUnitTest, StartupAdvertisementTakesTheWholeScreen) {
  ZuDocumentTestUnitContext advertisement("AdStartup");
  advertisement.storeImageWithDocumentElementId("{ad}");
  auto unit = ZuDocumentImageUnit::addImageToViewElement(
      *ZuDocumentTestUnitContext::element(2, {{"ElementId", "{ad}"}, {"ImageWidth", "100"}, {"ImageHeight", "100"}}),
      advertisement, 300);
  ASSERT_TRUE(unit);
  // The image ignores both its own size and the 300 points of room; the unit keeps that width but
  // takes the screen's height.
  EXPECT_EQ(unit->subviews().at(0)->frame(), (CGRect{0, 0, 320, 480}));
  EXPECT_EQ(unit->frame(), (CGRect{0, 0, 300, 480}));
}

}  // namespace
