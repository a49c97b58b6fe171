/*
 * Checks the vertical spacing of topic subviews: the least top position a unit asks for and the
 * room it leaves below itself. One table pairs a unit with the unit that follows it, or with none,
 * and with a kind of device. The loop installs a main screen of that kind before it asks the unit,
 * then compares the answer for a unit that is first in its area with the one for a later unit.
 */
#include "documents/screen/ZuDocumentTopicSubview.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIScreen.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentTopicSubviewTest : public ::testing::Test {
 protected:
  // A plain unit of that element type and input kind.
  static std::shared_ptr<ZuDocumentTopicSubview> plainUnit(std::int32_t elementType, std::int32_t propertyType) {
    return ZuDocumentTopicSubview::subviewWithFrameElementTypePropertyTypeInputPropertyCodeVisibilityExpressions(
        {0, 0, 320, 30}, elementType, propertyType, "", {});
  }

  ZuTaskEnvironment env_;
};

// Kinds without a unit class of their own are spaced by their element type.
TEST_F(ZuDocumentTopicSubviewTest, SpacingOfKindsWithoutAClass) {
  auto flatButton = plainUnit(20, ZuDocumentTopicSubview::kNoInput);
  flatButton->setIsFlatButton(true);
  auto imageButton = plainUnit(20, ZuDocumentTopicSubview::kNoInput);
  imageButton->setIsImageButton(true);
  // Label position 1 makes this the left-labelled successor in the table; inputs of the same kind
  // with the position untouched stand for the top-labelled ones.
  auto leftLabelledInput = plainUnit(10, 5);
  leftLabelledInput->setLabelPosition(1);
  struct Case {
    const char* name;
    std::shared_ptr<ZuDocumentTopicSubview> unit;
    std::shared_ptr<ZuDocumentTopicSubview> next;
    UIUserInterfaceIdiom idiom;
    CGFloat minimumOriginY;
    // Expected when spaceAfter gets true as its first argument, the field below when it gets
    // false. Only the graph row tells them apart, with 8 against 16.
    CGFloat spaceAfterFirst;
    CGFloat spaceAfterOther;
  };
  const auto phone = UIUserInterfaceIdiom::Phone;
  const auto tablet = UIUserInterfaceIdiom::Pad;
  // Rows share units, so one flat button can be its own successor. Room may be negative: a flat
  // button gives -1 before another and 0 when nothing follows.
  for (const Case& c : {
           Case{"graph", plainUnit(22, 0), nullptr, phone, 0, 8, 16},
           Case{"file link", plainUnit(11, 0), nullptr, phone, 0, 8, 8},
           Case{"input of kind 1", plainUnit(10, 1), nullptr, phone, 0, 8, 8},
           Case{"input of kind 10", plainUnit(10, 10), leftLabelledInput, phone, 0, 8, 8},
           Case{"input of kind 11", plainUnit(10, 11), nullptr, phone, 0, 0, 0},
           Case{"input of kind 0", plainUnit(10, 0), nullptr, phone, 0, 0, 0},
           Case{"input before a left-labelled input on a tablet", plainUnit(10, 5), leftLabelledInput, tablet, 0, -1,
                -1},
           Case{"input before a top-labelled input on a tablet", plainUnit(10, 5), plainUnit(10, 5), tablet, 0, 8, 8},
           Case{"plain button", plainUnit(20, ZuDocumentTopicSubview::kNoInput), flatButton, phone, 8, 0, 0},
           Case{"image button", imageButton, nullptr, phone, 0, 0, 0},
           Case{"flat button before a flat button", flatButton, flatButton, phone, 0, -1, -1},
           Case{"flat button last", flatButton, nullptr, phone, 0, 0, 0},
           Case{"custom unit", ZuDocumentTopicSubview::customSubviewWithFrame({0, 0, 320, 30}), nullptr, phone, 0, 0,
                0},
       }) {
    SCOPED_TRACE(c.name);
    // Set again for each row, so that a tablet row does not leave its idiom to the phone rows
    // after it.
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2, c.idiom));
    EXPECT_EQ(c.unit->minimumOriginY(), c.minimumOriginY);
    EXPECT_EQ(c.unit->spaceAfter(true, c.next.get()), c.spaceAfterFirst);
    EXPECT_EQ(c.unit->spaceAfter(false, c.next.get()), c.spaceAfterOther);
  }
}

}  // namespace
