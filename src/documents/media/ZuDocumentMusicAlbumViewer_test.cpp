/*
 * Runs the album screen inside a test host and checks its layout, row texts and taps. Each test
 * opens viewers from hand-made topics, then calls the table's delegate methods directly in place
 * of touches. Results are read from the frames, the host's selection and event log, and the links
 * the shared application was asked to open.
 */
#include "documents/media/ZuDocumentMusicAlbumViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/media/testing/ZuTestMediaHost.h"
#include "documents/media/testing/ZuTestMusicAlbums.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using namespace ZuTestMusicAlbums;

class ZuDocumentMusicAlbumViewerTest : public ::testing::Test {
 protected:
  // The viewer takes its widths and the table's height from the main screen, so the size is fixed
  // here before one is built; the expected frames depend on it.
  ZuDocumentMusicAlbumViewerTest() { UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 568}, 2)); }

  // Keeps the document so that a test can compare it with the selected one. The viewer must be
  // added to the host's view, since a tap looks for the selection in its superview.
  std::shared_ptr<ZuDocumentMusicAlbumViewer> open(ZuDocument::Topics topics) {
    document_ = document("ALBUM", std::move(topics));
    auto viewer =
        ZuDocumentMusicAlbumViewer::initWithFrameDocumentUpdateManager({0, 0, 320, 568}, document_, host_.updateManager);
    host_.view->addSubview(viewer);
    viewer->tableView()->reloadData();
    return viewer;
  }
  // Sums a row up as one string, with " >" appended when the cell has a disclosure arrow.
  static std::string rowOf(ZuDocumentMusicAlbumViewer& viewer, std::int64_t row) {
    auto cell = viewer.tableViewCellForRowAtIndexPath(*viewer.tableView(), NSIndexPath::indexPathForRowInSection(row, 0));
    const bool disclosure = cell->accessoryType() == UITableViewCellAccessoryType::DisclosureIndicator;
    return cell->textLabel()->text() + (disclosure ? " >" : "");
  }

  ZuTaskEnvironment env_;
  ZuTestMediaHost host_;
  std::shared_ptr<ZuDocument> document_;
};

TEST_F(ZuDocumentMusicAlbumViewerTest, TheHeaderAboveTheTracksAndAPurchaseButtonNeverAbove150) {
  auto viewer = open({albumTopic("Blue", {{"Artist", "Ann"}, {"Release", "2024 Label"}, {"iTunesUrl", "https://buy"}}),
                      track("One", 185), track("Two", -1)});
  ASSERT_TRUE(viewer->purchaseButton());
  // Title and artist of one line each end at 11 + 2 × (line + 10), well above the cover's foot.
  EXPECT_EQ(viewer->purchaseButton()->frame(), (CGRect{15, 150, 290, 50}));
  // The button's top at 150 plus 65.
  EXPECT_EQ(viewer->tableView()->frame().minY(), 215);
  EXPECT_EQ(viewer->itunesUrl(), "https://buy");
  EXPECT_TRUE(ZuUIDriver::findViewWithText("© 2024 Label - 2 Songs", viewer));
  EXPECT_EQ(rowOf(*viewer, 0), "1. One >");
  EXPECT_EQ(rowOf(*viewer, 1), "2. Two >") << "a link to buy it";

  // The text column is 320 - 160 = 160 points wide, too narrow for 200 letters on one line.
  auto wrapped = open({albumTopic(std::string(200, 'x') + " long title", {{"Artist", "Ann"}}), track("One", 185)});
  EXPECT_GT(wrapped->purchaseButton()->frame().minY(), 150) << "a title of several lines pushes it down";
}

TEST_F(ZuDocumentMusicAlbumViewerTest, ATrackWithAudioIsHandedOverAndOneWithoutOpensTheLinkOrNothing) {
  // The album topic stands between the two songs and takes no row, so "One" is the third topic but
  // row 1.
  auto viewer = open({track("Silent", -1), albumTopic("Blue", {{"Artist", "Ann"}}), track("One", 185)});
  EXPECT_EQ(rowOf(*viewer, 0), "1. Silent") << "no audio and no link";
  // The application object is shared and may already hold links from earlier, so the checks
  // compare against this count instead of zero.
  const auto opened = UIApplication::sharedApplication()->openedURLs().size();
  viewer->tableViewDidSelectRowAtIndexPath(*viewer->tableView(), NSIndexPath::indexPathForRowInSection(0, 0));
  EXPECT_EQ(host_.events->heard, "");
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().size(), opened);
  // This album has no link, yet its button exists and can be pressed.
  viewer->purchaseButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().size(), opened) << "an empty link opens nothing";

  viewer->tableViewDidSelectRowAtIndexPath(*viewer->tableView(), NSIndexPath::indexPathForRowInSection(1, 0));
  EXPECT_EQ(host_.events->heard, "track ");
  EXPECT_EQ(host_.view->selectedDocument, document_);
  EXPECT_EQ(host_.view->selectedTopic->documentTopicName(), "One");

  auto linked = open({albumTopic("Blue", {{"iTunesUrl", "https://buy"}}), track("Silent", -1)});
  linked->tableViewDidSelectRowAtIndexPath(*linked->tableView(), NSIndexPath::indexPathForRowInSection(0, 0));
  // Exactly one link was added; the assertion also stops the test before back() could be called on
  // an empty list.
  ASSERT_EQ(UIApplication::sharedApplication()->openedURLs().size(), opened + 1);
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().back(), "https://buy");
}

TEST_F(ZuDocumentMusicAlbumViewerTest, WithoutAnAlbumTopicOnlyTheTracksFrom11) {
  auto viewer = open({track("One", 185)});
  EXPECT_FALSE(viewer->purchaseButton());
  // With no header the cursor never leaves 11, so the table is 568 - 11 - 64 = 493 high.
  EXPECT_EQ(viewer->tableView()->frame(), (CGRect{0, 11, 320, 568 - 11 - 64}));
}

}  // namespace
