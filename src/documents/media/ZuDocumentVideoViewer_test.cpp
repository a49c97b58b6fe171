/*
 * Tests the viewer through its own table and search bar calls rather than through real touches.
 * The fixture puts a viewer into a test host, which records the document selected and the events
 * heard, and the tests read rows back from the viewer's videos, cells and footer. One test covers
 * which topics become rows, their thumbnails and the search; the other covers which document a
 * tapped row hands to the host.
 */
#include "documents/media/ZuDocumentVideoViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/media/ZuDocumentVideoCellView.h"
#include "documents/media/testing/ZuTestMediaHost.h"
#include "documents/media/testing/ZuTestMusicAlbums.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

using namespace ZuTestMusicAlbums;

// A video book's entry, with its thumbnail element (no data: none loaded).
std::shared_ptr<ZuDocumentTopic> entry(std::string title, std::optional<Bytes> thumbnail = std::nullopt) {
  // A single element carries the thumbnail. Passing no bytes leaves the element in place without
  // data, which is how the placeholder case is set up.
  return topic(std::move(title), "List", {element(2, {}, std::move(thumbnail))});
}

// Members are built before the constructor body runs, and env_ is declared before host_, so the
// task environment is there first and goes away last. Keep that order when adding members.
class ZuDocumentVideoViewerTest : public ::testing::Test {
 protected:
  ZuDocumentVideoViewerTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 568}, 2));
    // The pixel buffer holds four bytes a pixel: 4 * 2 * 4 = 32 bytes. At 4 wide, the placeholder
    // cannot be mistaken for the 40 wide thumbnail used below.
    UIAssetCatalog::mainCatalog()->setImageNamed("IconNoImageLandscape", UIImage(4, 2, Bytes(4 * 2 * 4, 0xff)));
  }

  std::shared_ptr<ZuDocumentVideoViewer> open(ZuDocumentVideoViewer::Documents documents) {
    auto viewer = ZuDocumentVideoViewer::initWithFrameDocumentsUpdateManager({0, 0, 320, 504}, std::move(documents),
                                                                             host_.updateManager);
    host_.view->addSubview(viewer);
    // Loaded only after the viewer has joined the host's view, so each test starts with its rows
    // in place.
    viewer->tableView()->reloadData();
    return viewer;
  }
  // Asks the viewer for the cell directly, so a row can be checked whether or not the table has it
  // on screen.
  static std::shared_ptr<UITableViewCell> cellOf(ZuDocumentVideoViewer& viewer, std::int64_t row) {
    return viewer.tableViewCellForRowAtIndexPath(*viewer.tableView(), NSIndexPath::indexPathForRowInSection(row, 0));
  }
  // Every title is followed by a bar, so order and duplicates show in one string, and an empty
  // list gives "".
  static std::string titles(ZuDocumentVideoViewer& viewer) {
    std::string shown;
    for (const auto& video : viewer.videos()) shown += video->documentTopicName() + "|";
    return shown;
  }
  // The text is set first because the button call passes only the bar, from which the viewer has
  // to read it.
  static void search(ZuDocumentVideoViewer& viewer, const std::string& text) {
    viewer.searchBar()->setText(text);
    viewer.searchBarSearchButtonClicked(*viewer.searchBar());
  }

  ZuTaskEnvironment env_;
  ZuTestMediaHost host_;
};

TEST_F(ZuDocumentVideoViewerTest, TheEntriesOfTheVideoBooksWithTheirThumbnailsAndASearchOverTheirTitles) {
  // A real JPEG, since the viewer gets encoded bytes: 40 * 20 * 4 = 3200 bytes of pixels go into
  // the encoder.
  const Bytes jpeg = UIImageJPEGRepresentation(UIImage(40, 20, Bytes(40 * 20 * 4, 0x80)), 1);
  auto viewer = open({document("V1", {entry("Harbour tour", jpeg), topic("Intro", "Text", {}), entry("Canal night")},
                          "VideoBook"),
                 document("ALBUM", {entry("Harbour songs")}, "MusicAlbum"),
                 document("V2", {entry("Bridges by boat")}, "VideoBook")});
  EXPECT_EQ(titles(*viewer), "Harbour tour|Canal night|Bridges by boat|") << "List topics of video books only";
  EXPECT_EQ(viewer->tableView()->frame(), (CGRect{0, 0, 320, 504}));
  EXPECT_EQ(viewer->tableView()->tableHeaderView(), viewer->searchBar());
  EXPECT_EQ(viewer->tableView()->contentOffset().y, 44) << "the search bar starts scrolled out of view";

  auto thumbnailOf = [&](std::int64_t row) {
    auto cell = cellOf(*viewer, row);
    EXPECT_EQ(cell->accessoryType(), UITableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_TRUE(ZuUIDriver::findViewWithText(viewer->videos()[row]->documentTopicName(), cell));
    auto content = ZuUIDriver::findViewOfType<ZuDocumentVideoCellView>(cell);
    // The image view is expected as the first subview. If another kind of view comes first, the
    // cast gives null and the ASSERT_TRUE on the result fails.
    auto image = content ? std::dynamic_pointer_cast<UIImageView>(content->subviews().at(0)) : nullptr;
    return image ? image->image() : nullptr;
  };
  ASSERT_TRUE(thumbnailOf(0));
  EXPECT_EQ(thumbnailOf(0)->size().width, 40) << "the loaded thumbnail";
  ASSERT_TRUE(thumbnailOf(1));
  EXPECT_EQ(thumbnailOf(1)->name(), "IconNoImageLandscape") << "none loaded";

  // Each search starts from the full list, not from the result before it: the empty text in the
  // last case brings all three rows back after two searches without a match.
  const struct {
    const char* text;
    const char* shown;
    bool noResults;
  } cases[] = {{"HARBOUR", "Harbour tour|", false},
               {"songs", "", true},  // only in the music album
               {"zzz", "", true},
               {"", "Harbour tour|Canal night|Bridges by boat|", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    search(*viewer, c.text);
    viewer->tableView()->reloadData();
    EXPECT_EQ(titles(*viewer), c.shown);
    // The "no results" view is shown as the footer of section 0, so the footer must be that very
    // view when nothing matches and must not be when rows remain.
    auto footer = viewer->tableViewViewForFooterInSection(*viewer->tableView(), 0);
    EXPECT_EQ(footer == viewer->noResultsView(), c.noResults);
    // A height of at most 1 counts as no visible footer, so the check does not depend on the exact
    // height.
    const CGFloat height = *viewer->tableViewHeightForFooterInSection(*viewer->tableView(), 0);
    EXPECT_EQ(height > 1, c.noResults);
  }
}

// Two video books share a title, so a row's title alone does not tell which book it came from. The
// expected answer is the later book for both rows, even for row 0, whose entry stands in the
// first.
TEST_F(ZuDocumentVideoViewerTest, ATapHandsTheLaterDocumentOfATitleToTheContainer) {
  auto first = document("V1", {entry("Harbour tour")}, "VideoBook");
  auto later = document("V2", {entry("Harbour tour"), entry("Bridges by boat")}, "VideoBook");
  auto album = document("ALBUM", {entry("Harbour tour")}, "MusicAlbum");
  auto viewer = open({first, later, album});
  ASSERT_EQ(titles(*viewer), "Harbour tour|Harbour tour|Bridges by boat|");
  for (std::int64_t row : {0, 1}) {
    SCOPED_TRACE(row);
    // Cleared before each tap, so the second row cannot pass on what the first one left behind.
    host_.events->heard.clear();
    host_.view->selectedDocument.reset();
    viewer->tableViewDidSelectRowAtIndexPath(*viewer->tableView(), NSIndexPath::indexPathForRowInSection(row, 0));
    EXPECT_EQ(viewer->selectedDocument(), later) << "not the music album, which holds no videos";
    EXPECT_EQ(host_.view->selectedDocument, later);
    EXPECT_EQ(host_.events->heard, "video ");
  }
  // The search leaves one of the three rows, so "Bridges by boat" moves from row 2 to row 0, and
  // the index path below counts within the result.
  search(*viewer, "bridges");
  viewer->tableViewDidSelectRowAtIndexPath(*viewer->tableView(), NSIndexPath::indexPathForRowInSection(0, 0));
  EXPECT_EQ(host_.view->selectedDocument, later) << "the row of the search result";
}

}  // namespace
