/*
 * Checks how a button list lays out its buttons, keeps its selection and reacts to being disabled.
 * Each test builds a list 320 points wide through the fixture's make, then reads it back as one
 * line of text from rows or chosen, so a single comparison covers the order, place and state of
 * the buttons. The callback that make passes in appends to heard_, which shows what the list
 * reported after a tap.
 */
#include "documents/components/ZuDocumentButtonList.h"

#include <gtest/gtest.h>

#include "documents/components/ZuDocumentButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using Choice = ZuDocumentButtonList::Choice;

// "value@x,y" of each button, then "h=height".
std::string rows(const ZuDocumentButtonList& list) {
  std::string out;
  for (const auto& button : list.buttons()) {
    // Positions are cut to whole points, so an expected string has to cut its sums the same way,
    // as the wrap test does with int(15 + w + 8).
    out += button->selectValue() + "@" + std::to_string(int(button->originX())) + "," +
           std::to_string(int(button->originY())) + " ";
  }
  return out + "h=" + std::to_string(int(list.height()));
}

// "value:selected" of each button, selected ones in the list's colour.
std::string chosen(const ZuDocumentButtonList& list, const std::shared_ptr<UIColor>& colour) {
  std::string out;
  for (const auto& button : list.buttons()) {
    // A button may have no background colour, so the pointer is tested before isEqual. Selection
    // and paint are written as separate signs: a selected button without the colour would read
    // "a+", not "a+*".
    const bool painted = button->backgroundColor() && button->backgroundColor()->isEqual(*colour);
    out += button->selectValue() + (button->isSelected() ? "+" : "-") + (painted ? "*" : "") + " ";
  }
  return out;
}

class ZuDocumentButtonListTest : public ::testing::Test {
 protected:
  ZuDocumentButtonListTest() { UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2)); }

  std::shared_ptr<ZuDocumentButtonList> make(std::vector<ZuDocumentButtonList::Entry> entries,
                                             std::vector<std::string> selected = {}) {
    // The frame's height is passed as 0, so the heights the tests read come from the list's own
    // layout. The callback captures the fixture, so a list must not report after its test has
    // ended.
    return ZuDocumentButtonList::listWithFrameSelectValuesMultiSelectValuesButtonBackgroundColorOnSelectedValueChanged(
        {0, 0, 320, 0}, std::move(entries), std::move(selected), blue_,
        [this](const std::string& value) { heard_ += value + " "; });
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIColor> blue_ = UIColor::colorFromHex("1d5c8c");
  std::string heard_;
};

TEST_F(ZuDocumentButtonListTest, RowsWrapPastTheRightMarginAndTheListFitsTheLastRow) {
  const std::string wide(12, 'w');
  auto list = make({Choice{"a", wide}, Choice{"b", wide}, Choice{"c", wide}, Choice{"d", "x"}});
  const auto& buttons = list->buttons();
  ASSERT_EQ(buttons.size(), 4u);
  // Each button is its title's width plus 16; a row ends before x 290.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(buttons[i]->originX() + buttons[i]->width(), 290);
    EXPECT_GE(buttons[i]->originX(), 15);
  }
  // With w = 150, for example, a second wide button would run from 173 to 323, past 290, so a, b
  // and c each start a row. The short d still fits beside c, at 15 + 150 + 8 = 173. Rows are 40
  // apart, a height of 32 and a gap of 8, so the third starts at 80 and the list ends at 80 + 32 =
  // 112.
  const CGFloat w = buttons[0]->width();
  ASSERT_GT(15 + (w + 8) + w, 290) << "the test needs two wide buttons not to share a row";
  EXPECT_EQ(rows(*list), "a@15,0 b@15,40 c@15,80 d@" + std::to_string(int(15 + w + 8)) + ",80 h=112");
  EXPECT_EQ(buttons[1]->height(), 32);

  EXPECT_EQ(make({})->height(), 32) << "an empty list is one row high";
}

TEST_F(ZuDocumentButtonListTest, AChoiceSelectsOneButtonAlone) {
  // Two values may start selected together; the tap on b then clears both, not just one of them.
  auto list = make({Choice{"a", "A"}, Choice{"b", "B"}, Choice{"c", "C"}}, {"a", "c"});
  EXPECT_EQ(chosen(*list, blue_), "a+* b- c+* ");
  list->buttons()[1]->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(chosen(*list, blue_), "a- b+* c- ");
  EXPECT_EQ(list->selectedValue(), "b");
  EXPECT_EQ(heard_, "b ");

  auto plain = make({Choice{"a", "A"}});
  EXPECT_EQ(chosen(*plain, blue_), "a- ") << "nothing shows selected without values";
}

TEST_F(ZuDocumentButtonListTest, DisablingLeavesTheInfoButtonUsable) {
  auto info = std::make_shared<UIButton>(CGRect{0, 0, 35, 35});
  auto list = make({Choice{"a", "A"}, info});
  // The next choice would start 8 after the previous one; the info button starts 5 to the left of
  // that place.
  EXPECT_EQ(info->originX(), 15 + list->buttons()[0]->width() + 8 - 5) << "right after the last choice";
  list->setEnabled(false);
  EXPECT_FALSE(list->buttons()[0]->isEnabled());
  EXPECT_TRUE(info->isEnabled());
}

}  // namespace
