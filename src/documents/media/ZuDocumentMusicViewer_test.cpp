/*
 * Tests the music viewer through its table and search callbacks, with two music albums and a video
 * book as input. The fixture puts the viewer inside a test host, and its helpers read rows,
 * search, tap and switch mode by calling the viewer the way the controls would. What a tap did is
 * then read from the host's selection, its record of events and the application's list of opened
 * links. Search text and mode stay in the viewer between steps, so the order of calls inside a
 * test matters.
 */
#include "documents/media/ZuDocumentMusicViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/media/testing/ZuTestMediaHost.h"
#include "documents/media/testing/ZuTestMusicAlbums.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using namespace ZuTestMusicAlbums;

// The documents are picked to tell the cases apart. Blue has a purchase link and Red has none, and
// both hold one track with audio and one without (-1). The video book stands between them and must
// be left out, so Red is the third document but the second album.
class ZuDocumentMusicViewerTest : public ::testing::Test {
 protected:
  ZuDocumentMusicViewerTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 568}, 2));
    // The library reads the purchase link from settings elements.
    blue_ = document("BLUE", {topic("Blue", "Album", {element(8, {{"Artist", "Ann"}, {"iTunesUrl", "https://buy/blue"}})}),
                              track("One", 185), track("Silent", -1)});
    red_ = document("RED", {albumTopic("Red", {{"Artist", "Bob"}}), track("Two", 100, "Bob"), track("Quiet", -1)});
    viewer_ = ZuDocumentMusicViewer::initWithFrameDocumentsUpdateManager(
        {0, 0, 320, 504}, {blue_, document("VIDEOS", {track("Not music", 10)}, "VideoBook"), red_},
        host_.updateManager);
    host_.view->addSubview(viewer_);
    window_->makeKeyAndVisible();
    window_->addSubview(host_.view);
    viewer_->tableView()->reloadData();
  }

  // Each row's title (and artist), " >" when it leads somewhere.
  std::string rows() {
    std::string shown;
    auto& table = *viewer_->tableView();
    // Asks the data source for each row directly, so rows outside the visible part count too. The
    // check on the title holds only while shownItems() keeps the same order as the rows.
    for (std::int64_t row = 0; row < viewer_->tableViewNumberOfRowsInSection(table, 0); ++row) {
      auto cell = viewer_->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRowInSection(row, 0));
      const auto& item = *viewer_->shownItems()[row];
      EXPECT_TRUE(ZuUIDriver::findViewWithText(item.documentTopicName(), cell));
      shown += item.documentTopicName();
      if (cell->accessoryType() == UITableViewCellAccessoryType::DisclosureIndicator) shown += " >";
      shown += "|";
    }
    return shown;
  }
  // The search is run by the button's callback, so the text has to be in the bar first.
  void search(const std::string& text) {
    viewer_->searchBar()->setText(text);
    viewer_->searchBarSearchButtonClicked(*viewer_->searchBar());
  }
  void tapRow(std::int64_t row) {
    viewer_->tableViewDidSelectRowAtIndexPath(*viewer_->tableView(), NSIndexPath::indexPathForRowInSection(row, 0));
  }
  // A failed ASSERT_TRUE leaves only this helper: the test is marked as failed but runs on.
  void chooseMode(std::int64_t index) { ASSERT_TRUE(ZuUIDriver::tapSegment(viewer_->segmentControl(), index)); }

  // Declared first, so it exists before the host and the viewer and is torn down after them.
  ZuTaskEnvironment env_;
  ZuTestMediaHost host_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 568});
  std::shared_ptr<ZuDocument> blue_;
  std::shared_ptr<ZuDocument> red_;
  std::shared_ptr<ZuDocumentMusicViewer> viewer_;
};

TEST_F(ZuDocumentMusicViewerTest, TheModeControlSpansAWiderViewer) {
  auto wide = ZuDocumentMusicViewer::initWithFrameDocumentsUpdateManager({0, 0, 375, 603}, {blue_, red_},
                                                                        host_.updateManager);
  const CGRect control = wide->segmentControl()->frame();
  // 375 - 2 × 6 = 363. The height is taken from the control itself, so this check leaves it open.
  EXPECT_EQ(control, (CGRect{6, 8, 363, control.height()})) << "six points from either edge";
}

TEST_F(ZuDocumentMusicViewerTest, EverySongOrEveryAlbumOfTheMusicAlbumsWithASearchInEachMode) {
  const CGRect control = viewer_->segmentControl()->frame();
  EXPECT_EQ(control, (CGRect{6, 8, 308, control.height()}));
  // The table starts 8 points below the control, at 8 + height + 8, and takes what is left of the
  // 504 points.
  EXPECT_EQ(viewer_->tableView()->frame(), (CGRect{0, control.height() + 16, 320, 504 - control.height() - 16}));
  EXPECT_EQ(viewer_->tableView()->contentOffset().y, 44);
  // A song leads somewhere with audio, or when its album can be bought.
  EXPECT_EQ(rows(), "One >|Silent >|Two >|Quiet|") << "not the video book's";
  EXPECT_EQ(*viewer_->tableViewHeightForRowAtIndexPath(*viewer_->tableView(), {}), 65);

  chooseMode(1);
  EXPECT_EQ(viewer_->viewMode(), ZuDocumentMusicViewer::kAlbums);
  EXPECT_EQ(rows(), "Blue >|Red >|");
  EXPECT_EQ(*viewer_->tableViewHeightForRowAtIndexPath(*viewer_->tableView(), {}), 80);

  auto& table = *viewer_->tableView();
  // "o" finds One and Two but no album, although Red's artist is Bob: the artist is not searched.
  // "QUIET" shows that case is ignored, and the empty text brings the full list back.
  const struct {
    const char* text;
    std::int64_t mode;
    const char* shown;
    const char* footer;  // the no-results view, the line, or none
  } cases[] = {{"o", 1, "", "no results"},
               {"o", 0, "One >|Two >|", "none"},
               {"QUIET", 0, "Quiet|", "none"},
               {"", 0, "One >|Silent >|Two >|Quiet|", "line"},
               {"", 1, "Blue >|Red >|", "line"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in mode " + std::to_string(c.mode));
    // The search runs in the mode left by the case before, and the mode is chosen after it. The
    // second case thus also proves that "o" still filters after the move from albums to songs.
    search(c.text);
    chooseMode(c.mode);
    EXPECT_EQ(rows(), c.shown);
    auto footer = viewer_->tableViewViewForFooterInSection(table, 0);
    const std::string kind = !footer ? "none" : footer == viewer_->noResultsView() ? "no results" : "line";
    EXPECT_EQ(kind, c.footer);
    // Only the no-results view takes real height; the line and the missing footer stay at one
    // point or less.
    EXPECT_EQ(*viewer_->tableViewHeightForFooterInSection(table, 0) > 1, kind == "no results");
  }
}

TEST_F(ZuDocumentMusicViewerTest, ATapHandsTheShownAlbumOrSongToTheContainerOrOpensThePurchaseLink) {
  auto& opened = UIApplication::sharedApplication()->openedURLs();
  // The list belongs to the shared application, so the test counts from its present size instead
  // of from zero.
  const auto before = opened.size();
  tapRow(0);
  EXPECT_EQ(host_.events->heard, "track ");
  EXPECT_EQ(host_.view->selectedDocument, blue_);
  EXPECT_EQ(host_.view->selectedTopic->documentTopicName(), "One");

  tapRow(1);
  ASSERT_EQ(opened.size(), before + 1) << "no audio: the album's purchase link";
  EXPECT_EQ(opened.back(), "https://buy/blue");
  tapRow(3);
  EXPECT_EQ(opened.size(), before + 1) << "no audio and nothing to buy";
  // Still the one event from row 0: neither the purchase link nor the dead row told the handlers
  // of a track.
  EXPECT_EQ(host_.events->heard, "track ");

  search("two");
  tapRow(0);
  EXPECT_EQ(host_.view->selectedDocument, red_) << "the row of the search result";
  EXPECT_EQ(host_.view->selectedTopic->documentTopicName(), "Two");

  search("");
  chooseMode(1);
  // Emptied so that the song tapped after the search does not mix with the album event.
  host_.events->heard.clear();
  tapRow(1);
  EXPECT_EQ(host_.events->heard, "album ");
  EXPECT_EQ(host_.view->selectedDocument, red_);
}

}  // namespace
