/*
 * Opens a one-page document in a window, finds its input list, and taps and types as a person
 * would. It then compares the drawn rows, the fields and the stored answers with what is expected.
 * Rows and stored values are flattened into short strings, so one comparison covers order,
 * position and state. The document keeps the same identity from one opening to the next, so a
 * second opening in the same home finds the earlier answers, and a test that needs a clean start
 * makes a new home first.
 */
#include "documents/screen/ZuDocumentInputListSubview.h"

#include <gtest/gtest.h>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Pairs in a vector keep their order and any repeated code, which the case with two
// ListMaximumCount values depends on.
std::shared_ptr<ZuDocumentElement> listElement(std::int32_t kind, const Values& values) {
  ZuDocumentElement::Properties properties;
  for (const auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyValue = value}));
  }
  return std::make_shared<ZuDocumentElement>(kind, 1, std::move(properties), std::nullopt,
                                             ZuDocumentElement::Expressions{});
}

// The kind here becomes the property's type; the element's own kind is 10 for both inputs. The
// page passes 5 for the string editor and 1 for the integer editor.
std::shared_ptr<ZuDocumentElement> listInput(std::string code, std::int32_t kind) {
  return std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
          .documentPropertyCode = std::move(code), .documentPropertyName = "Name", .documentPropertyType = kind})},
      std::nullopt, ZuDocumentElement::Expressions{});
}

// "-" and "+" rows as "title@x,y:enabled/alpha", items as "item@y".
std::string rows(const ZuDocumentInputListSubview& list) {
  // The number after the title is the button's tag, so "-1@265,174:on/1" is the second item's "-"
  // row, 174 down, enabled and fully opaque. Separators leave their line empty and are passed
  // over.
  std::string out;
  for (const auto& view : list.subviews()) {
    std::string line;
    if (auto button = std::dynamic_pointer_cast<UIButton>(view)) {
      char text[64];
      std::snprintf(text, sizeof text, "%s%lld@%g,%g:%s/%g", button->titleForState(UIControlStateNormal).value_or("").c_str(),
                    static_cast<long long>(button->tag()), button->originX(), button->originY(),
                    button->isEnabled() ? "on" : "off", button->alpha());
      line = text;
    } else if (std::dynamic_pointer_cast<ZuDocumentTopicSubview>(view)) {
      char text[32];
      std::snprintf(text, sizeof text, "item@%g", view->originY());
      line = text;
    }
    if (!line.empty()) out += (out.empty() ? "" : " ") + line;
  }
  return out;
}

// The text fields of the list's items, in item order.
std::vector<std::shared_ptr<UIView>> fields(const ZuDocumentInputListSubview& list) {
  // Before the first layout there are no items, and the result is empty. With a name and an age in
  // an item, index 2 * i is the name of item i, so index 2 is the second item's name.
  std::vector<std::shared_ptr<UIView>> found;
  for (const auto& item : list.inputListItems().value_or(std::vector<std::shared_ptr<ZuDocumentContainerSubview>>{})) {
    for (const auto& column : item->subviews()) {
      for (const auto& unit : column->subviews()) {
        if (auto editor = std::dynamic_pointer_cast<ZuDocumentInputUnit>(unit)) found.push_back(editor->control());
      }
    }
  }
  return found;
}

// Members are destroyed in reverse order, so the window lets go of its screen before the home and
// the task environment are torn down.
class ZuDocumentInputListSubviewTest : public ::testing::Test {
 protected:
  ZuDocumentInputListSubviewTest() { UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2)); }

  // An input document of one page: a text before the list, the list of a
  // name and an age, and a text after it.
  std::shared_ptr<ZuDocumentDefaultViewer> open(const Values& listSettings) {
    // Kinds 23 and 24 begin and end the list; the two inputs between them become its template
    // instead of fields of the page.
    ZuDocumentTopic::Elements elements = {listElement(1, {{"Text", "Before"}}), listElement(23, listSettings),
                                          listInput("Child", 5), listInput("Age", 1), listElement(24, {}),
                                          listElement(1, {{"Text", "After"}})};
    auto page = std::make_shared<ZuDocumentTopic>("One", "", 0, "", std::move(elements), ZuDocumentTopic::Links{}, 0,
                                                  ZuDocumentTopic::Expressions{});
    auto document = std::make_shared<ZuDocument>("{fd-1}", "DOC", "{folder}", "ORG", "Document", "Info", 1,
                                                 NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{page}, 0, 1,
                                                 0, "", "", 4, "");
    auto screen = std::make_shared<ZuDocumentDefaultViewer>(CGRect{0, 0, 320, 480}, document, true, true, false, true,
                                                            ZuDocumentDefaultViewer::InsertProperties{}, 0, nullptr,
                                                            nullptr, ZuDocumentViewerStyle::defaultStyle());
    // Replaces the window of an earlier call. The window also keeps the screen alive when a caller
    // drops the returned pointer, which matters because the list holds its engine weakly.
    window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
    window_->addSubview(screen);
    window_->makeKeyAndVisible();
    return screen;
  }

  // Gives null when page one has no list. A rebuild of the pages replaces the list, so it has to
  // be looked up again afterwards.
  static std::shared_ptr<ZuDocumentInputListSubview> listOf(const ZuDocumentDefaultViewer& screen) {
    for (const auto& unit : screen.topicSubviews().at(0)) {
      if (auto list = std::dynamic_pointer_cast<ZuDocumentInputListSubview>(unit)) return list;
    }
    return nullptr;
  }

  // Title and tag are both needed, as the "+" row and the first "-" row share tag 0.
  std::shared_ptr<UIButton> button(const ZuDocumentInputListSubview& list, const std::string& title,
                                   std::int64_t tag) {
    for (const auto& view : list.subviews()) {
      auto found = std::dynamic_pointer_cast<UIButton>(view);
      if (found && found->titleForState(UIControlStateNormal).value_or("") == title && found->tag() == tag) return found;
    }
    return nullptr;
  }

  // The stored items' "Child" values, "|" between items.
  static std::string storedChildren(ZuDocumentAnswerStore& store) {
    // Three kinds of absence stay apart: "no list" when nothing is stored under the list code, "?"
    // for an item without a Child answer, and "-" for a Child answer that has no value.
    auto list = store.getAnswerWithPropertyTypeCode("Kids");
    if (!list) return "no list";
    std::string out;
    for (const auto& item : list->inputAnswerValues()) {
      auto child = item->getInputAnswerWithPropertyTypeCode("Child");
      out += (out.empty() ? "" : "|") + (child ? child->inputAnswerValue().value_or("-") : std::string("?"));
    }
    return out;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  std::shared_ptr<UIWindow> window_;
};

// With just a list code, minimum and maximum are both 1, so a single item can neither be removed
// nor joined by another, and both buttons are off.
TEST_F(ZuDocumentInputListSubviewTest, DefaultsShowOneItemBetweenDisabledRows) {
  auto screen = open({{"ListCode", "Kids"}});
  auto list = listOf(*screen);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->minCount(), 1);
  EXPECT_EQ(list->maxCount(), 1);
  EXPECT_EQ(list->width(), 320);
  EXPECT_EQ(list->inputListItemElements().size(), 2U) << "the elements between begin and end are the template";
  // The item holds a string editor and an integer editor, 44 high, each
  // followed by 8.
  EXPECT_EQ(rows(*list), "-0@265,0:off/0.5 item@70 +0@265,174:off/0.5");
  EXPECT_EQ(list->height(), 244);
  bool separatorFound = false;
  for (const auto& view : list->subviews()) {
    if (view->frame() == CGRect{15, 20, 235, 1}) separatorFound = true;
  }
  EXPECT_TRUE(separatorFound) << "separators run from x 15 over 235 points";
  auto body = std::dynamic_pointer_cast<UIScrollView>(screen->pageViewAt(0)->subviews().front());
  ASSERT_TRUE(body);
  EXPECT_EQ(list->superview(), body) << "the list stands where its beginning stood";
  EXPECT_EQ(ZuLayoutCheck::problems(*list), "");
  // The item shown for the minimum is stored, as an added one is.
  EXPECT_EQ(storedChildren(*screen->answerStore()), "-");
}

TEST_F(ZuDocumentInputListSubviewTest, RowLimitsFollowTheCounts) {
  struct Case {
    const char* name;
    Values settings;
    const char* rows;
  };
  // A row adds 70 and an item 104, so two items give the tops 0, 70, 174, 244 and 348. Their "-"
  // buttons are off because two is the minimum. A minimum of -1 starts without items, which puts
  // the "+" row at 0.
  const Case cases[] = {
      {"no maximum", {{"ListCode", "Kids"}, {"ListMinimumCount", "2"}, {"ListMaximumCount", "-1"}},
       "-0@265,0:off/0.5 item@70 -1@265,174:off/0.5 item@244 +0@265,348:on/1"},
      {"never removed", {{"ListCode", "Kids"}, {"ListMinimumCount", "-1"}, {"ListMaximumCount", "5"}},
       "+0@265,0:on/1"},
      {"no rows", {{"ListCode", "Kids"}, {"ListMinimumCount", "-1"}, {"ListMaximumCount", "-1"}}, ""},
      {"last setting wins", {{"ListCode", "Kids"}, {"ListMaximumCount", "1"}, {"ListMaximumCount", "3"}},
       "-0@265,0:off/0.5 item@70 +0@265,174:on/1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a new home, the items stored by the case before would be found again under the same
    // list code.
    ZuTestHome home;
    auto list = listOf(*open(c.settings));
    ASSERT_TRUE(list);
    EXPECT_EQ(rows(*list), c.rows);
  }
}

// Both items use the property code Child, so an edit can reach the right entry only through the
// item its field lies in.
TEST_F(ZuDocumentInputListSubviewTest, TypedValuesGoToTheirItemAndSurviveARebuild) {
  auto screen = open({{"ListCode", "Kids"}, {"ListMinimumCount", "2"}, {"ListMaximumCount", "3"}});
  auto list = listOf(*screen);
  ASSERT_TRUE(list);
  auto typed = fields(*list);
  ASSERT_EQ(typed.size(), 4U);
  ASSERT_TRUE(ZuUIDriver::typeText(typed[0], "Ann\n"));
  ASSERT_TRUE(ZuUIDriver::typeText(typed[2], "Bob\n"));
  env_.runUntilIdle();
  EXPECT_EQ(storedChildren(*screen->answerStore()), "Ann|Bob");
  EXPECT_FALSE(screen->answerStore()->hasAnswerWithPropertyTypeCode("Child")) << "nothing lands at the top level";

  screen->refreshPages(true);
  list = listOf(*screen);
  ASSERT_TRUE(list);
  typed = fields(*list);
  ASSERT_EQ(typed.size(), 4U);
  EXPECT_EQ(std::static_pointer_cast<UITextField>(typed[0])->text(), "Ann");
  EXPECT_EQ(std::static_pointer_cast<UITextField>(typed[2])->text(), "Bob");
  EXPECT_EQ(storedChildren(*screen->answerStore()), "Ann|Bob") << "the rebuild adds no items";
}

TEST_F(ZuDocumentInputListSubviewTest, AddingAndRemovingItems) {
  auto screen = open({{"ListCode", "Kids"}, {"ListMinimumCount", "1"}, {"ListMaximumCount", "-1"}});
  auto list = listOf(*screen);
  ASSERT_TRUE(list);
  // The button is looked up for each tap because the "+" row moves: from 174 to 348, then to 522.
  ASSERT_TRUE(ZuUIDriver::tap(button(*list, "+", 0)));
  ASSERT_TRUE(ZuUIDriver::tap(button(*list, "+", 0)));
  env_.runUntilIdle();
  ASSERT_EQ(list->inputListItems()->size(), 3U);
  auto typed = fields(*list);
  ASSERT_EQ(typed.size(), 6U);
  ASSERT_TRUE(ZuUIDriver::typeText(typed[0], "Ann\n"));
  ASSERT_TRUE(ZuUIDriver::typeText(typed[2], "Bob\n"));
  ASSERT_TRUE(ZuUIDriver::typeText(typed[4], "Cy\n"));
  env_.runUntilIdle();
  EXPECT_EQ(storedChildren(*screen->answerStore()), "Ann|Bob|Cy");
  EXPECT_EQ(rows(*list),
            "-0@265,0:on/1 item@70 -1@265,174:on/1 item@244 -2@265,348:on/1 item@418 +0@265,522:on/1");

  // The page had scrolled the last field above the keyboard: back to the top.
  std::dynamic_pointer_cast<UIScrollView>(list->superview())->setContentOffset(CGPointZero);
  // Tag 1 is Bob's item. Its stored entry has to go together with its view, or later entries would
  // no longer line up with the items shown.
  ASSERT_TRUE(ZuUIDriver::tap(button(*list, "-", 1)));
  env_.runUntilIdle();
  EXPECT_EQ(storedChildren(*screen->answerStore()), "Ann|Cy");
  EXPECT_EQ(rows(*list), "-0@265,0:on/1 item@70 -1@265,174:on/1 item@244 +0@265,348:on/1")
      << "the rows are numbered again";
  // The third item is now the second: its edits go there.
  typed = fields(*list);
  ASSERT_EQ(typed.size(), 4U);
  // Index 2 now reaches the field that was at index 4. The y is appended to Cy, and must land in
  // the second entry, not in the third place the item had before.
  ASSERT_TRUE(ZuUIDriver::typeText(typed[2], "y\n"));
  env_.runUntilIdle();
  EXPECT_EQ(storedChildren(*screen->answerStore()), "Ann|Cyy");
}

// Repeats one add and one edit, letting a different file change go wrong in each run, then opens
// the document again to see what was kept.
TEST_F(ZuDocumentInputListSubviewTest, AStopAtAnyChangeKeepsEveryEarlierItem) {
  const Values settings = {{"ListCode", "Kids"}, {"ListMinimumCount", "1"}, {"ListMaximumCount", "-1"}};
  // Adds a second item and types into it, under the seam.
  auto addAndType = [&](const std::shared_ptr<ZuFileFaults>& faults) {
    auto screen = open(settings);
    auto list = listOf(*screen);
    // Ann is stored before the faults are set, so no failing change may cost that value.
    EXPECT_TRUE(ZuUIDriver::typeText(fields(*list).at(0), "Ann\n"));
    env_.runUntilIdle();
    ZuEnvironment::current()->fileFaults.set(faults);
    EXPECT_TRUE(ZuUIDriver::tap(button(*list, "+", 0)));
    EXPECT_TRUE(ZuUIDriver::typeText(fields(*list).at(2), "Cy\n"));
    env_.runUntilIdle();
    ZuEnvironment::current()->fileFaults.set(nullptr);
    screen->reset();
  };
  // The loop below numbers changes from 1, so 0 strikes none: this run completes and counts how
  // many changes there are to try.
  auto counter = std::make_shared<ZuFileFaults>(0, ZuFileFaults::Fault::kFail);
  addAndType(counter);
  EXPECT_EQ(storedChildren(*open(settings)->answerStore()), "Ann|Cy");
  // With no changes counted, the loop would not run and the test would pass without trying a
  // fault.
  ASSERT_GT(counter->changeCount(), 1);
  for (std::int64_t k = 1; k <= counter->changeCount(); ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      SCOPED_TRACE("change " + std::to_string(k) + (fault == ZuFileFaults::Fault::kStop ? ", ended" : ", full"));
      ZuTestHome home;
      addAndType(std::make_shared<ZuFileFaults>(k, fault));
      const std::string stored = storedChildren(*open(settings)->answerStore());
      // Depending on the change that went wrong, the store holds the state before the add, the new
      // item still empty, or the finished edit. Any result without Ann means an earlier item was
      // lost.
      EXPECT_TRUE(stored == "Ann" || stored == "Ann|-" || stored == "Ann|Cy") << stored;
    }
  }
}

}  // namespace
