// The organisation's files tab inside the assembled app, against the shared
// folder of the onboarding demo: a header document, the sub-folder
// "Reports" and the file "Price list.txt".
#include "organisations/home/ZuOrganisationFiles.h"

#include <filesystem>

#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "files/ZuFileManager.h"
#include "files/screens/ZuFileViewController.h"
#include "files/screens/ZuFilesViewer.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "ui/ZuLoadingView.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuNoItemsView.h"

namespace {

constexpr const char* kSharedFolder = "{00000000-0000-0000-0021-000000000001}";
constexpr const char* kReportsFolder = "{00000000-0000-0000-0021-000000000002}";

// Puts each test in a signed-in app whose stores are set to the demo organisation. The page itself
// is made by showFilesOf, so a test can first hold replies or fill the folder store.
class ZuOrganisationFilesTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // Adds the demo's pictures to the main catalogue before any screen is built; the layout check
    // further down also looks for missing artwork.
    UIAssetCatalog::mainCatalog()->addImagesInFolder(std::filesystem::path(ZU_DEVSERVER_DEMO) / ".." / "demo" / "bundle" /
                                                     "Images");
    ASSERT_TRUE(logOnAnonymously());
    // As the organisation-loading screen leaves them.
    ZuStatic::lokari()->getDocumentManager()->setOrganisationCode("DEMO");
    ZuStatic::lokari()->getFileManager()->setOrganisationCode("DEMO");
  }

  // Shows the page for an organisation whose shared folder is the one given.
  std::shared_ptr<ZuOrganisationFiles> showFilesOf(const std::string& sharedFolderId) {
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationCode = "DEMO";
    organisation->organisationHasShared = true;
    organisation->organisationSharedFolderId = sharedFolderId;
    // The page reads the selected organisation when its view loads, so this has to come before
    // show.
    ZuVariables::setSelectedOrganisation(organisation);
    auto files = std::make_shared<ZuOrganisationFiles>();
    // Kept in the fixture because the tests later need its window for layout and its stack to see
    // which screen a row opened.
    navigation_ = show(files);
    navigation_->navigationBar()->setTranslucent(false);
    return files;
  }

  // How many QueryFolders asked for the folder, and at which depths.
  std::string folderQueriesOf(const std::string& folderId) const {
    // Gives one depth per matching query, parted by spaces: "1" is a single query one level deep,
    // "1 1" would be two of them, and an empty string means the folder was never asked for.
    std::string depths;
    for (const auto& request : demo_.received()) {
      if (request.operation != "QueryFolders") continue;
      const auto filters = request.message->list("FilterFolders");
      // Only a query that names exactly this one folder counts. The size is checked before the
      // first item is read.
      if (!filters || filters->count() != 1 || filters->itemAt(0)->attribute("FolderId")->value() != folderId) continue;
      depths += (depths.empty() ? "" : " ") + std::string(request.message->attribute("FilterFolderRecursionDepth")->value());
    }
    return depths;
  }

  // The folder row of the files view: "picture" when it shows a picture of
  // its own (not the default artwork), then its texts.
  static std::string folderRow(ZuFilesViewer& viewer) {
    // Row 0 of section 0 is the sub-folder in the demo data. A table has no cell for a row that is
    // not on screen, which gives "none".
    auto cell = viewer.tableView()->cellForRowAtIndexPath({0, 0});
    if (!cell) return "none";
    auto picture = ZuUIDriver::findView(
        [](const UIView& view) {
          // An image without a catalogue name is taken as the folder's own picture; default
          // artwork carries its name.
          auto image = dynamic_cast<const UIImageView*>(&view);
          return image && image->image() && image->imageName().empty();
        },
        cell->contentView());
    std::string text = picture ? "picture" : "";
    // Returns false for every view, so the search never stops early and passes each one; the texts
    // are gathered on the way and the search result is ignored.
    auto label = [&](const UIView& view) {
      if (auto shown = ZuUIDriver::textOfView(view); shown && !shown->empty()) text += " | " + *shown;
      return false;
    };
    ZuUIDriver::findView(label, cell->contentView());
    return text;
  }

  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuOrganisationFilesTest, AnUnknownSharedFolderIsQueriedOnceAndShowsTheEmptyState) {
  // Held, so that the page is seen deciding however fast the server answers.
  demo_.holdReplies();
  // The id is one the demo server has no content for, so the page has to ask and then gets nothing
  // to show.
  auto files = showFilesOf("{00000000-0000-0000-0021-000000000099}");
  EXPECT_FALSE(files->loadingView()->isHidden()) << "deciding";
  demo_.releaseReplies();
  ASSERT_TRUE(waitFor([&] { return !files->noItemsView()->isHidden(); }));
  EXPECT_TRUE(files->loadingView()->isHidden());
  // The files view is made only in showFiles, so a null pointer proves that the page took the
  // other way.
  EXPECT_FALSE(files->filesViewer());
  EXPECT_EQ(folderQueriesOf("{00000000-0000-0000-0021-000000000099}"), "1");
  EXPECT_TRUE(ZuUIDriver::findViewWithText(ZuVapraSettings::localizedString("NoNewsItems"), files->noItemsView()));
}

TEST_F(ZuOrganisationFilesTest, TheSharedFolderShowsItsHeaderDocumentAboveItsFolderAndFile) {
  auto files = showFilesOf(kSharedFolder);
  // Two stages: the files view does not exist until the folder query is answered, and then it
  // loads its own content. The null check has to come first.
  ASSERT_TRUE(waitFor([&] { return files->filesViewer() && files->filesViewer()->loadingView()->isHidden(); }));
  auto viewer = files->filesViewer();
  // Forces the pending layout, so that the heights and row positions read below are final.
  navigation_->view()->window()->layoutIfNeeded();
  EXPECT_EQ(folderQueriesOf(kSharedFolder), "1") << "asked once, one level deep, as nothing was known of it";
  EXPECT_TRUE(files->noItemsView()->isHidden());
  ASSERT_EQ(viewer->folders().size(), 1u);
  ASSERT_EQ(viewer->files().size(), 1u);
  EXPECT_EQ(viewer->files().front()->fileName(), "Price list.txt");
  ASSERT_TRUE(viewer->headerViewer()) << "the folder's header document";
  EXPECT_TRUE(ZuUIDriver::findViewWithText("What the organisation shares with you.",
                                           viewer->headerViewer()));
  EXPECT_GT(viewer->headerViewer()->height(), 1);
  EXPECT_EQ(viewer->tableView()->rectForHeaderInSection(0).origin.y, viewer->headerViewer()->height())
      << "the rows below it";
  EXPECT_EQ(folderRow(*viewer), " | Reports") << "nothing known yet of the sub-folder's own header";
  // The folder row draws its 16-point title in the document lists' 17-point line.
  const auto& window = *navigation_->view()->window();
  // Each check returns its findings as text, so the joined string is empty only when all three
  // found nothing, and a failure prints what was found.
  EXPECT_EQ(ZuLayoutCheck::viewsOutsideRoot(window) + ZuLayoutCheck::viewsUnderBars(window) +
                ZuLayoutCheck::missingArtwork(window),
            "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/organisation-files.png"));

  // Once the sub-folder has been opened, its row shows its header's picture and text.
  ASSERT_TRUE(ZuUIDriver::selectRow(viewer->tableView(), {0, 0}));
  // Lets the selection finish, so that the top of the navigation stack is the opened folder and no
  // longer the page itself.
  env_.runUntilIdle();
  auto reports = std::dynamic_pointer_cast<ZuFileViewController>(navigation_->topViewController());
  ASSERT_TRUE(reports);
  EXPECT_EQ(reports->folderId(), kReportsFolder);
  // Going down a level changes the folder but keeps the root: the shared folder stays the root of
  // the sub-folder's screen.
  EXPECT_EQ(reports->rootFolderId(), kSharedFolder);
  ASSERT_TRUE(waitFor([&] { return reports->filesViewer()->headerViewer() != nullptr; }))
      << "the sub-folder's own header, once its record has come";
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/organisation-files-reports.png"));
  navigation_->popViewControllerAnimated(false);
  // Each try lays the window out again before reading the row, since the row's new content may
  // arrive after the pop. Compare " | Reports" before the visit: the picture and the second text
  // are what it added.
  ASSERT_TRUE(waitFor([&] {
    navigation_->view()->window()->layoutIfNeeded();
    return folderRow(*viewer) == "picture | Reports | Annual and quarterly figures";
  }))
      << folderRow(*viewer);
}

TEST_F(ZuOrganisationFilesTest, AFolderKnownToHoldFilesShowsThemWithoutAsking) {
  auto folders = ZuStatic::lokari()->getFolderDocumentManager();
  bool queried = false;
  folders->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      1, {kSharedFolder}, {}, [&](const auto&, const auto&, const auto&) { queried = true; });
  // The store must hold the answer before the page is made; otherwise the page would send a query
  // of its own and the test would prove nothing.
  ASSERT_TRUE(waitFor([&] { return queried; }));
  ASSERT_TRUE(folders->getFolderInfoForFolderWithId(kSharedFolder));
  auto files = showFilesOf(kSharedFolder);
  // There is no wait here on purpose: with the folder known, the files view is made while the
  // page's view loads.
  EXPECT_TRUE(files->filesViewer()) << "at once";
  // A query from the page would make this "1 1".
  EXPECT_EQ(folderQueriesOf(kSharedFolder), "1") << "only the test's own query";
}

}  // namespace
