// The document screen's embedded elements against the demo organisation:
// the graph the server draws, the web form of a URL element, the YouTube
// players of which one plays, the audio element that takes no room, and the
// table of a page's links to other documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/media/ZuDocumentWebViewer.h"
#include "documents/screen/ZuDocumentGraphUnit.h"
#include "documents/screen/ZuDocumentLinksTable.h"
#include "documents/screen/ZuDocumentPlayerGroup.h"
#include "documents/screen/ZuDocumentScreenMedia.h"
#include "documents/screen/ZuDocumentWebUnit.h"
#include "documents/screen/ZuDocumentYouTubeUnit.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/WKWebView.h"
#include "platform/uikit/YTPlayerView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "ui/ZuViewController.h"
#include "ui/testing/ZuFakeAppServices.h"

namespace {

const char* const kGraphId = "{00000000-0000-0000-0008-000000000001}";

// Builds one element from its kind and its properties. The values are a list of pairs and not a
// map, because order and repeats matter: one test gives Url twice to see which one counts.
std::shared_ptr<ZuDocumentElement> embedded(std::int32_t kind,
                                            const std::vector<std::pair<std::string, std::string>>& values) {
  ZuDocumentElement::Properties properties;
  for (const auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyType = 0, .documentPropertyValue = value}));
  }
  return std::make_shared<ZuDocumentElement>(kind, 1, std::move(properties), std::nullopt,
                                             ZuDocumentTopic::Expressions{});
}

// The size comes as text, so that a test can also write a design without a usable width, such as
// "0" by "300".
std::string graphSettings(const std::string& width, const std::string& height) {
  return "<Class><DocumentGraph><DocumentGraphWidth>" + width + "</DocumentGraphWidth><DocumentGraphHeight>" + height +
         "</DocumentGraphHeight></DocumentGraph></Class>";
}

// Wraps the elements, and links if there are any, in a document with a single topic. That matters
// to the web switch, which a second topic rules out; the test that needs two topics builds its own
// document.
std::shared_ptr<ZuDocument> page(ZuDocumentTopic::Elements elements, ZuDocumentTopic::Links links = {}) {
  auto topic = std::make_shared<ZuDocumentTopic>("Media", "", 0, "", std::move(elements), std::move(links), 0,
                                                 ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>("{media}", "MEDIA", "{folder}", "ORG", "News", "News", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{topic}, 0, 1, 0, "", "",
                                      0, "");
}

// Shows small documents made on the spot and reads back the units the screen built for them, along
// with what the demo server was asked.
class ZuDocumentDefaultViewerEmbeddedTest : public ZuDemoFormScreenTest {
 protected:
  void beforeStore() override {
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
  }

  // Collects the units of one type on the first topic, in the order the screen holds them. The
  // tests rely on that order to match units[0] with the first element they passed in that was
  // drawn.
  template <class Unit>
  static std::vector<std::shared_ptr<Unit>> units(const ZuDocumentDefaultViewer& screen) {
    std::vector<std::shared_ptr<Unit>> found;
    for (const auto& unit : screen.topicSubviews().front()) {
      if (auto kind = std::dynamic_pointer_cast<Unit>(unit)) found.push_back(kind);
    }
    return found;
  }
  // The query of the Documents request last received, as "key=value" pairs.
  std::string graphAsked() const {
    auto asked = demo_.lastReceived("Documents");
    if (!asked) return "";
    std::string out;
    for (const char* key : {"ImageWidth", "ImageHeight"}) {
      // The right side is worked out before it is appended, so out is still empty for the first
      // key and no space leads the text. Without a request the answer is an empty string.
      out += std::string(out.empty() ? "" : " ") + key + "=" + attributeText(*asked, key);
    }
    return out;
  }
};

// Four elements go in and one unit comes out. The first graph is complete, the second lacks its
// settings, the third has a designed width of 0, from which no proportion can be worked out, and
// the last is an audio element.
TEST_F(ZuDocumentDefaultViewerEmbeddedTest, AGraphTakesItsDesignedProportionsAndShowsTheServersPicture) {
  auto screen = showForm(page({embedded(22, {{"Graph", graphSettings("400", "300")}, {"ElementId", kGraphId}}),
                               embedded(22, {{"ElementId", kGraphId}}),
                               embedded(22, {{"Graph", graphSettings("0", "300")}, {"ElementId", kGraphId}}),
                               embedded(6, {{"ElementId", "{audio}"}})}));
  auto graphs = units<ZuDocumentGraphUnit>(*screen);
  ASSERT_EQ(graphs.size(), 1u) << "no settings or no designed width draws nothing";
  EXPECT_EQ(screen->topicSubviews().front().size(), 1u) << "the audio element takes no room";
  auto graph = graphs.front();
  // The graph fills the page's width of 320 and keeps the design's proportions: 320 * 300 / 400 =
  // 240.
  EXPECT_EQ(graph->frame().width(), 320);
  EXPECT_EQ(graph->frame().height(), 240);
  // Checked before the run loop turns, while the picture is still on its way.
  EXPECT_EQ(graph->loadingLabel()->text(), "DVGraphLoading");
  ASSERT_TRUE(env_.runUntil([&] { return graph->imageView()->image() != nullptr; }));
  // The request asks for pixels, not points: 320 * 2 = 640 and 240 * 2 = 480.
  EXPECT_EQ(graphAsked(), "ImageWidth=640 ImageHeight=480") << "pixels on a screen of scale 2";
  EXPECT_TRUE(graph->loadingLabel()->isHidden());
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/document-graph.png"));
}

// A graph can fail in two ways that must end alike: the request itself fails with status 500, or
// it succeeds but brings an XML text where a picture is expected. Handling the status alone would
// miss the second.
TEST_F(ZuDocumentDefaultViewerEmbeddedTest, AGraphTheServerDoesNotDrawSaysSo) {
  const std::vector<std::pair<const char*, ZuDevServer::Response>> replies = {
      {"refused", ZuDevServer::Response::httpStatus(500, "down")},
      {"an XML error text", ZuDevServer::Response::reply("<?xml version=\"1.0\"?><Error>No graph</Error>", false)}};
  for (const auto& [name, reply] : replies) {
    SCOPED_TRACE(name);
    // The failing reply has to be in place before the form is shown, because showing the form is
    // what leads to the request. It holds for one request, so the rounds don't affect each other.
    demo_.failNext("Documents", 1, reply);
    auto screen = showForm(page({embedded(22, {{"Graph", graphSettings("400", "300")}, {"ElementId", kGraphId}})}));
    auto graph = units<ZuDocumentGraphUnit>(*screen).front();
    ASSERT_TRUE(env_.runUntil([&] { return graph->loadingLabel()->text() == "DVGraphLoadingFailed"; }));
    // The failure text must stay visible with no picture over it; hiding the label, as after a
    // success, would leave an empty space.
    EXPECT_FALSE(graph->imageView()->image());
    EXPECT_FALSE(graph->loadingLabel()->isHidden());
    // Resets this round's screen before the next form is shown.
    screen->reset();
  }
}

// The players share the screen's player group, which knows the active one. Starting a player stops
// the one that was playing, whichever of the two came first on the page.
TEST_F(ZuDocumentDefaultViewerEmbeddedTest, OnePlayerPlaysAtATime) {
  auto screen = showForm(page({embedded(7, {{"Url", "first"}}), embedded(7, {{"Url", ""}}),
                               embedded(7, {{"Url", "ignored"}, {"Url", "second"}})}));
  auto players = units<ZuDocumentYouTubeUnit>(*screen);
  ASSERT_EQ(players.size(), 2u) << "an empty id adds nothing";
  auto first = players[0]->playerView();
  auto second = players[1]->playerView();
  // 16 to 9 again: a width of 320 gives a height of 180.
  EXPECT_EQ(players[0]->frame().height(), 180);
  EXPECT_EQ(second->videoId(), "second") << "the last Url counts";
  EXPECT_EQ(first->playerVars().at("playsinline"), 1);
  // The second start is the one under test: it must take the place of the first player, which then
  // reports kQueued, the state after a stop, and not a paused one.
  first->playVideo();
  second->playVideo();
  EXPECT_EQ(first->playerState(), YTPlayerState::kQueued) << "stopped";
  EXPECT_EQ(screen->media().playerGroup()->activePlayerView(), second);
  // The same in the other direction, so that the group has to follow each change and not just the
  // first.
  first->playVideo();
  EXPECT_EQ(second->playerState(), YTPlayerState::kQueued);
}

// Covers hasSingleWebView from outside, through the bar. Other elements beside the web form don't
// matter, but a second web form or a second topic removes the switch.
TEST_F(ZuDocumentDefaultViewerEmbeddedTest, OnlyASingleWebFormOffersTheSwitchToItsWebPage) {
  const auto web = [] { return embedded(5, {{"Url", "https://example.org/"}, {"ViewMode", "1"}}); };
  const auto text = [] { return embedded(1, {{"Text", "Opening hours"}}); };
  // Takes the topic out of a one-topic document and adds another, so that each topic holds one web
  // form. Neither page has two, yet the document must not offer the switch.
  ZuDocument::Topics topics = page({web()})->documentTopics();
  topics.push_back(std::make_shared<ZuDocumentTopic>("More", "", 0, "", ZuDocumentTopic::Elements{web()},
                                                     ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{}));
  auto twoTopics = std::make_shared<ZuDocument>("{media}", "MEDIA", "{folder}", "ORG", "News", "News", 1,
                                                NSRunLoop::mainRunLoop()->wallNow(), topics, 0, 1, 0, "", "", 0, "");
  // Joins the image names without a separator. One button gives exactly its own name, while an
  // unexpected second button makes the text longer and fails the comparison.
  const auto barImages = [&] {
    std::string out;
    for (const auto& item : host_->navigationItem()->rightBarButtonItems()) out += item->imageName();
    return out.empty() ? "none" : out;
  };
  struct Case {
    const char* name;
    std::shared_ptr<ZuDocument> document;
    const char* images;
  };
  for (const Case& c : {Case{"one web form", page({text(), web()}), "IconWebViewSwitch"},
                        Case{"two web forms", page({web(), web()}), "none"},
                        Case{"two topics", twoTopics, "none"}}) {
    SCOPED_TRACE(c.name);
    auto screen = showForm(c.document);
    // The buttons are set when the screen appears, since it can't hand itself to them while it is
    // being made. The test therefore calls the appearance itself.
    screen->viewWillAppear();
    env_.runUntilIdle();
    EXPECT_EQ(barImages(), c.images);
    // The rest of the round presses the switch, which these cases don't have.
    if (std::string(c.images) == "none") continue;

    // The switch shows the web page alone, counted again, and switches back.
    host_->navigationItem()->rightBarButtonItems().front()->performAction();
    // The press rebuilds the pages; the units and the bar are looked at after that work has ended.
    env_.runUntilIdle();
    EXPECT_TRUE(screen->webViewWebMode());
    // The rebuilt page must count its web view from zero. If the count went on to 2,
    // hasSingleWebView would turn false and the button that leads back would vanish.
    EXPECT_EQ(units<ZuDocumentWebUnit>(*screen).size(), 1u);
    EXPECT_FALSE(ZuUIDriver::findViewWithText("Opening hours")) << "the page's other elements give way";
    EXPECT_EQ(barImages(), "IconDocumentSwitch");
    // The button is fetched from the bar again because setBarButtonItems makes new ones each time;
    // the one pressed before still belongs to the earlier bar.
    host_->navigationItem()->rightBarButtonItems().front()->performAction();
    env_.runUntilIdle();
    EXPECT_FALSE(screen->webViewWebMode());
    EXPECT_TRUE(ZuUIDriver::findViewWithText("Opening hours"));
    EXPECT_EQ(barImages(), "IconWebViewSwitch");
  }
}

// Three web forms: one brings its own HTML, one has just an address, and one also turns
// readability off. The test follows their heights before and after loading, and then the links
// tapped in the first.
TEST_F(ZuDocumentDefaultViewerEmbeddedTest, AWebFormTakesItsPagesHeightAndOpensLinksInTheAppsWebViewer) {
  auto screen = showForm(page({embedded(5, {{"Url", "example.org/news"}, {"ViewMode", "1"}, {"Html", "<p>Hello</p>"}}),
                               embedded(5, {{"Url", "https://example.org/"}, {"ViewMode", "1"}}),
                               embedded(5, {{"Url", "https://example.org/"}, {"ViewMode", "1"}, {"Readability", "false"}})}));
  auto webs = units<ZuDocumentWebUnit>(*screen);
  ASSERT_EQ(webs.size(), 3u);
  EXPECT_EQ(screen->media().webViewCount(), 3);
  auto html = webs[0]->webView();
  // The element's own HTML takes precedence over its Url. It is loaded as a text with the app's
  // style put in front, which is why both the start and the end are compared.
  ASSERT_TRUE(html->htmlString());
  EXPECT_TRUE(html->htmlString()->starts_with("<style type='text/css'>header, body { margin: 0 15px;"));
  EXPECT_TRUE(html->htmlString()->ends_with("a { color: black; }</style><p>Hello</p>"));
  // Before the pages load, the form with its own HTML stands at a height of 1 and the one loading
  // an address at 50, with the loading text on the page. These lines have to come before the run
  // loop turns, as the real heights replace them.
  EXPECT_EQ(webs[0]->frame().height(), 1);
  EXPECT_EQ(webs[1]->frame().height(), 50);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("DVPageLoading"));
  env_.runUntilIdle();
  EXPECT_EQ(webs[0]->frame().height(), WKWebView::kDefaultContentHeight) << "the page's height";
  EXPECT_EQ(webs[1]->frame().height(), WKWebView::kDefaultContentHeight);
  EXPECT_FALSE(ZuUIDriver::findViewWithText("DVPageLoading")) << "the placeholders go";
  // When the first form grows, what lies below has to move down. The second form's top meeting the
  // first one's bottom shows that the page was laid out again and not merely resized.
  EXPECT_EQ(webs[1]->frame().minY(), webs[0]->frame().maxY()) << "laid out again";
  // An edition without a readability service loads the target itself.
  EXPECT_EQ(webs[1]->webView()->URL(), "https://example.org/");
  EXPECT_TRUE(webs[1]->webView()->scrollEnabled());
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/document-web.png"));

  // Taken before the taps, so that the comparison further down concerns these two links alone.
  const auto opened = UIApplication::sharedApplication()->openedURLs().size();
  // The two taps are told apart by their address: the web link leaves the element for a viewer of
  // its own, while the file link is loaded in place.
  html->tapLinkWithURL("https://elsewhere.example/");
  html->tapLinkWithURL("file:///");
  env_.runUntilIdle();
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().size(), opened) << "the system opens nothing";
  auto web = std::dynamic_pointer_cast<ZuDocumentWebViewer>(navigation_->topViewController());
  ASSERT_TRUE(web) << "the link opens in the app's web viewer";
  EXPECT_EQ(web->webUrl(), "https://elsewhere.example/");
  // A viewer opened for the file link as well would make the stack four deep.
  EXPECT_EQ(navigation_->viewControllers().size(), 3u) << "one viewer, for the link only";
  EXPECT_EQ(html->URL(), "file:///") << "a file link stays in the element";
}

// One text holds three kinds of link, and each has its own way out: a web address opens inside the
// app, while a phone number and a street address go to the system. The second half looks at
// headers, where links depend on the level.
TEST_F(ZuDocumentDefaultViewerEmbeddedTest, ALinkInATextOpensInTheAppsWebViewerANumberAndAnAddressWithTheSystem) {
  // Set before the form is shown, as the links take their colour from it. The same value is
  // expected of linkTextAttributes below.
  bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "1d5c8c");
  const std::string shown = "See www.example.org or call 020 1234567, Herengracht 500";
  showForm(page({embedded(1, {{"Text", shown}})}));
  env_.runUntilIdle();
  auto text = std::dynamic_pointer_cast<UITextView>(ZuUIDriver::findViewWithText(shown));
  ASSERT_TRUE(text);
  // The links stand out from the text: underlined, in the app's button colour.
  const auto& links = text->linkTextAttributes();
  ASSERT_TRUE(links.foregroundColor);
  EXPECT_TRUE(links.foregroundColor->isEqual(*UIColor::colorFromHex("1d5c8c")));
  EXPECT_EQ(links.underlineStyle, NSUnderlineStyle::Single);
  auto application = UIApplication::sharedApplication();
  // The count before the first tap is the base for the later checks: still the same after the web
  // link, and one more after the phone number.
  const auto opened = application->openedURLs().size();
  ASSERT_TRUE(ZuUIDriver::tapLink(text, "www.example.org"));
  env_.runUntilIdle();
  auto web = std::dynamic_pointer_cast<ZuDocumentWebViewer>(navigation_->topViewController());
  ASSERT_TRUE(web) << "the address opens in the app";
  EXPECT_EQ(web->webUrl(), "http://www.example.org");
  EXPECT_EQ(application->openedURLs().size(), opened) << "and not with the system";
  // Goes back to the document, so that the checks below can tell by the host being on top that
  // nothing was pushed.
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();

  // A tap on part of a link is enough: "020" lies within "020 1234567". The space is dropped from
  // the number, giving tel:0201234567.
  ASSERT_TRUE(ZuUIDriver::tapLink(text, "020"));
  env_.runUntilIdle();
  EXPECT_EQ(navigation_->topViewController(), host_);
  ASSERT_EQ(application->openedURLs().size(), opened + 1);
  EXPECT_EQ(application->openedURLs().back(), "tel:0201234567") << "the system calls";
  // The address spans two words, and its space is written as %20 in the link handed to the system.
  ASSERT_TRUE(ZuUIDriver::tapLink(text, "Herengracht"));
  env_.runUntilIdle();
  EXPECT_EQ(navigation_->topViewController(), host_);
  EXPECT_EQ(application->openedURLs().back(), "maps:?address=Herengracht%20500") << "the maps app finds the place";

  // Headers show links from the fourth level only.
  showForm(page({embedded(0, {{"Name", "Mail hello@example.org, www.example.org"}}),
                 embedded(0, {{"Name", "Notes at www.example.org"}, {"HeaderLevel", "4"}})}));
  env_.runUntilIdle();
  auto plain = std::dynamic_pointer_cast<UITextView>(ZuUIDriver::findViewWithText("Mail hello@example.org, www.example.org"));
  auto notes = std::dynamic_pointer_cast<UITextView>(ZuUIDriver::findViewWithText("Notes at www.example.org"));
  // Both headers are looked up by their whole text, so a null here means that one was not drawn as
  // a text view.
  ASSERT_TRUE(plain && notes);
  // A header without a level keeps its mail and web addresses as plain text, while level 4 turns
  // its one address into a link.
  EXPECT_TRUE(plain->links().empty());
  ASSERT_EQ(notes->links().size(), 1u);
  EXPECT_TRUE(notes->delegate()) << "the screen follows the header's links";
}

// With a service configured, the address given to the web view is the service's with the target as
// a parameter. An element with Readability set to false still loads its target directly, so both
// ways are seen on one page.
TEST_F(ZuDocumentDefaultViewerEmbeddedTest, AReadabilityServiceReadsTheTargetUnlessTurnedOff) {
  bundle_.setObjectForInfoDictionaryKey("ReadabilityServiceAddress", "https://read.example");
  auto screen = showForm(page({embedded(5, {{"Url", "https://example.org/a?b=1&c"}, {"ViewMode", "1"}}),
                               embedded(5, {{"Url", "https://example.org/"}, {"ViewMode", "1"}, {"Readability", "false"}})}));
  auto webs = units<ZuDocumentWebUnit>(*screen);
  ASSERT_EQ(webs.size(), 2u);
  env_.runUntilIdle();
  // The whole target is encoded, its own signs included: ? becomes %3F, = becomes %3D and &
  // becomes %26. Left as it was, the & would end the url parameter and the service would get an
  // address without its "&c".
  EXPECT_EQ(webs[0]->webView()->URL(), "https://read.example/m?url=https%3A%2F%2Fexample.org%2Fa%3Fb%3D1%26c");
  // Scrolling goes with the way of loading: off for the service's page, on for a target loaded
  // directly.
  EXPECT_FALSE(webs[0]->webView()->scrollEnabled());
  EXPECT_EQ(webs[1]->webView()->URL(), "https://example.org/");
  EXPECT_TRUE(webs[1]->webView()->scrollEnabled());
}

// Links without a folder document or a name are left out; the others list
// in the page's footer, each row opening its document above the host.
TEST_F(ZuDocumentDefaultViewerEmbeddedTest, APagesLinksListInItsFooterAndARowOpensItsDocument) {
  // Seven links are passed and five must remain. Each of the five gets its name in braces as its
  // document id, so the id that is opened later tells which row was taken.
  ZuDocumentTopic::Links links;
  for (const char* name : {"Opening hours", "Canteen", "Parking", "Security", "Contacts"}) {
    links.push_back(std::make_shared<ZuDocumentLink>("", name, "Info", 0, std::string("{") + name + "}", ""));
  }
  // The link without a document goes second, not last: if it were listed, every row below it would
  // shift, and the check on row 1 would find "Nowhere" instead of "Canteen".
  links.insert(links.begin() + 1, std::make_shared<ZuDocumentLink>("", "Nowhere", "Info", 0, "", ""));
  links.push_back(std::make_shared<ZuDocumentLink>("", "", "Info", 0, "{unnamed}", ""));
  std::vector<std::string> opened;
  // Stands in for the app's own way of making document screens. It notes what was asked for and
  // supplies an empty screen, so the test needs no second document.
  ZuFakeAppServices::install()->onPrepareDocumentScreen = [&opened](const ZuDocumentScreenRequest& request) {
    // Both ids are joined into one text. The later comparison with "{Parking}" alone thus also
    // shows that no object id was passed.
    opened.push_back(request.folderDocumentId + request.folderDocumentObjectId);
    return ZuAppServices::DocumentScreenMaker([] { return std::make_shared<ZuViewController>(); });
  };
  auto screen = showForm(page({embedded(0, {{"Name", "See also"}})}, links));
  env_.runUntilIdle();
  auto tables = units<ZuDocumentLinksTable>(*screen);
  ASSERT_EQ(tables.size(), 1u);
  auto table = tables.front();
  // 5 * 46 = 230, and one point for each edge makes 232. The table is as high as its rows, which
  // is why it doesn't need to scroll.
  EXPECT_EQ(table->frame().height(), 232) << "five rows of 46 and their two edges";
  EXPECT_EQ(table->frame().width(), 320);
  EXPECT_EQ(table->documentElementLocation(), 2) << "in the footer";
  EXPECT_FALSE(table->tableView()->isScrollEnabled());
  ASSERT_EQ(table->tableView()->numberOfRowsInSection(0), 5);
  // The index path is section 0, row 1, counted from zero.
  EXPECT_EQ(table->tableView()->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "Canteen");
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/document-links.png"));

  // Kept before the tap, as the pushed screen is recognised by no longer being this one.
  const auto host = navigation_->topViewController();
  // Row 2 is "Parking", the third of the links that remain.
  ASSERT_TRUE(ZuUIDriver::selectRow(table->tableView(), {0, 2}));
  env_.runUntilIdle();
  EXPECT_EQ(opened, std::vector<std::string>{"{Parking}"});
  EXPECT_NE(navigation_->topViewController(), host) << "the linked document is pushed";
  // The fake's callback holds a reference to the local list opened, so it is taken out before the
  // list goes.
  ZuAppServices::install(nullptr);
}

}  // namespace
