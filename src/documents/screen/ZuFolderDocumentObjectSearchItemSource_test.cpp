// The inputs' searches answered by the record manager from the demo
// organisation on loopback: what the demo finds, failures as failures, and
// the popup of a rule-search input on the document screen.
#include "documents/screen/ZuFolderDocumentObjectSearchItemSource.h"

#include <gtest/gtest.h>

#include "app/ZuStatic.h"
#include "app/testing/ZuTestLokari.h"
#include "devserver/ZuDemoOrganisation.h"
#include "devserver/ZuDevServer.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentQueryByRulePopupView.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentMultiSelectPopupInputUnit.h"
#include "library/MapLibraryManager.h"
#include "library/testing/MapDemoLibrary.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuViewController.h"

namespace {

// "id:name" of each item, then "failed Name" for a failure.
std::string listed(const ZuSearchItemSource::Items& items, const std::optional<ZuException>& error) {
  // Two items give "LOC-1:Main office LOC-3:Office annex", a failure alone "failed Unavailable",
  // and an empty answer "". Items must not be null, as they are dereferenced unchecked.
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : " ") + item->searchItemId() + ":" + item->searchItemName();
  if (error) out += (out.empty() ? "" : " ") + std::string("failed ") + error->name();
  return out;
}

// Sets up a demo server with a library, a record manager and the source on top of it. The helpers
// turn an asynchronous answer into one text by running the task loop until the completion has set
// it, so a test can compare plain strings.
class ZuFolderDocumentObjectSearchItemSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The demo has to be running before its address is used below. A failed ASSERT here ends
    // SetUp, and the test body is then not run.
    ASSERT_NE(demo_.start(), 0);
    library_ = MapDemoLibrary::on(demo_.server().address());
    records_ = std::make_shared<ZuFolderDocumentObjectManager>(library_, "DEMO");
    source_ = std::make_shared<ZuFolderDocumentObjectSearchItemSource>(records_);
  }

  std::string items(const std::string& text) {
    // Unset means not answered yet, which keeps "no answer" apart from the "" of a search that
    // found nothing.
    std::optional<std::string> heard;
    source_->querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(
        "SearchLocations", text, [&](const auto& found, const auto& error) { heard = listed(found, error); });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }
  // The words found, then "failed Name" for a failure.
  std::string words(const std::string& text) {
    std::optional<std::string> heard;
    source_->querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(
        "SearchLocations", text, [&](const auto& found, const auto& error) {
          // Set before the loop, so an answer without words also ends the wait below.
          heard = "";
          for (const auto& word : found) *heard += (heard->empty() ? "" : " ") + word;
          if (error) *heard += (heard->empty() ? "" : " ") + std::string("failed ") + error->name();
        });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }
  std::string read(const std::string& id) {
    std::optional<std::string> heard;
    source_->readSearchItemByRuleSearchItemIdOnReadSearchItem(
        "SearchLocations", id, [&](const auto& item, const auto& error) {
          // A failed read brings a null item, which must not reach listed, so it becomes an empty
          // list.
          heard = listed(item ? ZuSearchItemSource::Items{item} : ZuSearchItemSource::Items{}, error);
        });
    env_.runUntil([&] { return heard.has_value(); });
    return heard.value_or("no answer");
  }

  // Declared first and so destroyed last: the task environment outlives the demo, the managers and
  // the source.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuFolderDocumentObjectManager> records_;
  std::shared_ptr<ZuFolderDocumentObjectSearchItemSource> source_;
};

TEST_F(ZuFolderDocumentObjectSearchItemSourceTest, SearchesAnswerWhatTheDemoFinds) {
  // The search ignores case: the same text finds "Main office" and "Office annex".
  EXPECT_EQ(items("office"), "LOC-1:Main office LOC-3:Office annex");
  // An empty text finds all three places of the demo.
  EXPECT_EQ(items(""), "LOC-1:Main office LOC-2:North warehouse LOC-3:Office annex");
  // Two names hold the word, but it comes back once and in lower case.
  EXPECT_EQ(words("O"), "office");
  EXPECT_EQ(words("x"), "") << "no words is an answer, not a failure";
  EXPECT_EQ(read("LOC-2"), "LOC-2:North warehouse");

  // A cachable search with record values: the values reach the server, and
  // the second asking is answered from the cache, after the call returns.
  auto direct = [&](std::optional<std::string>& heard) {
    source_->querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
        "SearchLocations", "office", {{"Town", "Utrecht"}, {"Empty", ""}}, true,
        [&](const auto& found, const auto& error) { heard = listed(found, error); });
  };
  std::optional<std::string> first;
  // Both askings go through the same lambda, so rule, text, values and the cachable flag are equal
  // and the second can match the cached answer.
  direct(first);
  env_.runUntil([&] { return first.has_value(); });
  EXPECT_EQ(first.value_or("no answer"), "LOC-1:Main office LOC-3:Office annex");
  auto sent = demo_.lastReceived("QuerySearchItemsByRule");
  ASSERT_TRUE(sent);
  ASSERT_TRUE(sent->hasElement("Properties"));
  // Two values went in, "Town" with a text and "Empty" without, and one is left.
  EXPECT_EQ(sent->list("Properties")->items().size(), 1u) << "a value without a text is not sent";
  // Counted before the second asking, so that a further request to the server would show as a
  // difference at the end.
  const auto asked = demo_.received().size();
  std::optional<std::string> second;
  direct(second);
  // Has to be checked before the loop runs again, because the posted completion is delivered
  // there.
  EXPECT_FALSE(second) << "never answered inside the call";
  env_.runUntilIdle();
  EXPECT_EQ(second.value_or("no answer"), "LOC-1:Main office LOC-3:Office annex");
  EXPECT_EQ(demo_.received().size(), asked) << "answered from the cache";
}

TEST_F(ZuFolderDocumentObjectSearchItemSourceTest, AFailureArrivesAsAFailureWithoutItems) {
  // The demo knows LOC-1 to LOC-3, so the server itself refuses this id and its fault name comes
  // through unchanged.
  EXPECT_EQ(read("LOC-9"), "failed UnknownSearchItem");
  // The count of 1 spends the failure on the next request, so the last search of this test
  // succeeds without anything being reset.
  demo_.failNext("QuerySearchItemsByRule", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  EXPECT_EQ(items("office"), "failed Unavailable");
  demo_.failNext("QuerySearchWordsByRule", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  EXPECT_EQ(words("O"), "failed Unavailable");
  // Asks exactly what failed before, so a remembered failure would show up here.
  EXPECT_EQ(items("office"), "LOC-1:Main office LOC-3:Office annex") << "a failure is not cached";
}

// The document screen of the app, its record manager talking to the demo.
class ZuFolderDocumentObjectSearchItemSourceScreenTest : public ZuFolderDocumentObjectSearchItemSourceTest {
 protected:
  void SetUp() override {
    // Runs first because it makes library_ and records_, which are handed on below.
    ZuFolderDocumentObjectSearchItemSourceTest::SetUp();
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    // The viewer in show is not given a record manager, so the one talking to the demo is offered
    // to it through ZuStatic.
    ZuStatic::setLokari(std::make_shared<ZuTestLokari>(library_, records_));
    window_->makeKeyAndVisible();
  }

  // The screen of a form whose one input picks an item of the rule.
  std::shared_ptr<ZuDocumentDefaultViewer> show(const std::string& ruleCode) {
    // The rule code is pasted into the property's XML as it is, so it must not hold markup
    // characters such as "<" or "&".
    auto element = std::make_shared<ZuDocumentElement>(
        10, 1,
        ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
            .documentPropertyCode = "Place",
            .documentPropertyName = "Place",
            .documentPropertyType = 2,
            .documentPropertyValue = "<Class><SelectType><SelectTypeSearchRuleCode>" + ruleCode +
                                     "</SelectTypeSearchRuleCode></SelectType></Class>"})},
        std::nullopt, ZuDocumentTopic::Expressions{});
    auto topic = std::make_shared<ZuDocumentTopic>("Report", "", 0, "", ZuDocumentTopic::Elements{element},
                                                   ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
    auto document = std::make_shared<ZuDocument>("{form}", "FORM", "{folder}", "ORG", "Form", "Form", 1,
                                                 NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{topic}, 0, 1,
                                                 0, "", "", 3, "");
    // The frame starts at 64 and is 416 high, so it ends at 480, the bottom of the window.
    auto screen = std::make_shared<ZuDocumentDefaultViewer>(
        CGRect{0, 64, 320, 416}, document, true, true, false, true, ZuDocumentDefaultViewer::InsertProperties{}, 0,
        host_, std::make_shared<ZuDocumentManager>(library_, nullptr, "DEMO"), ZuDocumentViewerStyle::defaultStyle());
    window_->addSubview(screen);
    // Lets work posted while the screen was built finish before a test looks at its views.
    env_.runUntilIdle();
    return screen;
  }
  // Taps the rule's line and waits for the popup's search.
  std::shared_ptr<ZuDocumentQueryByRulePopupView> openPopup(const ZuDocumentDefaultViewer& screen) {
    for (const auto& units : screen.topicSubviews()) {
      for (const auto& unit : units) {
        auto line = std::dynamic_pointer_cast<ZuDocumentMultiSelectPopupInputUnit>(unit);
        if (!line) continue;
        // A tap that fails gives null, as does a form without such a line, and the caller's ASSERT
        // then stops the test.
        if (!ZuUIDriver::tap(line->control())) return nullptr;
        // Waits for the request to arrive, not for its answer, so the caller still has to wait for
        // the results. An earlier request of the same name would end this wait at once.
        env_.runUntil([&] { return demo_.lastReceived("QuerySearchItemsByRule") != nullptr; });
        env_.runUntilIdle();
        // Searched from the window, since the popup covers the screen and need not be inside it.
        return ZuUIDriver::findViewOfType<ZuDocumentQueryByRulePopupView>(window_);
      }
    }
    return nullptr;
  }

  // Members of this class are released before those of the base fixture, so the window is let go
  // while the demo and the task environment still exist.
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<ZuViewController> host_ = std::make_shared<ZuViewController>();
};

TEST_F(ZuFolderDocumentObjectSearchItemSourceScreenTest, ARuleSearchPopupListsTheRecordManagersItems) {
  auto screen = show("SearchLocations");
  EXPECT_TRUE(screen->searchItemSource());
  EXPECT_EQ(ZuLayoutCheck::problems(*screen), "");
  auto popup = openPopup(*screen);
  ASSERT_TRUE(popup);
  // The results stay unset until the search has been answered. The ASSERT after the wait guards
  // the dereference in the loop.
  env_.runUntil([&] { return popup->searchResults().has_value(); });
  ASSERT_TRUE(popup->searchResults());
  std::vector<std::string> names;
  for (const auto& row : *popup->searchResults()) {
    // A row can hold more than one type; std::get throws when it is not a search item, which fails
    // the test.
    names.push_back(std::get<std::shared_ptr<ZuSearchItem>>(row)->searchItemName());
  }
  // The popup opens with all three places, the same as a search for an empty text.
  EXPECT_EQ(names, (std::vector<std::string>{"Main office", "North warehouse", "Office annex"}));
  EXPECT_EQ(ZuLayoutCheck::problems(*popup), "") << "the popup covers the screen by design";
#ifdef ZU_PICTURES_DIR
  // The path is joined from string literals, so ZU_PICTURES_DIR must be defined as a quoted
  // string.
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(ZU_PICTURES_DIR "/rule-search-records.png"));
#endif
}

// A popup looks the same before its answer and after a failed one: it has no results. The test
// therefore puts a source of its own in between, to know when the answer has come before it
// checks.
TEST_F(ZuFolderDocumentObjectSearchItemSourceScreenTest, AFailedSearchLeavesThePopupWithoutResults) {
  // The popup's searches, counted as they are answered.
  class AnsweredSource : public ZuSearchItemSource {
   public:
    explicit AnsweredSource(std::shared_ptr<ZuSearchItemSource> inner) : inner_(std::move(inner)) {}
    void querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
        const std::string& ruleCode, const std::string& itemSearchText, const PropertyValues& propertyValues,
        bool isCachable, OnQueriedSearchItems done) override {
      inner_->querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
          ruleCode, itemSearchText, propertyValues, isCachable, [this, done](const auto& items, const auto& error) {
            // The popup is told first and the text set after, so once the wait ends the popup has
            // already handled the answer.
            done(items, error);
            heard = listed(items, error);
          });
    }
    // This and the two overrides below never answer. A popup that used one of them instead would
    // leave the text unset, and the test would report "no answer".
    void querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(const std::string&, const std::string&,
                                                                  OnQueriedSearchItems) override {}
    void querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(const std::string&, const std::string&,
                                                                  OnQueriedSearchWords) override {}
    void readSearchItemByRuleSearchItemIdOnReadSearchItem(const std::string&, const std::string&,
                                                          OnReadSearchItem) override {}
    std::optional<std::string> heard;

   private:
    std::shared_ptr<ZuSearchItemSource> inner_;
  };
  // Only one failure is prepared, so it is meant for the popup: a search of this kind sent while
  // the screen opens would use it up.
  demo_.failNext("QuerySearchItemsByRule", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  auto screen = show("SearchLocations");
  // Wraps the screen's own source, so the failure still travels the whole way from the demo
  // through the record manager.
  auto source = std::make_shared<AnsweredSource>(screen->searchItemSource());
  // Made directly and not by tapping the line, because that is how the counting source gets into
  // the popup.
  auto popup = ZuDocumentQueryByRulePopupView::popupViewWithFrame(
      window_->bounds(), nullptr, source, {}, "SearchLocations", 0, ZuDocumentQueryByRulePopupView::kDirectSearchMode,
      false, [](const std::string&, const std::string&) {});
  popup->show();
  env_.runUntil([&] { return source->heard.has_value(); });
  EXPECT_EQ(source->heard.value_or("no answer"), "failed Unavailable");
  EXPECT_FALSE(popup->searchResults()) << "a failure is not an empty list";
}

}  // namespace
