// The shared files screen and its tiles inside the assembled app, against the
// demo organisation's shares.
#include "files/screens/ZuSharingView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/root/testing/ZuSignInTest.h"
#include "documents/screen/ZuDocumentFilePreview.h"
#include "files/ZuSharingManager.h"
#include "files/screens/ZuSharingEmptyFolderView.h"
#include "files/screens/ZuSharingFileView.h"
#include "files/screens/ZuSharingHeaderView.h"
#include "files/screens/ZuSharingViewController.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UIDocumentInteractionController.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

// The record whose share holds "Photos" and "Programme.txt" in the last screen test.
const char* const kOutingShare = "{00000000-0000-0000-0012-000000000001}";

// Signs in to the demo organisation before each test and keeps the navigation controller, which
// layout() and the tests use to reach the window and the top screen.
class ZuSharingViewTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    UIAssetCatalog::mainCatalog()->addImagesInFolder(std::filesystem::path(ZU_DEVSERVER_DEMO) / "bundle" / "Images");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // session.
    ASSERT_TRUE(logOnAnonymously());
  }

  // The screen of a share path, its items loaded.
  std::shared_ptr<ZuSharingViewController> open(const std::optional<std::string>& recordId = std::nullopt) {
    auto screen = std::make_shared<ZuSharingViewController>();
    // Must come before show(), since the id is handed to the sharing view when the screen's view
    // loads.
    screen->setFolderDocumentObjectId(recordId);
    navigation_ = show(screen);
    navigation_->navigationBar()->setTranslucent(false);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a screen. The wait is for files, so a share holding nothing but
    // folders would time out here.
    EXPECT_TRUE(waitFor([&] { return !screen->sharingView()->files().empty(); }));
    layout();
    return screen;
  }

  void layout() { navigation_->view()->window()->layoutIfNeeded(); }

  // The header's height above the files, 0 without one.
  static CGFloat headerHeight(ZuSharingView& view) {
    // The files are section 1 when there are folders and section 0 when there are none, so the
    // header's index depends on the list shown.
    const std::int64_t section = view.folders().empty() ? 0 : 1;
    return view.collectionView()
        ->frameForSupplementaryElementOfKindAtIndexPath(UICollectionView::kElementKindSectionHeader, {section, 0})
        .height();
  }

  static std::string names(const ZuSharingView::Items& items) {
    std::string text;
    // Joins the names with single spaces in list order, so an expectation checks order as well as
    // content. Names may contain spaces themselves, as in "Price list.txt".
    for (const auto& item : items) text += (text.empty() ? "" : " ") + item->itemName();
    return text;
  }

  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuSharingViewTest, TheRootShareShowsFoldersThenFilesUnderTheDownloadHeader) {
  auto screen = open();
  auto view = screen->sharingView();
  EXPECT_EQ(screen->navigationItem()->title(), "SideMenuRowFiles");
  EXPECT_EQ(names(view->folders()), "Plans");
  EXPECT_EQ(names(view->files()), "Handbook.txt Price list.txt");
  // 56 is 19 for the title and 37 for the download-all row.
  EXPECT_EQ(headerHeight(*view), 56) << "19 and the download-all row while files lack their copies";
  ASSERT_TRUE(view->filesHeader());
  EXPECT_FALSE(view->filesHeader()->downloadView()->isHidden());
  // Section 1, item 0 is "Handbook.txt", the first file after the folder section.
  EXPECT_EQ(view->collectionView()->frameForItemAtIndexPath({1, 0}).size, (CGSize{345, 75}));
  const auto& window = *navigation_->view()->window();
  EXPECT_EQ(ZuLayoutCheck::problems(window), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/shared-files.png"));

  // Download all: every tile ends downloaded, and the row collapses.
  view->filesHeader()->onDownloadAllPressed();
  // Read straight after the press, before any waiting, so it checks the text shown while the
  // downloads run.
  EXPECT_EQ(view->filesHeader()->downloadLabel()->text(), "DownloadingAllFiles");
  auto sharing = ZuStatic::lokari()->getSharingManager();
  ASSERT_TRUE(waitFor([&] { return !sharing->hasDownloadsAvailableWithItemPathFolderDocumentObjectId("\\", ""); }));
  layout();
  // With no download left the 37 point row goes: 56 - 37 = 19. The layout() above is needed for
  // the new height to be measured.
  EXPECT_EQ(headerHeight(*view), 19);
  EXPECT_EQ(ZuUIDriver::textOfView(*view->filesHeader()->headerLabel()), "Files");
}

TEST_F(ZuSharingViewTest, AFileTapDownloadsThenPreviewsAndAFolderOpensItsPath) {
  auto screen = open();
  auto view = screen->sharingView();
  ASSERT_TRUE(ZuUIDriver::selectItem(view->collectionView(), {1, 0}));
  // The cell is fetched again after the tap, and the cast fails if the section holds another kind
  // of tile.
  auto tile = std::dynamic_pointer_cast<ZuSharingFileView>(view->collectionView()->cellForItemAtIndexPath({1, 0}));
  ASSERT_TRUE(tile);
  EXPECT_EQ(ZuUIDriver::textOfView(*tile->fileCreateTimeLabel()), "FileLoading");
  // Covers both the download and the preview task that the screen posts to the main run loop.
  ASSERT_TRUE(waitFor([&] { return screen->preview()->viewingDocument(); }));
  EXPECT_EQ(screen->preview()->documents()->name(), "Handbook");
  // The literal is two backslashes followed by the name, whereas the folder path below has one.
  EXPECT_EQ(demo_.lastReceived("Documents")->attribute("ItemPath")->value(), "\\\\Handbook.txt");
  // Closed without animation so that the folder tap that follows does not meet a preview still on
  // screen.
  screen->preview()->documents()->dismissPreviewAnimated(false);

  ASSERT_TRUE(ZuUIDriver::selectItem(view->collectionView(), {0, 0}));
  env_.runUntilIdle();
  auto plans = std::dynamic_pointer_cast<ZuSharingViewController>(navigation_->topViewController());
  ASSERT_TRUE(plans);
  // One backslash and the name: the root path gets no extra separator when a folder is opened from
  // it.
  EXPECT_EQ(plans->itemPath(), "\\Plans");
  EXPECT_EQ(plans->navigationItem()->title(), "Plans");
  ASSERT_TRUE(waitFor([&] { return !plans->sharingView()->files().empty(); }));
  EXPECT_EQ(names(plans->sharingView()->files()), "Floor plan.txt");
  layout();
  // "Plans" has no folders, so its files are section 0 and the header is 19 + 37 + 20 = 76 high.
  EXPECT_EQ(headerHeight(*plans->sharingView()), 19 + 37 + 20) << "files first: 20 points more";
}

TEST_F(ZuSharingViewTest, SearchFiltersFromTwoCharactersAfterHalfASecond) {
  auto screen = open();
  auto view = screen->sharingView();
  screen->toggleSearchBar();
  // Lets the search bar appear before its visibility is checked.
  env_.fastForwardBy(ZuClock::seconds(0.1));
  ASSERT_TRUE(view->isSearchBarVisible());
  ASSERT_TRUE(ZuUIDriver::typeText(view->searchBar()->searchTextField(), "p"));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(names(view->files()), "Handbook.txt Price list.txt") << "one character changes nothing";
  // typeText adds to the field, so it now holds "pRI". That matches "Price list.txt" whatever the
  // case, but neither "Plans" nor "Handbook.txt".
  ASSERT_TRUE(ZuUIDriver::typeText(view->searchBar()->searchTextField(), "RI"));
  env_.fastForwardBy(ZuClock::seconds(0.4));
  EXPECT_EQ(names(view->files()), "Handbook.txt Price list.txt");
  // 0.4 and 0.1 seconds make the half second after which the filter applies; at 0.4 the old list
  // still stands.
  env_.fastForwardBy(ZuClock::seconds(0.1));
  EXPECT_EQ(names(view->folders()), "");
  EXPECT_EQ(names(view->files()), "Price list.txt");
  // The field now holds "pRIzz", which matches nothing.
  ASSERT_TRUE(ZuUIDriver::typeText(view->searchBar()->searchTextField(), "zz"));
  env_.fastForwardBy(ZuClock::seconds(0.5));
  layout();
  // With both lists empty the message is the footer of section 0.
  auto empty = std::dynamic_pointer_cast<ZuSharingEmptyFolderView>(
      view->collectionView()->supplementaryViewForElementKindAtIndexPath(UICollectionView::kElementKindSectionFooter,
                                                                        {0, 0}));
  ASSERT_TRUE(empty);
  EXPECT_EQ(ZuUIDriver::textOfView(*empty->emptyFolderLabel()), "NoResults");
  // Closing the bar also drops the filter, so the full list returns.
  screen->toggleSearchBar();
  env_.fastForwardBy(ZuClock::seconds(0.5));
  EXPECT_FALSE(view->isSearchBarVisible());
  EXPECT_EQ(names(view->files()), "Handbook.txt Price list.txt");
}

TEST_F(ZuSharingViewTest, ARecordsShareShowsItsOwnItems) {
  auto screen = open(std::string(kOutingShare));
  EXPECT_EQ(names(screen->sharingView()->folders()), "Photos");
  EXPECT_EQ(names(screen->sharingView()->files()), "Programme.txt");
}

TEST(ZuSharingFileViewTest, SizesReadInBytesKilobytesOrMegabytes) {
  struct Case {
    std::int64_t bytes;
    // The cases sit on both sides of each unit change. 1536 / 1024 = 1.5 reads as 2 KB, and
    // 1048575 is one byte short of a megabyte, so it still reads as 1024 KB.
    const char* text;
  } cases[] = {{0, "FileSize: 0 bytes"}, {1023, "FileSize: 1023 bytes"}, {1536, "FileSize: 2 KB"},
               {1048575, "FileSize: 1024 KB"}, {1048576, "FileSize: 1.00 MB"}, {3145728, "FileSize: 3.00 MB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ZuSharingFileView::formattedFileSizeOfItemSize(c.bytes), c.text);
  }
}

}  // namespace
