/*
 * Checks the button's size, which picture each state shows and which changes reach the callback,
 * using pictures encoded on the spot.
 */
#include "documents/components/ZuDocumentMultipleSelectImageButton.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImagePNG.h"
#include "runtime/NSData.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Fills every byte with the same value, as the tests look at sizes alone. A failed encoding gives
// an empty text, which the button treats as no picture.
std::string pictureHex(std::size_t width, std::size_t height) {
  return NSData::dataToHex(UIImagePNGRepresentation(UIImage(width, height, Bytes(width * height * 4, 0x7f))))
      .value_or("");
}

TEST(ZuDocumentMultipleSelectImageButtonTest, ItIsHalfItsLargerPictureAndReportsOnlyPresses) {
  ZuTaskEnvironment env;
  std::string heard;
  auto toggle =
      ZuDocumentMultipleSelectImageButton::buttonWithFrameSelectedImageHexStringUnselectedImageHexStringSelectedOnPressed(
          {10, 20, 100, 0}, pictureHex(300, 120), pictureHex(200, 150), false,
          [&heard](ZuDocumentMultipleSelectImageButton&, bool selected) { heard += selected ? "on " : "off "; });
  // 300 x 150 narrowed to 100 wide: 100 x 50, halved, plus 10 high.
  EXPECT_EQ(NSStringFromCGRect(toggle->frame()), "{10, 20, 50, 35}");
  // The two pictures differ in width, 200 against 300, so the width tells which one is shown.
  EXPECT_EQ(toggle->currentImage()->pixelWidth(), 200u) << "off shows the unselected picture";
  toggle->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(toggle->isSelected());
  EXPECT_EQ(toggle->currentImage()->pixelWidth(), 300u);
  // A reported change would have made the text "on off ".
  toggle->updateSelected(false);
  EXPECT_EQ(heard, "on ") << "the input's own changes are not reported";

  // "zz" is not hexadecimal and the other text is empty, so both pictures are missing and the size
  // comes from 0 / 2 and 0 / 2 + 10.
  auto broken =
      ZuDocumentMultipleSelectImageButton::buttonWithFrameSelectedImageHexStringUnselectedImageHexStringSelectedOnPressed(
          {0, 0, 100, 0}, "zz", "", true, [](ZuDocumentMultipleSelectImageButton&, bool) {});
  EXPECT_EQ(NSStringFromCGRect(broken->frame()), "{0, 0, 0, 10}") << "no picture: 0 wide, 10 high";
  EXPECT_TRUE(broken->isSelected());
}

}  // namespace
