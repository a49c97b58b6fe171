// The files viewer and its file screen inside the assembled app, against the
// demo organisation's file tree.
#include "files/screens/ZuFilesViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ZuInternetConnection.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/root/testing/ZuSignInTest.h"
#include "documents/components/ZuDocumentListFileView.h"
#include "documents/screen/ZuDocumentFilePreview.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/ZuDocumentManager.h"
#include "files/ZuFileManager.h"
#include "files/screens/ZuFileButton.h"
#include "files/screens/ZuFileViewController.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIDocumentInteractionController.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuProgressHUD.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuHeldBackgroundQueue.h"

namespace {

const char* const kReports = "{00000000-0000-0000-0007-000000000010}";

std::shared_ptr<ZuFile> entry(const std::string& name, std::int32_t type, std::int32_t version = 1) {
  ZuFile::Fields fields;
  fields.fileCode = "{" + name + "}";
  fields.fileName = name;
  fields.fileType = type;
  fields.fileVersionNumber = version;
  fields.fileSize = 2048;
  return std::make_shared<ZuFile>(std::move(fields));
}

std::shared_ptr<ZuFolder> folderOf(ZuFolder::Files entries) {
  return std::make_shared<ZuFolder>("{T1}", "", 0, false, 1, std::move(entries), false, false);
}

std::string documentsPath() { return NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSDocumentDirectory); }

class ZuFilesViewerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    UIAssetCatalog::mainCatalog()->addImagesInFolder(std::filesystem::path(ZU_DEVSERVER_DEMO) / "bundle" / "Images");
    ASSERT_TRUE(logOnAnonymously());
  }

  // A file screen of the folder on a navigation stack, its view laid out.
  std::shared_ptr<ZuFileViewController> open(const std::string& folderId) {
    auto screen = std::make_shared<ZuFileViewController>(folderId);
    navigation_ = show(screen);
    navigation_->navigationBar()->setTranslucent(false);
    navigation_->view()->window()->layoutIfNeeded();
    return screen;
  }

  // The names of each section's rows, "|" between sections.
  static std::string rows(ZuFilesViewer& viewer) {
    std::string text;
    for (const auto& file : viewer.folders()) text += file->fileName() + " ";
    text += "|";
    for (const auto& file : viewer.files()) text += " " + file->fileName();
    return text;
  }

  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuFilesViewerTest, FoldersAndFilesSortByNameAndSizeTheTable) {
  // Held, so that the screen is seen loading however fast the server answers.
  demo_.holdReplies();
  auto screen = open("{T1}");
  auto viewer = screen->filesViewer();
  ASSERT_TRUE(viewer);
  EXPECT_FALSE(viewer->loadingView()->isHidden()) << "nothing stored for the folder yet";
  viewer->refreshUIForFolder(folderOf({entry("b", 1), entry("Plans", 0), entry("B", 1), entry("Archive", 0),
                                       entry("a", 1), entry("WELCOME", 2)}));
  navigation_->view()->window()->layoutIfNeeded();
  EXPECT_TRUE(viewer->loadingView()->isHidden());
  EXPECT_EQ(rows(*viewer), "Archive Plans | B a b") << "plain byte order; documents are not listed";
  // 80 x 5 rows, two headers of 48, the download-all strip of 37 and two footer lines.
  EXPECT_EQ(viewer->tableView()->contentSize().height, 535);
  EXPECT_EQ(viewer->tableView()->rectForHeaderInSection(0).height(), 48);
  EXPECT_EQ(viewer->tableView()->rectForHeaderInSection(1).height(), 85);
  EXPECT_EQ(viewer->scrollView(), viewer->tableView()) << "the table scrolls itself";
  EXPECT_EQ(viewer->scrollView()->height(), 603) << "667 less 20 and the bar's 44";
  EXPECT_TRUE(viewer->scrollView()->alwaysBounceVertical()) << "a short table still lets the person pull";
  EXPECT_TRUE(ZuUIDriver::findViewWithText("DownloadAllFiles", viewer));

  viewer->refreshUIForFolder(folderOf({entry("WELCOME", 2)}));
  EXPECT_EQ(rows(*viewer), "|");
  EXPECT_EQ(viewer->tableView()->numberOfSections(), 1);
  demo_.releaseReplies();
}

TEST_F(ZuFilesViewerTest, AThousandFilesGetCellsOnlyForTheRowsInView) {
  demo_.holdReplies();
  auto screen = open("{T1}");
  auto viewer = screen->filesViewer();
  ZuFolder::Files entries;
  for (int i = 0; i < 1000; ++i) entries.push_back(entry("file" + std::to_string(i), 1));
  viewer->refreshUIForFolder(folderOf(std::move(entries)));
  navigation_->view()->window()->layoutIfNeeded();
  EXPECT_EQ(viewer->files().size(), 1000U);
  EXPECT_LE(viewer->tableView()->visibleCells().size(), 8U) << "603 points of rows of 80 under a header";
  const NSIndexPath last{0, 999};
  viewer->tableView()->scrollToRowAtIndexPathAtScrollPositionAnimated(last, UITableViewScrollPosition::Bottom, false);
  navigation_->view()->window()->layoutIfNeeded();
  EXPECT_TRUE(viewer->tableView()->cellForRowAtIndexPath(last));
  EXPECT_LE(viewer->tableView()->visibleCells().size(), 9U);
  demo_.releaseReplies();
}

TEST_F(ZuFilesViewerTest, AFileOnTheDeviceOpensInThePreviewNamedWithoutItsExtension) {
  // Held: the demo has no such folder, and its refusal must not replace the rows under test.
  demo_.holdReplies();
  auto screen = open("{T1}");
  auto viewer = screen->filesViewer();
  std::ofstream(documentsPath() + "/2__annual.report.pdf") << "x";
  viewer->refreshUIForFolder(folderOf({entry("annual.report.pdf", 1, 2)}));
  navigation_->view()->window()->layoutIfNeeded();
  EXPECT_FALSE(viewer->downloadsAvailable());
  EXPECT_EQ(viewer->tableView()->rectForHeaderInSection(0).height(), 48) << "nothing to download: no strip";
  ASSERT_TRUE(ZuUIDriver::selectRow(viewer->tableView(), {0, 0}));
  env_.runUntilIdle();
  ASSERT_TRUE(viewer->preview()->documents());
  EXPECT_EQ(viewer->preview()->documents()->name(), "annual.report");
  EXPECT_TRUE(viewer->viewingDocument());
  EXPECT_EQ(demo_.lastReceived("Documents"), nullptr) << "no server contact";

  // Closing the preview, which may have turned the device, turns it back
  // and leaves the screen and its files view as they were.
  UIDevice::setOrientation(3);
  viewer->preview()->documents()->dismissPreviewAnimated(false);
  EXPECT_FALSE(viewer->viewingDocument());
  EXPECT_EQ(UIDevice::orientation(), 1);
  EXPECT_FALSE(viewer->preview()->documents()) << "let go";
  EXPECT_EQ(screen->filesViewer(), viewer);
  demo_.releaseReplies();
}

TEST_F(ZuFilesViewerTest, TheFoldersHeaderDocumentLoadsOnceAndSitsAboveTheTable) {
  // The demo's root folder names the welcome document as its header, kept
  // for the organisation as the organisation-loading screen leaves it.
  ZuStatic::lokari()->getDocumentManager()->setOrganisationCode("DEMO");
  const auto loads = received({"LoadDocuments"}).size();
  auto screen = open("");
  auto viewer = screen->filesViewer();
  ASSERT_TRUE(waitFor([&] { return viewer->loadingView()->isHidden(); }));
  navigation_->view()->window()->layoutIfNeeded();
  ASSERT_TRUE(viewer->headerViewer());
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Welcome", viewer->headerViewer()));
  EXPECT_EQ(received({"LoadDocuments"}).size(), loads + 1);
  const CGFloat header = viewer->headerViewer()->height();
  EXPECT_GT(header, 1);
  EXPECT_EQ(viewer->tableView()->tableHeaderView(), viewer->headerViewer());
  EXPECT_EQ(viewer->tableView()->rectForHeaderInSection(0).origin.y, header);
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/files-header.png"));

  // A header the server does not have is asked for once; the folder then shows without it.
  viewer->refreshUIForFolder(
      std::make_shared<ZuFolder>("", "MISSING", 1, false, 1, ZuFolder::Files{entry("a", 1)}, false, false));
  ASSERT_TRUE(waitFor([&] { return received({"LoadDocuments"}).size() == loads + 2; }));
  env_.runUntilIdle();
  EXPECT_FALSE(viewer->headerViewer());
  EXPECT_TRUE(viewer->loadingView()->isHidden());
  EXPECT_EQ(rows(*viewer), "| a");
  EXPECT_FALSE(viewer->tableView()->tableHeaderView());
  EXPECT_EQ(viewer->tableView()->rectForHeaderInSection(0).origin.y, 0);
  EXPECT_EQ(received({"LoadDocuments"}).size(), loads + 2);
}

TEST_F(ZuFilesViewerTest, TheDemosFileDownloadsIntoItsVersionedCopyAndPreviews) {
  auto screen = open(kReports);
  auto viewer = screen->filesViewer();
  ASSERT_TRUE(waitFor([&] { return !viewer->files().empty(); }));
  navigation_->view()->window()->layoutIfNeeded();
  EXPECT_EQ(rows(*viewer), "| report.txt");
  EXPECT_TRUE(viewer->hasDownloadAvailableForFile(*viewer->files().front()));
  // The row's download mark sits on its icon on purpose; nothing else overlaps.
  const auto& window = *navigation_->view()->window();
  EXPECT_EQ(ZuLayoutCheck::cutTexts(window) + ZuLayoutCheck::viewsOutsideRoot(window) +
                ZuLayoutCheck::viewsUnderBars(window) + ZuLayoutCheck::missingArtwork(window),
            "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/files.png"));

  ASSERT_TRUE(ZuUIDriver::selectRow(viewer->tableView(), {0, 0}));
  ASSERT_TRUE(waitFor([&] { return viewer->viewingDocument(); }));
  EXPECT_EQ(viewer->preview()->documents()->name(), "report");
  EXPECT_TRUE(std::filesystem::exists(documentsPath() + "/3__report.txt"));
  EXPECT_FALSE(viewer->downloadsAvailable());
  viewer->preview()->documents()->dismissPreviewAnimated(false);

  // Going back clears the files view; a preview did not.
  auto other = std::make_shared<UIViewController>();
  navigation_->setViewControllersAnimated({other, screen}, false);
  navigation_->popViewControllerAnimated(false);
  EXPECT_FALSE(screen->filesViewer());
}

// A visit again shows the folder as stored, read on the background queue:
// also when the query has failed by then, and never over a reply's rows. The
// viewer is made bare, as a screen makes it, so that nothing waits for the
// held queue.
TEST_F(ZuFilesViewerTest, AVisitAgainShowsTheStoredRowsButNeverOverTheReplys) {
  auto visit = [] {
    return ZuFilesViewer::initWithFrameFolderIdRootFolderIdViewController({0, 0, 320, 603}, kReports, kReports, nullptr);
  };
  auto viewer = visit();
  ASSERT_TRUE(env_.runUntil([&] { return !viewer->files().empty(); }));
  env_.runUntilIdle();
  viewer->clearDocument();

  {
    ZuHeldBackgroundQueue held;
    demo_.failNext("Query", 1, ZuDevServer::Response::httpStatus(503, "down"));
    viewer = visit();
    ASSERT_TRUE(env_.runUntil([&] { return viewer->tableView() != nullptr; }));
    EXPECT_EQ(rows(*viewer), "|") << "the failure's empty folder, while the record is read";
  }
  env_.runUntilIdle();
  EXPECT_EQ(rows(*viewer), "| report.txt") << "the stored rows replace the empty folder";
  EXPECT_TRUE(viewer->loadingView()->isHidden());
  viewer->clearDocument();

  // An older record on the disk, read only after the reply has shown.
  ASSERT_TRUE(ZuFiles("ZuFileManagerFolders", 1, ZuFiles::Keeping::kCache)
                  .archiveObjectToFile(std::make_shared<ZuFolder>(kReports, "", 0, false, 1,
                                                                  ZuFolder::Files{entry("old.txt", 1)}, false, false),
                                       ZuStatic::lokari()->getFileManager()->getFolderKeyForFolderWithId(kReports)));
  {
    ZuHeldBackgroundQueue held;
    viewer = visit();
    ASSERT_TRUE(env_.runUntil([&] { return !viewer->files().empty(); }));
  }
  env_.runUntilIdle();
  EXPECT_EQ(rows(*viewer), "| report.txt") << "the reply's rows stay";
  viewer->clearDocument();
}

TEST_F(ZuFilesViewerTest, PullingWhileOfflineSaysSoAndAsksNothing) {
  auto screen = open(kReports);
  auto viewer = screen->filesViewer();
  ASSERT_TRUE(waitFor([&] { return !viewer->files().empty(); }));
  const auto queries = received({"Query"}).size();
  ZuStatic::lokari()->getInternetConnectionManager()->internetConnectionChanged(1);
  ASSERT_TRUE(ZuUIDriver::pullToRefresh(viewer->scrollView()));
  ASSERT_TRUE(ZuProgressHUD::shownHUD());
  EXPECT_EQ(ZuProgressHUD::shownHUD()->statusLabel()->text(), "Geen verbinding beschikbaar.");
  env_.runUntilIdle();
  EXPECT_EQ(received({"Query"}).size(), queries);

  ZuStatic::lokari()->getInternetConnectionManager()->internetConnectionChanged(0);
  ASSERT_TRUE(ZuUIDriver::pullToRefresh(viewer->scrollView()));
  ASSERT_TRUE(waitFor([&] { return received({"Query"}).size() == queries + 1; }));
}

// A query that fails leaves no "Loading files..." behind: the person reads
// that the files could not be loaded and how to ask again, and the pull asks.
TEST_F(ZuFilesViewerTest, AFailedQuerySaysSoAndThePullAsksAgain) {
  demo_.failNext("Query", 1, ZuDevServer::Response::httpStatus(503, "down"));
  auto screen = open(kReports);
  auto viewer = screen->filesViewer();
  ASSERT_TRUE(waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  EXPECT_EQ(alert(), " / LoadingFilesFailed");
  EXPECT_TRUE(viewer->loadingView()->isHidden());
  ASSERT_TRUE(viewer->scrollView()) << "an empty folder to pull";
  EXPECT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  ASSERT_TRUE(ZuUIDriver::pullToRefresh(viewer->scrollView()));
  ASSERT_TRUE(waitFor([&] { return !viewer->files().empty(); }));
  EXPECT_FALSE(ZuUIDriver::presentedAlert());
}

TEST(ZuFileButtonTest, SizesNamesAndBadges) {
  EXPECT_EQ(ZuFileButton::sizeTextOfFileSize(524288), "Grootte: 512 KB");
  EXPECT_EQ(ZuFileButton::sizeTextOfFileSize(3145728), "Grootte: 3.00 MB");
}

// A bundle without the files' artwork shows empty squares: each icon names
// what it asked for, so the layout check tells the bundle lacks it.
TEST(ZuFileButtonTest, IconsTheBundleLacksAreToldByName) {
  ZuTaskEnvironment env;
  auto check = [] {
    ZuFileButton folder({0, 0, 300, 57}, entry("Plans", ZuFile::kSubFolder), false, false);
    ZuFileButton file({0, 0, 300, 90}, entry("report.pdf", 1), true, false);
    return ZuLayoutCheck::missingArtwork(folder) + ZuLayoutCheck::missingArtwork(file);
  };
  EXPECT_EQ(check(),
            "UIImageView {14, 16, 36, 25} names the artwork \"FileIconFolder\" the bundle lacks\n"
            "UIImageView {15, 27, 35, 35} names the artwork \"_blank\" the bundle lacks\n"
            "UIImageView {8, 16, 22, 22} names the artwork \"IconFilesDownloadFile\" the bundle lacks\n");
  UIAssetCatalog::mainCatalog()->addImagesInFolder(std::filesystem::path(ZU_DEVSERVER_DEMO) / "bundle" / "Images");
  EXPECT_EQ(check(), "");
}

}  // namespace
