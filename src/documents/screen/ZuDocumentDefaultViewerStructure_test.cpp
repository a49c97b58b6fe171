// The document screen's structure elements: blocks and column groups that
// hold the units of their elements, lists with their marks or carousel, the
// insert-property element whose text follows the answers, and the map's
// frame.

#include <gtest/gtest.h>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentContainerSubview.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentElementImageListView.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "documents/screen/internal/ZuDocumentInsertPropertyText.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSDate.h"
#include "settings/KemColor.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Units = ZuDocumentDefaultViewer::Units;

// Builds small documents from numbered elements, opens them in the document viewer inside a window
// and checks which units end up where. The builders turn kinds and properties into elements, and
// elements into pages. The fixture hosts the viewer, then the view tree is read back as a short
// text such as "block[text(A)]", so that a whole nesting can be compared with one string. Tests
// that need more than the nesting go to the units themselves for colours, widths, marks and
// heights. The last test opens no screen and asks the insert text directly, with an answer store
// and record values of its own.
std::shared_ptr<ZuDocumentElement> structureElement(std::int32_t kind,
                                                    std::vector<std::pair<std::string, std::string>> values = {}) {
  ZuDocumentElement::Properties properties;
  // The vector is this function's own copy, so its strings can be moved out. The binding has to
  // stay a non-const reference: with const the moves would silently turn into copies.
  for (auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = std::move(code), .documentPropertyValue = std::move(value)}));
  }
  return std::make_shared<ZuDocumentElement>(kind, 1, std::move(properties), std::nullopt,
                                             ZuDocumentTopic::Expressions{});
}

// The body goes into the "Text" property of a kind 1 element, and structureOf later reads it back
// from the unit's text view as "text(body)".
std::shared_ptr<ZuDocumentElement> structureText(std::string body) {
  return structureElement(1, {{"Text", std::move(body)}});
}

// An input without a value, so its answer starts out empty. It can't come from structureElement,
// which fills in only a code and a value, while an input also needs a name and a property type.
// The code given here is the one an insert element has to name to show the answer.
std::shared_ptr<ZuDocumentElement> structureStringInput(std::string code) {
  return std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
          .documentPropertyCode = std::move(code), .documentPropertyName = "Street", .documentPropertyType = 5})},
      std::nullopt, ZuDocumentTopic::Expressions{});
}

// Each entry of `pages` becomes one topic, in the same order, so page 0 of the viewer is the first
// entry. The elements are moved into the topics. The direction is 2 unless a test passes another,
// as the test of the inserted values does with 1.
std::shared_ptr<ZuDocument> structureDocument(std::vector<ZuDocumentTopic::Elements> pages,
                                              std::int32_t direction = 2) {
  ZuDocument::Topics topics;
  for (auto& elements : pages) {
    topics.push_back(std::make_shared<ZuDocumentTopic>("Page", "", 0, "", std::move(elements),
                                                       ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{}));
  }
  return std::make_shared<ZuDocument>("{fd-structure}", "DOC", "{folder}", "ORG", "Document", "Info", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), std::move(topics), 0, direction, 0, "", "",
                                      4, "");
}

// A unit as a short text: "text(One)", "block[...]", "columns[... | ...]",
// the texts of the units a container holds in each column.
std::string structureOf(const std::shared_ptr<ZuDocumentTopicSubview>& unit);

// Views that are not topic subviews are left out of the text. structureOf never returns an empty
// string, so an empty `out` means that no unit was written yet and no space is needed. Without any
// units the result is empty, which is how an empty block comes to read "block[]".
std::string structureOfAll(const std::vector<std::shared_ptr<UIView>>& views) {
  std::string out;
  for (const auto& view : views) {
    auto unit = std::dynamic_pointer_cast<ZuDocumentTopicSubview>(view);
    if (unit) out += (out.empty() ? "" : " ") + structureOf(unit);
  }
  return out;
}

// Calls structureOfAll for the columns of a container, which calls back here for each unit, so
// nesting of any depth is written out. That mutual call is why this function is declared ahead of
// both.
std::string structureOf(const std::shared_ptr<ZuDocumentTopicSubview>& unit) {
  // The container test comes first because the direct children of a container are its columns, not
  // its texts. The loop for plain units below would find nothing useful in them.
  if (auto container = std::dynamic_pointer_cast<ZuDocumentContainerSubview>(unit)) {
    std::string out = container->elementType() == ZuDocumentContainerSubview::kBlock ? "block[" : "columns[";
    bool first = true;
    for (const auto& column : container->subviews()) {
      // The bar is written for every column after the first, also when the columns are empty. Two
      // empty columns therefore read "columns[ | ]", which lets a test see how many columns there
      // are and which of them a unit is in.
      out += (first ? "" : " | ") + structureOfAll(column->subviews());
      first = false;
    }
    return out + "]";
  }
  // Looks at direct children only, and the first text view or label decides the result. A mark
  // that a list adds beside the text does not show up here, so the list test looks at the subviews
  // itself.
  for (const auto& child : unit->subviews()) {
    if (auto textView = std::dynamic_pointer_cast<UITextView>(child)) return "text(" + textView->text() + ")";
    if (auto label = std::dynamic_pointer_cast<UILabel>(child)) return "label(" + label->text() + ")";
  }
  // A unit with neither a text view nor a label among its children is named by its kind: the
  // string input reads "unit10" and the map "unit29".
  return "unit" + std::to_string(unit->elementType());
}

class ZuDocumentDefaultViewerStructureTest : public ::testing::Test {
 protected:
  ZuDocumentDefaultViewerStructureTest() {
    // The main screen is shared by the whole process, so it is set for each test instead of
    // relying on what an earlier test left. Its 320 points of width are what the column widths are
    // computed from.
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
  }

  std::shared_ptr<ZuDocumentDefaultViewer> open(std::shared_ptr<ZuDocument> shown) {
    // Below the status bar, as a host without a navigation bar shows it.
    auto screen = std::make_shared<ZuDocumentDefaultViewer>(CGRect{0, 20, 320, 460}, std::move(shown), true, true,
                                                            false, true, ZuDocumentDefaultViewer::InsertProperties{},
                                                            0, nullptr, nullptr, ZuDocumentViewerStyle::defaultStyle());
    // The window holds on to the screen once it is added. A test that opens several screens has to
    // take each one out again, or they pile up in the same window.
    window_->addSubview(screen);
    return screen;
  }

  // What the first page's body shows.
  static std::string bodyOf(const ZuDocumentDefaultViewer& screen, std::size_t page = 0) {
    // The page must have at least one subview, and its first one is expected to be the scroll view
    // that holds the units. When it is something else, the words "no body" make the comparison
    // fail with a readable text instead of a crash.
    auto body = std::dynamic_pointer_cast<UIScrollView>(screen.pageViewAt(page)->subviews().front());
    return body ? structureOfAll(body->subviews()) : "no body";
  }

  // Declared first, so the task environment exists before the home and the window are made and is
  // destroyed after them.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
};

// Each case is one page and the text its body should give. Together they fix how the start, break
// and end elements work: 18 and 19 open and close a block, 15 and 16 a column group, and 17 moves
// on to the next column. None of these leaves a unit of its own besides the container.
TEST_F(ZuDocumentDefaultViewerStructureTest, BlocksAndColumnsHoldTheirElementsAndNest) {
  using E = ZuDocumentTopic::Elements;
  struct Case {
    const char* name;
    E elements;
    const char* shown;
  };
  // Makes a new element at each call, so no two breaks on a page are the same object.
  const auto breakAt = [] { return structureElement(17); };
  // A container is placed in what surrounds it when it ends, not when it starts. With the group
  // opened before the block, the group's end comes while the block is still open, so the empty
  // group lands inside the block, between its two texts. In the case with the break inside a
  // block, the group is already at its second column when the block ends. The block goes there,
  // "right" follows it, and the first column stays empty.
  for (const Case& c : {
           Case{"a block holding a text and a two-column group",
                E{structureElement(18), structureText("A"), structureElement(15, {{"ColumnCount", "2"}}),
                  structureText("B"), breakAt(), structureText("C"), structureElement(16), structureElement(19),
                  structureText("after")},
                "block[text(A) columns[text(B) | text(C)]] text(after)"},
           Case{"breaks past the last column start again at the first",
                E{structureElement(15, {{"ColumnCount", "2"}}), structureText("a"), breakAt(), structureText("b"),
                  breakAt(), structureText("c"), structureElement(16)},
                "columns[text(a) | text(b) | text(c)]"},
           Case{"an end closes the innermost container of its kind",
                E{structureElement(15, {{"ColumnCount", "2"}}), structureElement(18), structureText("in block"),
                  structureElement(16), structureText("still in block"), structureElement(19)},
                "block[text(in block) columns[ | ] text(still in block)]"},
           Case{"a break inside a block moves the group on, the block keeps its texts",
                E{structureElement(15, {{"ColumnCount", "2"}}), structureElement(18), structureText("one"), breakAt(),
                  structureText("two"), structureElement(19), structureText("right"), structureElement(16)},
                "columns[ | block[text(one) text(two)] text(right)]"},
           Case{"what the page leaves open is still shown",
                E{structureElement(18), structureText("open"), structureElement(15, {{"ColumnCount", "2"}}),
                  structureText("left")},
                "block[text(open) columns[text(left) | ]]"},
           Case{"a group without a column count keeps its elements in one column",
                E{structureElement(15), structureText("x"), structureElement(16)}, "columns[text(x)]"},
           Case{"ends and breaks without an open container do nothing",
                E{structureElement(19), structureElement(16), breakAt(), structureText("plain")}, "text(plain)"},
       }) {
    SCOPED_TRACE(c.name);
    auto screen = open(structureDocument({c.elements}));
    EXPECT_EQ(bodyOf(*screen), c.shown);
    // The window outlives the case, so the screen is removed to let the next case start with an
    // empty window.
    screen->removeFromSuperview();
  }
}

TEST_F(ZuDocumentDefaultViewerStructureTest, ColumnWidthsAndBlockColours) {
  auto screen = open(structureDocument(
      {{structureElement(18, {{"BackgroundColor", "16711680"}, {"ForegroundColor", "255"}}), structureText("blue"),
        structureElement(18), structureText("inner"), structureElement(19), structureText("after inner"),
        structureElement(19), structureElement(15, {{"ColumnCount", "3"}, {"ColumnWidthRatios", "2,1"}}),
        structureText("a"), structureElement(17), structureText("b"), structureElement(17), structureText("c"),
        structureElement(16)}}));
  // Only the units at the top of the page are listed here: the outer block and the column group.
  // The texts and the inner block are reached through the containers that hold them.
  const Units& units = screen->topicSubviews()[0];
  ASSERT_EQ(units.size(), 2u);
  auto outer = std::dynamic_pointer_cast<ZuDocumentContainerSubview>(units[0]);
  ASSERT_TRUE(outer);
  // The colours are given as decimal numbers and looked up together with the element kind, 18 for
  // a block. The last argument separates the two uses: 0 for the background here, 1 for the
  // foreground below.
  EXPECT_EQ(*outer->backgroundColor(),
            *KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(16711680, 18, 0));
  // `child` counts within the outer block's single column: 0 is "blue", 1 the inner block and 2
  // "after inner".
  const auto colourOf = [&](std::size_t child) {
    auto unit = outer->subviews()[0]->subviews()[child];
    auto nested = std::dynamic_pointer_cast<ZuDocumentContainerSubview>(unit);
    // For a nested block, step down to the first unit of its first column, because the container
    // has no text view of its own to take a colour from.
    if (nested) unit = nested->subviews()[0]->subviews()[0];
    return std::dynamic_pointer_cast<UITextView>(unit->subviews()[0])->textColor();
  };
  EXPECT_EQ(*colourOf(0), *KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(255, 18, 1));
  // The inner block's end takes the outer block's colour off the stack.
  EXPECT_EQ(*colourOf(1), *KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(255, 18, 1));
  EXPECT_EQ(*colourOf(2), *KemColor::blackTextColor());

  // Ratios 2 and 1 on three columns: 2/3, 1/3 and 1/3 of the page.
  auto columns = std::dynamic_pointer_cast<ZuDocumentContainerSubview>(units[1]);
  ASSERT_TRUE(columns);
  std::vector<float> widths;
  // getWidthForColumn counts columns from 1, while the subviews of the same container are indexed
  // from 0.
  for (std::int32_t column = 1; column <= 3; ++column) widths.push_back(columns->getWidthForColumn(column));
  // Vectors of floats are compared exactly, without tolerance. The expected values must therefore
  // round as the viewer's own do, so changing the order of multiplying and dividing on either side
  // can break this line.
  EXPECT_EQ(widths, (std::vector<float>{320.0F * 2 / 3, 320.0F / 3, 320.0F / 3}));
  auto textInFirst = columns->subviews()[0]->subviews()[0];
  EXPECT_FLOAT_EQ(static_cast<float>(textInFirst->width()), 320.0F * 2 / 3) << "a unit takes its column's width";
}

// The page gives five units, because the list starts and ends of the first two lists add none: two
// marked texts, the plain text, the whole third list as one carousel unit, and the text after it.
TEST_F(ZuDocumentDefaultViewerStructureTest, ListsMarkTheirTextsOrGatherTheirImagesIntoACarousel) {
  auto screen = open(structureDocument({{structureElement(13, {{"ListMode", "1"}}), structureText("arrowed"),
                                         structureElement(14), structureElement(13), structureText("still arrowed"),
                                         structureElement(14), structureText("plain"),
                                         structureElement(13, {{"ListMode", "3"}}), structureElement(2),
                                         structureText("not shown"), structureElement(2), structureElement(14),
                                         structureText("after the carousel")}}));
  const Units& units = screen->topicSubviews()[0];
  ASSERT_EQ(units.size(), 5u);
  // A marked text has an image view as its second subview. The size is tested first because a text
  // outside a list has only one subview, and index 1 would then be out of range.
  const auto marked = [](const ZuDocumentTopicSubview& unit) {
    return unit.subviews().size() > 1 && std::dynamic_pointer_cast<UIImageView>(unit.subviews()[1]);
  };
  EXPECT_TRUE(marked(*units[0]));
  EXPECT_TRUE(marked(*units[1])) << "a list that names no type keeps the one before";
  EXPECT_EQ(units[2]->subviews().size(), 1u) << "outside a list";
  // The carousel unit carries the kind of the list start, 13, and not that of the images in it.
  EXPECT_EQ(units[3]->elementType(), 13);
  ASSERT_EQ(units[3]->subviews().size(), 1u);
  auto carousel = std::dynamic_pointer_cast<ZuDocumentElementImageListView>(units[3]->subviews()[0]);
  ASSERT_TRUE(carousel);
  // The three are image, text and image: the text is handed over with the rest, although it gets
  // no unit of its own on the page.
  EXPECT_EQ(carousel->elements().size(), 3u) << "every element up to the end goes to the carousel";
  EXPECT_EQ(units[3]->height(), carousel->height() + 5);
  EXPECT_EQ(structureOf(units[4]), "text(after the carousel)");
}

// The page has three insert elements: one naming "Street, City", one inside a block naming
// "Street", and one without codes. Only "Street" has an input on the page, so "City" never gets an
// answer.
TEST_F(ZuDocumentDefaultViewerStructureTest, InsertedValuesFollowTheAnswersInAndOutOfContainers) {
  auto screen = open(structureDocument(
      {{structureStringInput("Street"), structureElement(9, {{"Insert", "Street, City"}}), structureElement(18),
        structureElement(9, {{"Insert", "Street"}}), structureElement(19), structureElement(9),
        structureElement(29)}},
      1));
  // The insert units are really absent from the body, not just empty: a unit still in the tree
  // would have added "text()" or "unit9" to this string. The block stays, with nothing in it.
  EXPECT_EQ(bodyOf(*screen), "unit10 block[] unit29") << "no answer yet: the places show nothing";
  // The map is the last element of the page, hence back().
  auto map = screen->topicSubviews()[0].back();
  EXPECT_EQ(map->frame().size, (CGSize{0, 0})) << "a map without a position or a place takes no room";

  auto editor = std::dynamic_pointer_cast<ZuDocumentInputUnit>(screen->topicSubviews()[0][0]);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(ZuUIDriver::tap(editor->control()));
  ASSERT_TRUE(ZuUIDriver::typeText(editor->control(), "Main Street\n"));
  env_.runUntilIdle();
  // The body is read only after the pending tasks have run and the visibilities have been worked
  // out again, since the answer decides which insert units are shown.
  screen->setElementVisibilities();
  // The unanswered "City" adds nothing, not even a separator, and the insert element without codes
  // is still left out.
  EXPECT_EQ(bodyOf(*screen), "unit10 text(Main Street) block[text(Main Street)] unit29");
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
}

TEST_F(ZuDocumentDefaultViewerStructureTest, TheTextOfInsertCodes) {
  // The store is made without a document manager, and the test fills it by hand.
  auto store = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
      "{fd-insert}", std::nullopt, nullptr);
  const auto when = NSDate::dateFromStringDateFormat("01-02-2024 13:05", "dd-MM-yyyy HH:mm");
  ASSERT_TRUE(when);
  // Makes an answer of one kind and puts it in the store under its code. An answer can have a
  // display value, a raw value and a date. Each call below leaves some of them out, to show which
  // one the text is taken from.
  const auto answer = [&](const std::string& code, std::int32_t kind, const std::string& display,
                          const std::optional<std::string>& value, bool dated) {
    auto made = std::make_shared<ZuDocumentElementInputAnswer>(code, 1, 1, 0, kind, code, nullptr, nullptr);
    made->setInputAnswerDisplayValue(display);
    made->setInputAnswerValue(value);
    // Dated answers share one moment, so that only their kind can make their texts differ: kind 9
    // gives "01-02-2024", kind 10 gives "13:05" and kind 8 gives both.
    if (dated) made->setInputAnswerValueAsDate(when);
    store->addAnswer(made);
  };
  answer("A", 5, "X1", std::nullopt, false);
  // With an empty display value the raw value is used, whereas "A" above is shown by its display
  // value.
  answer("Street", 5, "", "Main Street", false);
  answer("Empty", 5, "", std::nullopt, false);
  answer("Day", 9, "", std::nullopt, true);
  answer("Moment", 8, "", std::nullopt, true);
  answer("Hour", 10, "", std::nullopt, true);
  // A date kind without a date: its text is empty, and the raw value "x" does not take the date's
  // place.
  answer("Undated", 9, "", "x", false);
  // "B" is in the record only, not in the store, so its "Y1" shows that a code without an answer
  // is looked up among the record's values.
  const ZuDocumentInsertPropertyText::RecordValues record = {
      std::make_shared<ZuFolderDocumentObjectPropertyValue>("B", "Y1")};
  struct Case {
    const char* codes;
    const char* text;
  };
  // Spaces and tabs around a code don't matter: " A " and a "Street" after a tab are both found.
  // Codes found nowhere, codes with an empty answer and an empty list of codes add no text.
  for (const Case& c : {Case{"A, B", "X1Y1"}, Case{"Street,Empty", "Main Street"}, Case{"Day", "01-02-2024"},
                        Case{"Moment", "01-02-2024 13:05"}, Case{"Hour", "13:05"}, Case{"Undated", ""},
                        Case{" A ,\tStreet", "X1 Main Street"}, Case{"Nothing, Else", ""}, Case{"", ""}}) {
    SCOPED_TRACE(c.codes);
    EXPECT_EQ(ZuDocumentInsertPropertyText::textOfCodes(c.codes, store.get(), record), c.text);
  }
}

}  // namespace
