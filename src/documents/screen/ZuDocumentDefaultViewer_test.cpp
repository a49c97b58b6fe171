/*
 * Drives the document screen through its public interface and checks the views it builds: which
 * topics become pages, how units stack, how pages turn and how answers are stored. Small builders
 * make elements, topics and a document in memory; opening a screen on it builds the pages at once,
 * so views can be read straight after construction. Tests that depend on a navigation bar,
 * dragging or pushed screens put the screen in a host controller first. Timed moves and queued
 * work have to be run through the shared task environment before their results are read. Expected
 * positions are exact points for a screen 320 wide and 480 high.
 */
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/ZuDocumentTopicStripHeader.h"

#include <gtest/gtest.h>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentVisibilityExpression.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentImageZoomViewer.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPanGestureRecognizer.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuScreenRenderer.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuViewController.h"

namespace {

using Elements = ZuDocumentTopic::Elements;
using Expressions = ZuDocumentTopic::Expressions;

// Fills just the code and the value; the other fields keep their defaults. Input properties need
// more than that and are built by input() further down.
std::shared_ptr<ZuDocumentProperty> property(std::string code, std::string value) {
  return std::make_shared<ZuDocumentProperty>(
      ZuDocumentProperty::Fields{.documentPropertyCode = std::move(code), .documentPropertyValue = std::move(value)});
}

// Location picks the area of the page that takes the element: 0 is the fixed top area, 1 the body
// and 2 the footer, as the areas test shows. The rules decide whether the element is shown, and an
// empty list leaves it visible.
std::shared_ptr<ZuDocumentElement> element(std::int32_t kind, std::vector<std::pair<std::string, std::string>> values,
                                           std::int32_t location = 1, Expressions rules = {}) {
  ZuDocumentElement::Properties properties;
  for (auto& [code, value] : values) properties.push_back(property(code, value));
  return std::make_shared<ZuDocumentElement>(kind, location, std::move(properties), std::nullopt, std::move(rules));
}

std::shared_ptr<ZuDocumentElement> header(std::string name, std::int32_t location = 1) {
  return element(0, {{"Name", std::move(name)}}, location);
}
std::shared_ptr<ZuDocumentElement> text(std::string body, std::int32_t location = 1) {
  return element(1, {{"Text", std::move(body)}}, location);
}

// An empty type code makes an ordinary page. Codes such as "config", "List" or "map" keep the
// topic out of the pages, while its elements can still be read for settings.
std::shared_ptr<ZuDocumentTopic> topic(std::string name, Elements elements, std::string typeCode = "",
                                       Expressions rules = {}) {
  return std::make_shared<ZuDocumentTopic>(std::move(name), std::move(typeCode), 0, "", std::move(elements),
                                           ZuDocumentTopic::Links{}, 0, std::move(rules));
}

// A rule that holds exactly when `holds`.
Expressions visible(bool holds) {
  // The outcome is fixed by the third argument, "true" or "false". The edit test passes "Agree"
  // and "true" to the same constructor, and there the result follows an answer that can change
  // while the screen is open.
  return {std::make_shared<ZuDocumentVisibilityExpression>(0, "Visible", holds ? "true" : "false", 2,
                                                           ZuDocumentVisibilityExpression::Expressions{})};
}

// The defaults give the plainest screen: header mode 4 adds neither slider nor bullets, so a page
// starts at y 0 and gets the full height, and direction 2 is a shown document without an answer
// store. Pass mode 0 for the 44-point slider and direction 1 for a document that takes input.
std::shared_ptr<ZuDocument> document(ZuDocument::Topics topics, std::int32_t headerViewMode = 4,
                                     std::int32_t direction = 2) {
  return std::make_shared<ZuDocument>("{fd-1}", "DOC", "{folder}", "ORG", "Document", "Info", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), std::move(topics), 0, direction, 0, "", "",
                                      headerViewMode, "");
}

// "kind@y+height" per unit of the page's area, in order.
std::string stack(const UIView& area) {
  std::string out;
  for (const auto& view : area.subviews()) {
    auto unit = std::dynamic_pointer_cast<ZuDocumentTopicSubview>(view);
    // Subviews that are not units are passed over, so an expected string lists units alone and
    // says nothing about other views in the area.
    if (!unit) continue;
    // Room for one unit's entry; snprintf cuts a longer one instead of writing past the end. %g
    // prints whole points without decimals, which is why the expected strings read "0@0+41" and a
    // fractional position would show up at once.
    char line[64];
    std::snprintf(line, sizeof line, "%s%d@%g+%g", out.empty() ? "" : " ", unit->elementType(), unit->originY(),
                  unit->height());
    out += line;
  }
  return out;
}

// GoogleTest makes a new fixture for each test, so the screen size below is set again before every
// test body.
class ZuDocumentDefaultViewerTest : public ::testing::Test {
 protected:
  // Replaces the process-wide main screen. The expected widths and heights rest on these 320 by
  // 480 points, so another size here would shift numbers throughout the tests.
  ZuDocumentDefaultViewerTest() { UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2)); }

  // Opens a screen without a host controller and without a document manager. Tests that need a
  // navigation bar, dragging, stored images or a style of their own call the constructor directly
  // instead.
  std::shared_ptr<ZuDocumentDefaultViewer> open(std::shared_ptr<ZuDocument> shown, bool scrollable = true,
                                                ZuDocumentDefaultViewer::InsertProperties insert = {},
                                                CGRect frame = {0, 0, 320, 480}) {
    return std::make_shared<ZuDocumentDefaultViewer>(frame, std::move(shown), scrollable, true, false, true,
                                                     std::move(insert), 0, nullptr, nullptr,
                                                     ZuDocumentViewerStyle::defaultStyle());
  }

  // Page moves are stepped with fastForwardBy and queued work is drained with runUntilIdle. Being
  // declared first, it is built before home_ and destroyed after it.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

// Four topics go in and one page comes out: the type codes "CONFIG", "List" and "map" take the
// other three away. The config code is matched without regard to case here, since "config" in the
// next test is left out as well.
TEST_F(ZuDocumentDefaultViewerTest, OnlyOrdinaryTopicsBecomePages) {
  auto route = element(8, {{"RouteKML", "route.kml"}});
  auto screen = open(document({topic("Settings", {element(8, {{"Persist", "Colour"}})}, "CONFIG"),
                               topic("Route", {route}, "List"), topic("Where", {header("Map")}, "map"),
                               topic("Welcome", {header("Hello")})}));
  EXPECT_EQ(screen->topicCount(), 1);
  EXPECT_EQ(screen->currentTopicCount(), 1);
  // The route comes from an element in the "List" topic, so a topic that is no page is still
  // searched for its settings.
  EXPECT_EQ(screen->routeKML(), "route.kml");
  EXPECT_EQ(screen->stripHeader().topicSliderItems(), nullptr);
  EXPECT_EQ(screen->stripHeader().topicBulletsView(), nullptr);
  EXPECT_EQ(screen->frame(), (CGRect{0, 0, 320, 480}));
  // Asked of the class and not of this screen, so the value is shared by the screens of the
  // process. "Info" is the type that document() passes.
  EXPECT_EQ(ZuDocumentDefaultViewer::currentDocumentType(), "Info");
}

TEST_F(ZuDocumentDefaultViewerTest, DocumentsWithoutPagesOrContent) {
  // All topics no pages: the screen keeps its size and nothing is laid out.
  auto none = open(document({topic("Settings", {}, "config")}));
  EXPECT_EQ(none->topicCount(), 0);
  EXPECT_EQ(none->frame(), (CGRect{0, 0, 320, 480}));
  // The strip view exists even when there are no pages, which is why it can be dereferenced here.
  EXPECT_EQ(none->topicViewer()->subviews().size(), 0u);
  // One page with nothing on it: the screen becomes zero-sized.
  auto empty = open(document({topic("Empty", {})}), true, {}, {10, 20, 320, 480});
  // Just the size collapses; the origin handed to the constructor, 10 and 20, stays. That is why
  // this case uses a frame that does not start at zero.
  EXPECT_EQ(empty->frame(), (CGRect{10, 20, 0, 0}));
}

TEST_F(ZuDocumentDefaultViewerTest, FirstOpeningPostsRefreshMenuOnce) {
  int posts = 0;
  // Counts through a pointer, so the copy held by the shared listener adds to the test's own
  // variable.
  struct Counter {
    int* posts;
    void heard(const NSNotification&) { ++*posts; }
  };
  auto listener = std::make_shared<Counter>(Counter{&posts});
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(listener, &Counter::heard, "refreshMenu");
  // Both openings must use this one object: the document, not the screen, remembers that it was
  // opened. A fresh document for the second opening would post again.
  auto shown = document({topic("Welcome", {header("Hello")})});
  // The returned screen is dropped at the end of the statement, so the notification has to be
  // posted while the screen is being built.
  open(shown);
  EXPECT_EQ(posts, 1);
  EXPECT_TRUE(shown->documentUserOpened());
  open(shown);
  EXPECT_EQ(posts, 1);
}

TEST_F(ZuDocumentDefaultViewerTest, UnitsStackWithTheSpacingOfTheirKinds) {
  // Header 40 high (one 25-point line and the text view's insets of 8),
  // then -10; text 25, then -17 before a text, before anything else only
  // the 7 its one drawn 18-point line leaves; spacer raised to 8; line 1
  // then +8.
  auto screen = open(document(
      {topic("Page", {header("Title"), text("Body"), text("Next"), element(4, {}), element(3, {}), text("More")})}));
  // The first subview of a page is its scrolling body, and the units of location 1 lie in it.
  // Other tests reach the body the same way.
  auto body = std::dynamic_pointer_cast<UIScrollView>(screen->pageViewAt(0)->subviews().front());
  ASSERT_TRUE(body);
  // Worked through: the header ends at 41 and gives back 10, so the text starts at 31; 31 + 25 -
  // 17 = 39 for the next text; 39 + 25 - 7 = 57 for the line; 57 + 1 + 8 = 66 for the spacer; 66 +
  // 8 = 74 for the last text.
  EXPECT_EQ(stack(*body), "0@0+41 1@31+25 1@39+25 4@57+1 3@66+8 1@74+25");
  // The units end well above 480, and the content size is then raised to the body's own height
  // instead of ending at the last unit.
  EXPECT_EQ(body->contentSize().height, body->height());
  EXPECT_EQ(body->frame(), (CGRect{0, 0, 320, 480}));
}

TEST_F(ZuDocumentDefaultViewerTest, NothingAfterATextCoversItsLastLine) {
  struct Case {
    const char* name;
    std::shared_ptr<ZuDocumentElement> next;
    const char* stacked;
  };
  // The two-line text is 50 high from 31 and draws its lines 36 high: the
  // 17 it gives back to a text would put a button or a line over its last line.
  const std::string twoLines = "Trainers see their own trainings in the menu, with the participants and their inbox.";
  const auto button = element(20, {{"Name", "Confirm"}, {"Action", "10"}, {"BackgroundColor", "3046706"}});
  // The text runs from 31 to 81. Another text follows at 81 - 17 = 64, but a button or line
  // follows at 31 + 36 = 67, directly below the drawn lines. Starting at 64 they would cover the
  // last 3 points of the second line.
  for (const Case& c : {Case{"a coloured button", button, "0@0+41 1@31+50 20@67+52"},
                        Case{"a line", element(4, {}), "0@0+41 1@31+50 4@67+1"},
                        Case{"a text", text("More"), "0@0+41 1@31+50 1@64+25"}}) {
    SCOPED_TRACE(c.name);
    auto screen = open(document({topic("Page", {header("Title"), text(twoLines), c.next})}));
    auto body = std::dynamic_pointer_cast<UIScrollView>(screen->pageViewAt(0)->subviews().front());
    ASSERT_TRUE(body);
    EXPECT_EQ(stack(*body), c.stacked);
    // The unit frames do overlap here: the header reaches 41 and the text starts at 31. An empty
    // result is therefore expected in spite of the negative room between units, not because the
    // frames are apart.
    EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*body), "");
  }
}

TEST_F(ZuDocumentDefaultViewerTest, AreasTopBodyAndFooter) {
  struct Case {
    const char* name;
    int bodyTexts;
    CGFloat footerY;
    CGFloat contentHeight;
  };
  // The page is 480 high; the top area holds its one header whole (20 + 41
  // = 61: its negative room after would let the body scroll under it); the
  // footer's spacer is raised to 8 (16 high); each one-line text takes
  // 25 - 17 = 8 of the body, the last one the 18 its line draws.
  for (const Case& c : {Case{"short page: footer at the bottom", 1, 480 - 61 - 16, 419},
                        Case{"long page: footer after the content", 60, 59 * 8 + 18, 59 * 8 + 18 + 16}}) {
    SCOPED_TRACE(c.name);
    // The footer's spacer is listed before the body texts on purpose: the location, not the order
    // in the topic, decides where an element ends up.
    Elements elements{header("Fixed", 0), element(3, {}, 2)};
    for (int i = 0; i < c.bodyTexts; ++i) elements.push_back(text("Line " + std::to_string(i)));
    auto screen = open(document({topic("Page", elements)}));
    auto page = screen->pageViewAt(0);
    // The top area is found by its tag because it is not the page's first subview; that place
    // belongs to the body, and later siblings are drawn in front of it.
    auto top = page->viewWithTag(ZuDocumentDefaultViewer::kTopAreaTag);
    ASSERT_TRUE(top);
    EXPECT_EQ(stack(*top), "0@20+41");
    EXPECT_EQ(top->height(), 61);
    auto body = std::dynamic_pointer_cast<UIScrollView>(page->subviews().front());
    // The body starts where the top area ends, at 61, and takes the remaining 419 points, so the
    // fixed header does not scroll with it.
    EXPECT_EQ(body->frame(), (CGRect{0, 61, 320, 480 - 61}));
    // The footer is the last subview inside the body, so its y counts from the body's top and it
    // scrolls along with the content. On the short page 419 - 16 = 403, which is 464 on the page
    // and ends exactly at 480.
    auto footer = body->subviews().back();
    EXPECT_EQ(footer->frame(), (CGRect{0, c.footerY, 320, 16}));
    // The short page's 18 + 16 points are raised to the visible 419. The long page needs 59 * 8 +
    // 18 = 490 for its texts and 16 for the footer, 506 in all, and can be scrolled.
    EXPECT_EQ(body->contentSize().height, c.contentHeight);
  }
}

TEST_F(ZuDocumentDefaultViewerTest, HiddenTopicsAndUnitsLeaveNoGap) {
  auto screen = open(document({topic("One", {header("A")}), topic("Hidden", {header("B")}, "", visible(false)),
                               topic("Three", {element(1, {{"Text", "x"}}, 1, visible(false)), header("C")})}));
  // A hidden topic still counts as a topic, unlike the config topics above; the second number
  // leaves it out and is the one that paging goes by.
  EXPECT_EQ(screen->topicCount(), 3);
  EXPECT_EQ(screen->currentTopicCount(), 2);
  // The leftmost place of the strip: two shown pages of 320 are 640 wide, and with the last one in
  // view the strip stands at 320 - 640 = -320. Counting the hidden page would allow one move too
  // many.
  EXPECT_EQ(screen->paging().topicViewerMinX(), 320 - 640);
  ASSERT_EQ(screen->topicViewer()->subviews().size(), 2u);
  EXPECT_EQ(screen->topicViewer()->subviews()[1]->originX(), 320);
  // Pages are asked for by their zero-based place among the topics, hidden ones included: "Three"
  // is page 2 although it is the second view in the strip.
  auto body = screen->pageViewAt(2)->subviews().front();
  // The hidden text stands before the header in the topic, yet the header starts at 0: a hidden
  // unit takes neither height nor spacing.
  EXPECT_EQ(stack(*body), "0@0+41");
}

TEST_F(ZuDocumentDefaultViewerTest, NotScrollableScreenTakesItsContentHeight) {
  std::vector<double> heights;
  auto screen = open(document({topic("Page", {header("Title"), text("Body")})}), false);
  // The text's one line draws 18 of its 25: the screen ends below it.
  EXPECT_EQ(screen->height(), 41 - 10 + 18);
  // Setting the callback reports the current height at once, so a listener that arrives after the
  // layout does not miss it.
  screen->setOnUpdatedHeight([&heights](double height) { heights.push_back(height); });
  EXPECT_EQ(heights, (std::vector<double>{49}));
  // New insert properties lay the page out again, and the height is reported even though it is
  // still 49. Listeners have to expect repeated equal values.
  screen->updateInsertProperties({});
  EXPECT_EQ(heights, (std::vector<double>{49, 49}));
  // The callback refers to the local vector, so it is taken off before the test's variables go.
  screen->setOnUpdatedHeight(nullptr);
}

// The steps run on one screen and each starts from the page where the one before ended, so their
// order matters.
TEST_F(ZuDocumentDefaultViewerTest, MovingBetweenPagesStaysWithinTheShownPages) {
  auto screen = open(document({topic("One", {header("A")}), topic("Two", {header("B")}),
                               topic("Three", {header("C")})}));
  auto strip = screen->topicViewer();
  struct Step {
    const char* name;
    std::function<void()> move;
    CGFloat x;
    std::int32_t visible;
  };
  // toTopicAtIndex counts from 1 and is held to the shown pages: with three pages, 0 gives the
  // first and 9 the third. The strip's x is -320 times the page number less one, so page 3 stands
  // at -640.
  for (const Step& step : {Step{"back on the first page", [&] { screen->paging().toPreviousTopic(); }, 0, 1},
                           Step{"next", [&] { screen->paging().toNextTopic(); }, -320, 2},
                           Step{"next to the last", [&] { screen->paging().toNextTopic(); }, -640, 3},
                           Step{"next on the last page", [&] { screen->paging().toNextTopic(); }, -640, 3},
                           Step{"to index 0", [&] { screen->paging().toTopicAtIndex(0); }, 0, 1},
                           Step{"to index 9", [&] { screen->paging().toTopicAtIndex(9); }, -640, 3},
                           Step{"back", [&] { screen->paging().toPreviousTopic(); }, -320, 2}}) {
    SCOPED_TRACE(step.name);
    step.move();
    // Lets the page move run out before the strip's place and the page number are read.
    env_.fastForwardBy(ZuClock::seconds(0.35));
    EXPECT_EQ(strip->originX(), step.x);
    EXPECT_EQ(screen->paging().currentVisibleTopicIndex(), step.visible);
  }
}

// Feeds the recognizer its states by hand and checks the strip both while the finger is down and
// after it has settled.
TEST_F(ZuDocumentDefaultViewerTest, DraggingTheHostsViewTurnsOnePageAtMostAndEndsOnAPage) {
  auto host = std::make_shared<ZuViewController>();
  auto navigation = std::make_shared<UINavigationController>(host);
  auto screen = std::make_shared<ZuDocumentDefaultViewer>(
      CGRect{0, 0, 320, 480},
      document({topic("One", {header("A")}), topic("Two", {header("B")}), topic("Three", {header("C")})}, 0), true,
      true, false, true, ZuDocumentDefaultViewer::InsertProperties{}, 0, host, nullptr,
      ZuDocumentViewerStyle::defaultStyle());
  host->view()->addSubview(screen);
  // The recognizer sits on the host's view, not on the screen, so a drag that starts elsewhere in
  // the host turns pages too. The screen has put it there by itself.
  ASSERT_EQ(host->view()->panGestureRecognizers().size(), 1u);
  auto drag = host->view()->panGestureRecognizers().front();
  auto strip = screen->topicViewer();
  auto labels = screen->stripHeader().topicSliderItems();
  // Each drag starts where the one before landed.
  struct Drag {
    const char* name;
    CGFloat beganVelocity;
    CGFloat farthest;  // the finger's travel while it moves
    CGFloat endTravel;
    CGFloat endVelocity;
    CGFloat whileDragging;
    CGFloat landed;
  };
  // The strip follows the finger from where it stood, at most one page per drag: -900 is held at
  // -320. On release, more than half a page (170 of 320) or a quick flick turns the page, while
  // 100 points at low speed settle back. Beyond the first or last page the strip may be pulled, as
  // to 200 or -740, but it returns.
  for (const Drag& d : {Drag{"a long drag left stops one page on", -500, -900, -900, -2000, -320, -320},
                        Drag{"a short drag settles back", -100, -100, -100, -100, -420, -320},
                        Drag{"a flick right turns back", 300, 60, 60, 1000, -260, 0},
                        Drag{"right on the first page stays", 500, 200, 200, 500, 200, 0},
                        Drag{"past half a page turns", -200, -170, -170, -200, -170, -320},
                        Drag{"a flick on the last page stays", -500, -100, -300, -3000, -740, -640}}) {
    SCOPED_TRACE(d.name);
    // The drag before this one lands on page two, so the last page has to be reached by a jump.
    // The name is compared as a string because two char pointers would compare by address.
    if (std::string(d.name) == "a flick on the last page stays") screen->paging().toTopicAtIndex(3);
    // Goes into the failure message below; the expected positions come from the table.
    const CGFloat start = strip->originX();
    drag->moveWithStateTranslationVelocity(UIGestureRecognizerState::Began, {0, 0}, {d.beganVelocity, 0});
    drag->moveWithStateTranslationVelocity(UIGestureRecognizerState::Changed, {d.farthest, 3}, {d.beganVelocity, 0});
    EXPECT_EQ(strip->originX(), d.whileDragging) << "while the finger is down, from " << start;
    // The travel at release may differ from the last one reported: the final case jumps from -100
    // to -300 with a fast flick and still stays on the last page.
    drag->moveWithStateTranslationVelocity(UIGestureRecognizerState::Ended, {d.endTravel, 3}, {d.endVelocity, 0});
    env_.fastForwardBy(ZuClock::seconds(0.35));
    EXPECT_EQ(strip->originX(), d.landed);
    // The finger also moved 3 points down, which the strip does not follow: it stays right below
    // the 44-point slider.
    EXPECT_EQ(strip->originY(), 44);
    // The slider follows the page the drag ended on.
    EXPECT_EQ(labels->originX(), d.landed / 2);
  }
}

// Header modes 0, 1 and 2 give a drag recognizer; modes 3 and 4 do not, and neither does a single
// page or a screen that is not scrollable. The last two cases keep mode 0, so just the one
// condition differs.
TEST_F(ZuDocumentDefaultViewerTest, OnlyAScrollableHostedScreenOfSeveralPagesPagedByItsHeaderIsDragged) {
  struct Case {
    const char* name;
    std::int32_t headerViewMode;
    bool scrollable;
    std::size_t pages;
    std::size_t recognizers;
  };
  for (const Case& c : {Case{"slider", 0, true, 2, 1}, Case{"bullets", 1, true, 2, 1}, Case{"no header", 2, true, 2, 1},
                        Case{"input buttons", 3, true, 2, 0}, Case{"none", 4, true, 2, 0},
                        Case{"one page", 0, true, 1, 0}, Case{"growing with its content", 0, false, 2, 0}}) {
    SCOPED_TRACE(c.name);
    auto host = std::make_shared<ZuViewController>();
    ZuDocument::Topics topics = {topic("One", {header("A")})};
    if (c.pages == 2) topics.push_back(topic("Two", {header("B")}));
    auto screen = std::make_shared<ZuDocumentDefaultViewer>(
        CGRect{0, 0, 320, 480}, document(topics, c.headerViewMode), c.scrollable, true, false, true,
        ZuDocumentDefaultViewer::InsertProperties{}, 0, host, nullptr, ZuDocumentViewerStyle::defaultStyle());
    // Counted without adding the screen to the host's view: the recognizer is attached during
    // construction.
    EXPECT_EQ(host->view()->panGestureRecognizers().size(), c.recognizers);
    // A rebuild keeps the one recognizer; the screen's end takes it away.
    screen->refreshPages(true);
    EXPECT_EQ(host->view()->panGestureRecognizers().size(), c.recognizers);
    // The host may outlive the screen, so reset() has to take the recognizer off; otherwise the
    // host's view would go on passing drags to a screen that has ended.
    screen->reset();
    EXPECT_TRUE(host->view()->panGestureRecognizers().empty());
  }
}

TEST_F(ZuDocumentDefaultViewerTest, TheViewHeightLeavesRoomForHeaderBarAndSlider) {
  struct Case {
    const char* name;
    CGFloat frameHeight;
    bool host;
    bool barHidden;
    std::int32_t header;
    std::size_t pages;
    std::int32_t height;
  };
  // The frame height loses 20 in every case, the header's height, 44 for a visible bar when there
  // is a host, and 44 when there are two topics. First case: 600 - 20 - 100 - 44 - 44 = 392. A
  // negative header counts as 0, giving 600 - 20 = 580, and a result below zero becomes 0.
  for (const Case& c :
       {Case{"bar, header and two topics", 600, true, false, 100, 2, 392},
        Case{"no host", 600, false, false, 100, 2, 436}, Case{"a hidden bar", 600, true, true, 100, 2, 436},
        Case{"one topic", 600, true, false, 100, 1, 436}, Case{"no header", 600, true, false, 0, 1, 536},
        Case{"a negative header", 600, false, false, -50, 1, 580},
        Case{"less than nothing left", 100, true, false, 100, 2, 0}}) {
    SCOPED_TRACE(c.name);
    auto host = std::make_shared<ZuViewController>();
    auto navigation = std::make_shared<UINavigationController>(host);
    navigation->setNavigationBarHidden(c.barHidden);
    ZuDocument::Topics topics = {topic("One", {header("A")})};
    if (c.pages == 2) topics.push_back(topic("Two", {header("B")}));
    // The document keeps header mode 4, which shows no slider, yet two topics still cost 44
    // points: the sum goes by the number of topics, not by the mode.
    auto screen = std::make_shared<ZuDocumentDefaultViewer>(
        CGRect{0, 0, 320, c.frameHeight}, document(topics), true, true, false, true,
        ZuDocumentDefaultViewer::InsertProperties{}, 0, c.host ? host : nullptr, nullptr,
        ZuDocumentViewerStyle::defaultStyle());
    screen->setHeaderViewHeight(c.header);
    EXPECT_EQ(screen->getViewHeight(), c.height);
  }
}

TEST_F(ZuDocumentDefaultViewerTest, SliderShowsTheShownTopicsAboveTheStrip) {
  auto screen = open(document({topic("One", {header("A")}), topic("Hidden", {header("B")}, "", visible(false)),
                               topic("Three", {header("C")})},
                              0));
  auto labels = screen->stripHeader().topicSliderItems();
  ASSERT_TRUE(labels);
  ASSERT_EQ(labels->subviews().size(), 2u);
  // A label is half the screen wide and the current one is centred: (320 - 160) / 2 = 80.
  EXPECT_EQ(labels->subviews()[0]->frame(), (CGRect{80, 0, 160, 44}));
  // Two shown pages make the strip 640 wide; it starts below the 44-point slider and keeps 480 -
  // 44 = 436 points.
  EXPECT_EQ(screen->topicViewer()->frame(), (CGRect{0, 44, 640, 436}));
  EXPECT_EQ(screen->pageViewAt(0)->height(), 480 - 44);
  screen->paging().toNextTopic();
  // One page on moves the labels by one label width, 160 points.
  EXPECT_EQ(labels->originX(), -160);
  // Counts from 1 over the document's topics, the hidden one included, so the second shown page is
  // topic 3. currentVisibleTopicIndex, used in the paging test, counts shown pages.
  EXPECT_EQ(screen->paging().currentActualTopicIndex(), 3);
}

// A screen made before its host's layout has no width yet: its slider
// stays on the first topic, wherever its pages stand.
TEST_F(ZuDocumentDefaultViewerTest, ASliderOfAScreenWithoutWidthStaysOnItsFirstTopic) {
  auto screen = open(document({topic("One", {header("A")}), topic("Two", {header("B")})}, 0), true, {},
                     CGRect{0, 0, 0, 480});
  auto labels = screen->stripHeader().topicSliderItems();
  ASSERT_TRUE(labels);
  // No page can be worked out from a position when a page is 0 points wide, so neither zero, a
  // normal page position nor the largest 32-bit value may move the slider.
  for (const std::int32_t x : {0, -320, 2147483647}) {
    SCOPED_TRACE(x);
    screen->stripHeader().setTopicPositionForViewAtPosX(x);
    EXPECT_EQ(labels->originX(), 0);
    auto first = std::dynamic_pointer_cast<UILabel>(labels->subviews().front());
    ASSERT_TRUE(first);
    // The dark grey marks the current topic's label. The colours are dereferenced so that their
    // values are compared and not their addresses.
    EXPECT_EQ(*first->textColor(), *UIColor::colorWithWhiteAlpha(0.333, 1)) << "the first topic is the shown one";
  }
}

TEST_F(ZuDocumentDefaultViewerTest, InsertPropertiesAreCompleted) {
  // Prints a pair as "code=value", or as the bare code when the value is not a string. That is how
  // the filled-in "Time" shows up, so the changing time does not get into the expected text.
  auto codes = [](const ZuDocumentDefaultViewer::InsertProperties& list) {
    std::string out;
    for (const auto& pair : list) {
      out += (out.empty() ? "" : " ") + pair[0].description();
      if (const auto* value = pair[1].getIf<std::string>()) out += "=" + *value;
    }
    return out;
  };
  auto pair = [](std::string code, std::string value) { return ZuValue::Array{ZuValue(code), ZuValue(value)}; };
  struct Case {
    const char* name;
    ZuDocumentDefaultViewer::InsertProperties given;
    const char* completed;
  };
  // Given pairs stay in front and the missing ones follow as OS, Platform, Time, State. A given OS
  // keeps out both OS and Platform, and a given Time is not added again. State is appended even
  // when the caller gave one, so that code can occur twice.
  for (const Case& c : {
           Case{"none", {}, "OS=IOS Platform=IOS Time State=Anonymous"},
           Case{"OS given", {pair("OS", "Android")}, "OS=Android Time State=Anonymous"},
           Case{"Time given", {pair("Time", "noon")}, "Time=noon OS=IOS Platform=IOS State=Anonymous"},
           Case{"State given", {pair("State", "x")}, "State=x OS=IOS Platform=IOS Time State=Anonymous"},
       }) {
    SCOPED_TRACE(c.name);
    auto screen = open(document({topic("Page", {header("A")})}), true, c.given);
    EXPECT_EQ(codes(screen->insertProperties()), c.completed);
    // A rebuild must not complete the list a second time, or the defaults would pile up with each
    // refresh.
    screen->refreshPages(true);
    EXPECT_EQ(codes(screen->insertProperties()), c.completed);
  }
}

TEST_F(ZuDocumentDefaultViewerTest, TextCommands) {
  // ConfigProperty is looked up in the topic whose type code is exactly "Config". The "config"
  // topic is no page either, but its properties are not found, so the "Lower" command below gives
  // nothing.
  auto screen = open(document({topic("Settings", {element(8, {{"Total", "Price, Extra"}})}, "Config"),
                               topic("Lower", {element(8, {{"Lower", "Price"}})}, "config"),
                               topic("Page", {header("A")})}));
  struct Case {
    const char* text;
    const char* shown;
  };
  // A text without a command keeps its "$", but once a command is present a loose "$" is dropped:
  // "Pay $5" becomes "Pay 5". Unknown names give empty text and leave the spaces around them,
  // hence the double space. A part after a second colon is ignored, and a command without its ";"
  // swallows the rest of the text. Nothing in the document answers Price or Extra, so the total is
  // 0.
  for (const Case& c : {Case{"Plain $5 text", "Plain $5 text"},
                        Case{"Sum: $ConfigProperty:Total;", "Sum: 0"},
                        Case{"Undefined: $ConfigProperty:Nothing;", "Undefined: "},
                        Case{"Lower-case topic: $ConfigProperty:Lower;", "Lower-case topic: "},
                        Case{"Pay $5 for $InsertProperty:Name; now", "Pay 5 for  now"},
                        Case{"Cut $InsertProperty:Name:extra; here", "Cut  here"},
                        Case{"Open $InsertProperty:Name rest", "Open "}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(screen->getTranslatedElementTextFromTextWithCommands(c.text), c.shown);
  }
}

TEST_F(ZuDocumentDefaultViewerTest, LinksOpenTheirTargets) {
  auto screen = open(document({topic("Page", {element(5, {{"Name", "Site"}, {"Url", "www.example.org"}}),
                                              element(5, {{"Name", "Call"}, {"Url", "tel:0612345678"}})})}));
  const auto& units = screen->topicSubviews().at(0);
  ASSERT_EQ(units.size(), 2u);
  // The link keeps 15 points free on both sides: 320 - 2 * 15 = 290.
  EXPECT_EQ(units[0]->frame(), (CGRect{15, 0, 290, 22}));
  EXPECT_EQ(units[1]->frame().size.height, 50);
  for (const auto& unit : units) {
    std::dynamic_pointer_cast<UIButton>(unit->subviews().at(0))->sendActionsForControlEvents(UIControlEventTouchUpInside);
  }
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs(),
            (std::vector<std::string>{"http://www.example.org", "tel:0612345678"}));
}

TEST_F(ZuDocumentDefaultViewerTest, ImagesAndLinksShareTheScreensTargets) {
  auto store = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "");
  // The picture has to be stored under the element's id before the screen is made, because the
  // image unit is built during construction. The pixels are 4 by 4 with 4 bytes each, 64 bytes in
  // all.
  ZuFiles("DocumentsLoadedImages", 1)
      .archiveObjectToFile(ZuValue(UIImageJPEGRepresentation(UIImage(4, 4, Bytes(4 * 4 * 4, 0x80)), 1)), "{img}");
  auto screen = std::make_shared<ZuDocumentDefaultViewer>(
      CGRect{0, 0, 320, 480},
      document({topic("Page", {element(2, {{"ElementId", "{img}"}, {"Url", "www.example.org/photo"}}),
                               element(5, {{"Name", "Site"}, {"Url", "example.org"}})})}),
      true, true, false, true, ZuDocumentDefaultViewer::InsertProperties{}, 0, nullptr, store,
      ZuDocumentViewerStyle::defaultStyle());
  const auto& units = screen->topicSubviews().at(0);
  ASSERT_EQ(units.size(), 2u);
  for (const auto& unit : units) {
    std::dynamic_pointer_cast<UIButton>(unit->subviews().at(0))
        ->sendActionsForControlEvents(UIControlEventTouchUpInside);
  }
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs(),
            (std::vector<std::string>{"www.example.org/photo", "http://example.org"}));
}

TEST_F(ZuDocumentDefaultViewerTest, AZoomableImageOpensFullScreenOverItsLink) {
  auto store = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "");
  const Bytes jpeg = UIImageJPEGRepresentation(UIImage(4, 4, Bytes(4 * 4 * 4, 0x80)), 1);
  ZuFiles("DocumentsLoadedImages", 1).archiveObjectToFile(ZuValue(jpeg), "{img}");
  auto host = std::make_shared<UIViewController>();
  auto navigation = std::make_shared<UINavigationController>(host);
  auto screen = std::make_shared<ZuDocumentDefaultViewer>(
      CGRect{0, 0, 320, 480},
      document({topic("Page", {element(2, {{"ElementId", "{img}"}, {"Url", "www.example.org/photo"},
                                           {"ImageWidth", "640"}, {"ImageHeight", "400"}, {"ZoomEnabled", "1"}})})}),
      true, true, false, true, ZuDocumentDefaultViewer::InsertProperties{}, 0, host, store,
      ZuDocumentViewerStyle::defaultStyle());
  const auto& unit = screen->topicSubviews().at(0).at(0);
  // The image's own button, which carries the link, comes first and the zoom button second, so the
  // zoom button lies in front where the two overlap.
  ASSERT_EQ(unit->subviews().size(), 2u);
  auto zoomButton = std::dynamic_pointer_cast<UIButton>(unit->subviews().at(1));
  ASSERT_TRUE(zoomButton);
  // The declared 640 by 400 is scaled to the 320-point width, which makes the image 200 high. The
  // 50-point button then sits in its lower right corner: 320 - 50 = 270 and 200 - 50 = 150.
  EXPECT_EQ(zoomButton->frame(), (CGRect{270, 150, 50, 50}));
  zoomButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The tap pushes the zoom viewer on the navigation that holds the host; without a navigation
  // there would be no top controller to find it in.
  auto zoom = std::dynamic_pointer_cast<ZuDocumentImageZoomViewer>(navigation->topViewController());
  ASSERT_TRUE(zoom);
  // The image view is made when the controller's view loads, so the load is forced before it is
  // read.
  zoom->loadViewIfNeeded();
  ASSERT_TRUE(zoom->imageView());
  // The size is that of the stored picture, not the 640 by 400 the element declares for its
  // layout.
  EXPECT_EQ(zoom->imageView()->image()->size(), (CGSize{4, 4}));
  EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());
  // A rebuild starts the zoom list afresh: the button's tag stays valid.
  screen->refreshPages(true);
  // The unit is fetched again because the rebuild replaces the units, and the reference taken
  // above must not be used after it.
  EXPECT_EQ(std::dynamic_pointer_cast<UIButton>(screen->topicSubviews().at(0).at(0)->subviews().at(1))->tag(), 0);
}

TEST_F(ZuDocumentDefaultViewerTest, AnswerStoreOfInputDocumentsAndNamedStores) {
  auto store = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "");
  // The table relies on defaultStyle() giving a separate object per call: with a shared one the
  // store name and the read-only flag would reach the other cases too.
  auto named = ZuDocumentViewerStyle::defaultStyle();
  named->setAnswerStoreIdentifier("Outbox-1");
  auto readOnly = ZuDocumentViewerStyle::defaultStyle();
  readOnly->setIsReadOnly(true);
  struct Case {
    const char* name;
    std::int32_t direction;
    std::shared_ptr<ZuDocumentViewerStyle> style;
    bool hasStore;
  };
  for (const Case& c : {Case{"input document", 1, ZuDocumentViewerStyle::defaultStyle(), true},
                        Case{"shown document", 2, ZuDocumentViewerStyle::defaultStyle(), false},
                        Case{"shown document with a named store", 2, named, true},
                        Case{"read-only input document", 1, readOnly, false}}) {
    SCOPED_TRACE(c.name);
    auto screen = std::make_shared<ZuDocumentDefaultViewer>(
        CGRect{0, 0, 320, 480}, document({topic("Page", {header("A")})}, 4, c.direction), true, true, false, true,
        ZuDocumentDefaultViewer::InsertProperties{}, 0, nullptr, store, c.style);
    EXPECT_EQ(screen->answerStore() != nullptr, c.hasStore);
    // A read-only style turns an input document into a shown one, direction 2, and that is also
    // why it gets no answer store.
    EXPECT_EQ(screen->documentTypeDirection(), c.style->isReadOnly() ? 2 : c.direction);
    // Asking for the answers works without a store as well and gives an empty list.
    EXPECT_TRUE(screen->getInputAnswers().empty());
    screen->reset();
    // reset() lets go of the store; whoever needs it afterwards must hold a pointer of their own,
    // as the last test does.
    EXPECT_EQ(screen->answerStore(), nullptr);
  }
}

TEST_F(ZuDocumentDefaultViewerTest, PictureOfAPageInAHost) {
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto host = std::make_shared<ZuViewController>();
  auto navigation = std::make_shared<UINavigationController>(host);
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  auto shown = document({topic("Welcome", {element(0, {{"Name", "Welcome to the field team"}, {"HeaderLevel", "1"}}),
                                           text("Read the <b>safety rules</b> before you start.<p>Ask your "
                                                "supervisor when in doubt.</p>"),
                                           element(4, {}), element(0, {{"Name", "Contact"}, {"HeaderLevel", "2"}}),
                                           text("Call the office on weekdays between nine and five."),
                                           element(0, {{"Name", "Last updated this week"}, {"HeaderLevel", "4"}})})});
  // The screen starts at 64, below the navigation bar, and takes the remaining 480 - 64 = 416
  // points. Starting at 0 would put the first header under the bar, which viewsUnderBars reports.
  auto screen = std::make_shared<ZuDocumentDefaultViewer>(CGRect{0, 64, 320, 416}, shown, true, true, false, true,
                                                          ZuDocumentDefaultViewer::InsertProperties{}, 0, host,
                                                          nullptr, ZuDocumentViewerStyle::defaultStyle());
  host->view()->addSubview(screen);
  // Bars and pages must have their final frames before the picture is drawn and the layout checks
  // read them.
  window->layoutIfNeeded();
  ZuScreenRenderer renderer;
  EXPECT_TRUE(renderer.writePNGOfViewToFile(*window, std::string(ZU_PICTURES_DIR) + "/document-screen.png"));
  // Headers and texts are followed by negative room (-10, -17), so their
  // wrappers overlap the next unit by design; nothing is cut or out of sight.
  EXPECT_EQ(ZuLayoutCheck::cutTexts(*window), "");
  EXPECT_EQ(ZuLayoutCheck::viewsOutsideRoot(*window), "");
  EXPECT_EQ(ZuLayoutCheck::viewsUnderBars(*window), "");
}

// An element of kind 10 carries its one input in its first property; the kind passed here goes
// into that property's type and selects the editor. Display mode 0 is editable, and the other
// modes are tried in the read-only test.
std::shared_ptr<ZuDocumentElement> input(std::string code, std::int32_t kind, std::int32_t displayMode = 0) {
  return std::make_shared<ZuDocumentElement>(
      10, 1,
      ZuDocumentElement::Properties{
          std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{.documentPropertyCode = std::move(code),
                                                                          .documentPropertyName = "Input",
                                                                          .documentPropertyType = kind,
                                                                          .documentPropertyDisplayMode = displayMode})},
      std::nullopt, Expressions{});
}

// The editors of the built pages, "code:tag" in build order.
std::string editorTags(const ZuDocumentDefaultViewer& screen) {
  std::string out;
  for (const auto& units : screen.topicSubviews()) {
    for (const auto& unit : units) {
      // Units without an editor, such as texts, fail the cast and are left out of the string.
      if (auto editor = std::dynamic_pointer_cast<ZuDocumentInputUnit>(unit)) {
        out += (out.empty() ? "" : " ") + editor->inputPropertyCode() + ":" + std::to_string(editor->control()->tag());
      }
    }
  }
  return out;
}

TEST_F(ZuDocumentDefaultViewerTest, EditorTagsRunOnAcrossPagesInBuildOrder) {
  auto screen = open(document({topic("One", {input("Agree", 7), input("Weight", 4), text("between")}),
                               topic("Two", {input("When", 9), input("Slider", 3), input("Count", 1)})},
                              4, 1));
  // Numbering starts at 1 and does not restart on page two. The text and type 3, which has no
  // editor, leave no gap, so "When" follows "Weight" directly as 3.
  EXPECT_EQ(editorTags(*screen), "Agree:1 Weight:2 When:3 Count:4") << "a kind without an editor takes no tag";
  ASSERT_TRUE(screen->answerStore());
  // "Count" is on the second page and already has an answer: the pages are built together, not
  // when they come into view. An input without an editor gets no answer.
  EXPECT_TRUE(screen->answerStore()->hasAnswerWithPropertyTypeCode("Count"));
  EXPECT_FALSE(screen->answerStore()->hasAnswerWithPropertyTypeCode("Slider"));
}

// The changed modes are read from the elements the test made, so opening the screen writes to the
// document itself and not to a copy. Mode 0 becomes 1; 2 and 3 stay as they are, since neither
// stands for an editable field.
TEST_F(ZuDocumentDefaultViewerTest, AReadOnlyDocumentMakesEditableInputsReadOnly) {
  auto editable = input("Agree", 7);
  auto hidden = input("Gone", 7, 2);
  auto decided = input("Decided", 7, 3);
  auto screen = open(document({topic("One", {editable, hidden, decided})}, 4, 2));
  EXPECT_EQ(editable->documentProperties().front()->documentPropertyDisplayMode(), 1);
  EXPECT_EQ(hidden->documentProperties().front()->documentPropertyDisplayMode(), 2);
  EXPECT_EQ(decided->documentProperties().front()->documentPropertyDisplayMode(), 3);
  // The editable input is the first element of the first page, so its unit is found at 0, 0.
  auto unit = std::dynamic_pointer_cast<ZuDocumentInputUnit>(screen->topicSubviews()[0][0]);
  ASSERT_TRUE(unit);
  EXPECT_FALSE(std::static_pointer_cast<UIControl>(unit->control())->isEnabled());
}

TEST_F(ZuDocumentDefaultViewerTest, AnEditReachesTheStoreAndTheRulesRunAgain) {
  // The rule compares the answer to "Agree" with "true". Nothing is answered when the screen
  // opens, so the text starts out hidden.
  auto shownWhenAgreed = element(1, {{"Text", "Thanks"}}, 1,
                                 {std::make_shared<ZuDocumentVisibilityExpression>(
                                     0, "Agree", "true", 2, ZuDocumentVisibilityExpression::Expressions{})});
  auto screen = open(document({topic("One", {input("Agree", 7), input("Weight", 4), shownWhenAgreed})}, 4, 1));
  // Taps and typing go through a window, so the screen has to be in a visible one.
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->addSubview(screen);
  window->makeKeyAndVisible();
  auto body = std::dynamic_pointer_cast<UIScrollView>(screen->pageViewAt(0)->subviews().front());
  ASSERT_TRUE(body);
  // An input is 44 high and followed by 8 points of room, which puts the second at 52. The hidden
  // text would come at 52 + 44 + 8 = 104.
  EXPECT_EQ(stack(*body), "10@0+44 10@52+44");

  // Copied, not referenced, so the units stay alive for the second edit even if the rules change
  // the screen's own list.
  auto editors = screen->topicSubviews()[0];
  ASSERT_TRUE(ZuUIDriver::tap(std::dynamic_pointer_cast<ZuDocumentInputUnit>(editors[0])->control()));
  // The edit is worked off through the queue, so the store and the layout are read only after it
  // has drained.
  env_.runUntilIdle();
  EXPECT_EQ(screen->answerStore()->getAnswerWithPropertyTypeCode("Agree")->inputAnswerValue(), "true");
  // Read from the same body view as before the tap: the rules lay the existing page out again, and
  // an editor is not lost while the user is in it.
  EXPECT_EQ(stack(*body), "10@0+44 10@52+44 1@104+25") << "the text that waits for the answer shows";

  auto weight = std::dynamic_pointer_cast<ZuDocumentInputUnit>(editors[1])->control();
  // The newline ends the entry and is not part of the stored value. The decimal comma is kept as
  // typed.
  ASSERT_TRUE(ZuUIDriver::typeText(weight, "72,5\n"));
  env_.runUntilIdle();
  EXPECT_EQ(screen->answerStore()->getAnswerWithPropertyTypeCode("Weight")->inputAnswerValue(), "72,5");
}

TEST_F(ZuDocumentDefaultViewerTest, AScreenLeftStopsHearingItsFieldsUnlessItsOwnScreenCoversIt) {
  auto host = std::make_shared<ZuViewController>();
  // The host is pushed on top of another controller, so that it can later leave the navigation
  // while the navigation itself goes on.
  auto navigation = std::make_shared<UINavigationController>(std::make_shared<ZuViewController>());
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  navigation->pushViewControllerAnimated(host, false);
  auto screen = std::make_shared<ZuDocumentDefaultViewer>(
      CGRect{0, 64, 320, 416}, document({topic("One", {input("Weight", 4), input("Note", 6)})}, 4, 1), true, true,
      false, true, ZuDocumentDefaultViewer::InsertProperties{}, 0, host, nullptr,
      ZuDocumentViewerStyle::defaultStyle());
  host->view()->addSubview(screen);
  // The test keeps the store that the screen lets go of.
  auto store = screen->answerStore();
  ASSERT_TRUE(store);
  // Looks the unit up on each call, so a unit replaced in the meantime is not used by mistake.
  const auto control = [&](std::size_t index) {
    return std::dynamic_pointer_cast<ZuDocumentInputUnit>(screen->topicSubviews()[0][index])->control();
  };
  // Ending the editing makes the field give up the focus, which completes the entry; the queue is
  // then drained so the store is up to date.
  const auto typeAndLeave = [&](std::size_t index, const std::string& text) {
    EXPECT_TRUE(ZuUIDriver::typeText(control(index), text));
    screen->endEditing(true);
    env_.runUntilIdle();
  };
  // Tells an answer without a value from a missing answer, so a failure shows which of the two
  // happened.
  const auto stored = [&](const std::string& code) {
    auto answer = store->getAnswerWithPropertyTypeCode(code);
    return answer ? answer->inputAnswerValue().value_or("(empty)") : "(none)";
  };

  // Its own picker covers it: once back, its fields still answer.
  screen->presentModalViewController(std::make_shared<UIViewController>());
  // Comes after the modal has been presented: the screen is told that it disappears while its own
  // picker covers it, and in that state it has to keep listening.
  screen->viewWillDisappear();
  host->dismissViewControllerAnimatedCompletion(false, nullptr);
  env_.runUntilIdle();
  screen->viewWillAppear();
  typeAndLeave(0, "72,5");
  typeAndLeave(1, "Sore knee");
  EXPECT_EQ(stored("Weight"), "72,5");
  EXPECT_EQ(stored("Note"), "Sore knee");

  // Left: its host has left the navigation (its view not yet gone), and its
  // field and its text view no longer report to their editors.
  host->removeFromParentViewController();
  // The host must have left the navigation before this call. That is what sets leaving apart from
  // being covered, and with the two lines swapped the screen would see a host that is still in
  // place.
  screen->viewWillDisappear();
  // The fields still accept the typing, as typeAndLeave expects; what has ended is their report to
  // the editors, so the stored answers keep their earlier values.
  typeAndLeave(0, "80");
  typeAndLeave(1, " and elbow");
  EXPECT_EQ(stored("Weight"), "72,5");
  EXPECT_EQ(stored("Note"), "Sore knee");
}

}  // namespace
