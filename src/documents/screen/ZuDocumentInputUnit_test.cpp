/*
 * Builds inputs from property fields and checks what the page gets: the rows, tags, labels and
 * filed answers, how answers are looked up, and how settings texts become integers. The tests
 * share a fixture whose context counts the inputs, holds the answer store and carries the text
 * colour, so what one step files or builds is seen by the next step of that test. A test that
 * reads or files answers opens the store first. The two layout tests also set the main screen,
 * because the place of a label depends on the device.
 */
#include "documents/screen/ZuDocumentInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/screen/ZuDocumentInputLabelUnit.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextView.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// GoogleTest makes a new fixture for each test, so tag counts and filed answers start over. The
// main screen is set through a static call and is no part of the fixture, which is why the layout
// tests set their own.
class ZuDocumentInputUnitTest : public ::testing::Test {
 protected:
  ZuDocumentInputUnit::Units unitsOf(ZuDocumentProperty::Fields fields) {
    auto element = ZuDocumentTestUnitContext::inputElement(std::move(fields));
    return ZuDocumentInputUnit::unitsWithElementPropertyContextWidth(element, element->documentProperties().front(),
                                                                     context_, 320);
  }
  // Files the answer that decides display mode 3.
  void fileDisplayModeAnswer(const std::string& value) {
    // The code is the one under which the context finds the mode, so it has to stay as it is for
    // the display mode test to work.
    auto answer = std::make_shared<ZuDocumentElementInputAnswer>("DocumentPropertyDisplayMode", 1, 0, 0, 5, "Mode",
                                                                 nullptr, nullptr);
    answer->setInputAnswerValue(value);
    context_.answerStore()->addAnswer(answer);
  }

  // Members are built in this order and destroyed in reverse, so the context goes first, while the
  // environment and the home still exist.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentInputUnitTest, DisplayModeThreeFollowsItsAnswer) {
  context_.openAnswerStore();
  ZuDocumentProperty decided(ZuDocumentProperty::Fields{.documentPropertyCode = "A", .documentPropertyDisplayMode = 3});
  // With nothing filed the property keeps its own 3, so a caller can get a 3 back and not just 0,
  // 1 or 2. A null property gives 2.
  EXPECT_EQ(context_.getDocumentPropertyDisplayModeWithDocumentProperty(&decided), 3) << "no answer yet";
  EXPECT_EQ(context_.getDocumentPropertyDisplayModeWithDocumentProperty(nullptr), 2);
  struct Case {
    const char* answer;
    std::int32_t mode;
  };
  // The cases share one store and file under one code, so each also shows that a newer answer
  // replaces the one before: after "1" gave 1, "2" must give 2. Text that is no number, such as
  // "yes", counts as 0.
  for (const Case& c : {Case{"1", 1}, Case{"2", 2}, Case{"yes", 0}, Case{"0", 0}}) {
    SCOPED_TRACE(c.answer);
    fileDisplayModeAnswer(c.answer);
    EXPECT_EQ(context_.getDocumentPropertyDisplayModeWithDocumentProperty(&decided), c.mode);
  }
  // The last answer filed above is "0". A property whose own mode is 1 or 2 must still give that
  // mode, which shows that the answer is consulted for mode 3 and not for these.
  for (std::int32_t own : {0, 1, 2}) {
    ZuDocumentProperty fixed(
        ZuDocumentProperty::Fields{.documentPropertyCode = "B", .documentPropertyDisplayMode = own});
    EXPECT_EQ(context_.getDocumentPropertyDisplayModeWithDocumentProperty(&fixed), own) << "mode " << own;
  }
}

TEST_F(ZuDocumentInputUnitTest, AnAnswerIsLookedUpInAListItemOrInTheStore) {
  const auto& store = context_.openAnswerStore();
  auto answer = [](const std::string& code, const std::string& value) {
    auto made = std::make_shared<ZuDocumentElementInputAnswer>(code, 0, 0, 0, 5, code, nullptr, nullptr);
    made->setInputAnswerValue(value);
    return made;
  };
  // A list item is itself an answer, without a code, whose values are the answers inside the item.
  auto item = [&](const std::string& town) {
    auto made = answer("", "");
    made->setInputAnswerValues({answer("Town", town)});
    return made;
  };
  // The same code is filed outside the list with another town, so the result tells which place was
  // searched: Utrecht is the store, Delft and Gouda are the items 0 and 1.
  store->addAnswer(answer("Town", "Utrecht"));
  auto visits = answer("Visits", "");
  visits->setInputAnswerValues({item("Delft"), item("Gouda")});
  store->addAnswer(visits);
  struct Case {
    const char* name;
    const char* code;
    std::optional<std::string> list;
    std::int64_t index;
    const char* found;
  };
  // A list code together with an index from 0 up confines the search to that item. Index 2 of two
  // items gives none, although the store has a Town. Without a list code, with an empty one or
  // with index -1, the store itself is searched.
  for (const Case& c :
       {Case{"an item of the list", "Town", "Visits", 1, "Gouda"},
        Case{"past the last item", "Town", "Visits", 2, "none"},
        Case{"a code the item lacks", "Name", "Visits", 0, "none"},
        Case{"a list never answered", "Town", "Trips", 0, "none"}, Case{"no list", "Town", std::nullopt, 0, "Utrecht"},
        Case{"an empty list code", "Town", "", 0, "Utrecht"}, Case{"no item", "Town", "Visits", -1, "Utrecht"}}) {
    SCOPED_TRACE(c.name);
    auto found = context_.getInputAnswerWithDocumentPropertyCodeInputListCodeInputListItemIndexTopicIndex(
        c.code, c.list, c.index, -1);
    // A missing answer becomes "none" and an answer without a value becomes "", so the two can't
    // be mistaken for each other.
    EXPECT_EQ(found ? found->getValueAsString().value_or("") : "none", c.found);
  }
}

TEST_F(ZuDocumentInputUnitTest, EachKindGetsItsEditorAndTheNextTag) {
  context_.openAnswerStore();
  struct Case {
    std::int32_t kind;
    std::int32_t labelPosition;
    std::size_t rows;
  };
  // The count is read from the context, not taken to be 0, so the test holds wherever the
  // numbering starts.
  std::int32_t tag = context_.inputCount();
  // Label position 0 gives the editor's row alone, while 1 and 2 add a label row above it. Kind 7
  // stays at one row even with position 2. The last three kinds give no rows at all.
  for (const Case& c : {Case{7, 2, 1}, Case{1, 0, 1}, Case{4, 2, 2}, Case{8, 1, 2}, Case{9, 0, 1}, Case{10, 2, 2},
                        Case{5, 2, 2}, Case{6, 1, 2}, Case{2, 0, 0}, Case{0, 0, 0}, Case{14, 0, 0}}) {
    SCOPED_TRACE(c.kind);
    const std::string code = "In" + std::to_string(c.kind);
    auto units = unitsOf({.documentPropertyCode = code,
                          .documentPropertyLabelPosition = c.labelPosition,
                          .documentPropertyName = "Name",
                          .documentPropertyType = c.kind});
    ASSERT_EQ(units.size(), c.rows);
    if (c.rows == 0) {
      EXPECT_EQ(context_.inputCount(), tag) << "a kind without an editor takes no tag";
      continue;
    }
    // The editor is the last unit; a top label, where there is one, comes before it.
    auto editor = std::dynamic_pointer_cast<ZuDocumentInputUnit>(units.back());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->control()->tag(), tag);
    // The tag is the count from before the editor was built, and building raises the count by one.
    // The eight kinds with an editor therefore end at the starting count plus 8.
    EXPECT_EQ(context_.inputCount(), ++tag);
    EXPECT_EQ(editor->propertyType(), c.kind);
    EXPECT_EQ(editor->inputPropertyCode(), code);
    EXPECT_EQ(editor->elementType(), 10);
    EXPECT_EQ(editor->labelPosition(), c.labelPosition);
    // Nothing has been typed here, so the answer can come from nothing but the building of the
    // unit.
    EXPECT_TRUE(context_.answerStore()->hasAnswerWithPropertyTypeCode(code)) << "filed while the editor is built";
  }
}

TEST_F(ZuDocumentInputUnitTest, AMandatoryInputsTopLabelEndsInAStar) {
  // Both requirement types run through the same fields, so the star can be due to nothing but the
  // requirement.
  for (std::int32_t requirement : {0, 1}) {
    auto units = unitsOf({.documentPropertyLabelPosition = 2,
                          .documentPropertyName = "Weight",
                          .documentPropertyRequirementType = requirement,
                          .documentPropertyType = 1});
    ASSERT_EQ(units.size(), 2u);
    auto label = std::dynamic_pointer_cast<ZuDocumentInputLabelUnit>(units.front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->labelText(), requirement == 1 ? "Weight*" : "Weight");
    EXPECT_EQ(label->propertyType(), 1) << "shown and hidden with its input";
  }
}

// The text view showing that text among the view's descendants, or none.
std::shared_ptr<UITextView> textViewWithText(const UIView& view, const std::string& text) {
  // Depth first: a child is compared before its own subviews are searched, and the view passed in
  // is never compared itself.
  for (const auto& child : view.subviews()) {
    if (auto textView = std::dynamic_pointer_cast<UITextView>(child); textView && textView->text() == text)
      return textView;
    if (auto found = textViewWithText(*child, text)) return found;
  }
  return nullptr;
}

// The name above an input is the screen's text view of the name, fitted to
// it at x 10: its info button follows the name's last word, 2 points down.
TEST_F(ZuDocumentInputUnitTest, ATopLabelIsFittedToTheNameAndItsInfoButtonFollowsIt) {
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
  context_.setTextColor(UIColor::colorFromHex("336699"));
  auto element = ZuDocumentTestUnitContext::inputElement({.documentPropertyCode = "Weight",
                                                          .documentPropertyLabelPosition = 2,
                                                          .documentPropertyName = "Weight",
                                                          .documentPropertyRequirementType = 1,
                                                          .documentPropertyType = 4});
  // A reference into the element, which therefore has to stay in scope for the whole loop.
  const auto& property = *element->documentProperties().front();
  for (const std::string info : {"", "In kilograms"}) {
    SCOPED_TRACE(info.empty() ? "no info text" : "an info text");
    auto unit = ZuDocumentInputLabelUnit::addInputTopLabelWithNameViewElementDocumentPropertyInfoText(
        *element, property, context_, 320, info);
    ASSERT_FALSE(unit->subviews().empty());
    auto label = std::dynamic_pointer_cast<UITextView>(unit->subviews().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Weight*");
    // The label sits at the unit's own origin; the indent of 10 belongs to the unit, as checked
    // below.
    EXPECT_EQ(label->frame().origin, (CGPoint{0, 0}));
    EXPECT_EQ(label->height(), 25) << "one line";
    EXPECT_LT(label->width(), 100) << "as wide as the name";
    EXPECT_TRUE(label->textColor()->isEqual(*UIColor::colorFromHex("336699"))) << "the page's text colour";
    EXPECT_EQ(unit->originX(), 10);
    if (info.empty()) {
      EXPECT_EQ(unit->subviews().size(), 1u);
      // 320 less the indent of 10.
      EXPECT_EQ(unit->width(), 310) << "inside the room it was given";
      EXPECT_EQ(unit->height(), 25);
      continue;
    }
    ASSERT_EQ(unit->subviews().size(), 2u);
    EXPECT_EQ(unit->width(), 320 - 35) << "the info button takes 35 of the room";
    // The button starts where the fitted label ends. Its top at 2 plus its height of 35 gives the
    // row height of 37, more than the label's 25.
    EXPECT_EQ(unit->subviews()[1]->frame(), (CGRect{label->width(), 2, 35, 35}));
    EXPECT_EQ(unit->height(), 37) << "the row holds its info button";
  }
}

// A left label (label position 1 on a tablet) is the screen's text view of
// the name, right-aligned in the page's text colour, in the frame its form gives.
TEST_F(ZuDocumentInputUnitTest, ALeftLabelIsTheScreensTextViewOfTheName) {
  // The tablet idiom matters: with the same label position, the test of the kinds expects two
  // rows, a label above its editor, where this one expects a single row.
  UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 768, 1024}, 2, UIUserInterfaceIdiom::Pad));
  context_.setTextColor(UIColor::colorFromHex("336699"));
  for (std::int32_t kind : {ZuDocumentInputUnit::kInteger, ZuDocumentInputUnit::kString, ZuDocumentInputUnit::kText,
                            ZuDocumentInputUnit::kDate}) {
    SCOPED_TRACE(kind);
    auto units = unitsOf({.documentPropertyCode = "In" + std::to_string(kind),
                          .documentPropertyLabelPosition = 1,
                          .documentPropertyName = "Weight",
                          .documentPropertyType = kind});
    ASSERT_EQ(units.size(), 1u) << "no top label on a tablet";
    // The label is somewhere inside the editor's unit, not a row of its own, hence the search by
    // its text.
    auto label = textViewWithText(*units.front(), "Weight");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame(), (CGRect{15, -0.5, 80, 38}));
    EXPECT_EQ(label->textAlignment(), NSTextAlignment::Right);
    ASSERT_TRUE(label->textColor());
    EXPECT_TRUE(label->textColor()->isEqual(*UIColor::colorFromHex("336699")));
  }
}

TEST_F(ZuDocumentInputUnitTest, SettingsTextsGiveIntegersOrTheirDefault) {
  struct Case {
    const char* settings;
    std::int32_t value;
  };
  // The default of -1 differs from 0, which separates a value that is no number ("abc" gives 0)
  // from one that is empty or not found (-1). A fraction is cut, 2.5 to 2, and a leading space is
  // skipped. The root must be Class and the group must match, and a text cut off before its
  // closing tags gives the default even though the 4 can be read.
  for (const Case& c :
       {Case{"<Class><FloatType><FloatTypeMinimumValue>2.5</FloatTypeMinimumValue></FloatType></Class>", 2},
        Case{"<Class><FloatType><FloatTypeMinimumValue> -7</FloatTypeMinimumValue></FloatType></Class>", -7},
        Case{"<Class><FloatType><FloatTypeMinimumValue>abc</FloatTypeMinimumValue></FloatType></Class>", 0},
        Case{"<Class><FloatType><FloatTypeMinimumValue></FloatTypeMinimumValue></FloatType></Class>", -1},
        Case{"<Class><IntegerType><FloatTypeMinimumValue>4</FloatTypeMinimumValue></IntegerType></Class>", -1},
        Case{"<Other><FloatType><FloatTypeMinimumValue>4</FloatTypeMinimumValue></FloatType></Other>", -1},
        Case{"<Class><FloatType><FloatTypeMinimumValue>4", -1}, Case{"not xml", -1}, Case{"", -1}}) {
    SCOPED_TRACE(c.settings);
    EXPECT_EQ(ZuDocumentInputSettings::integerSetting(c.settings, "FloatType", "FloatTypeMinimumValue", -1), c.value);
  }
}

}  // namespace
