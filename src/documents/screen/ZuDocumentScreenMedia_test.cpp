// The document screen's file links (ZuDocumentScreenMedia) against the demo
// organisation: the row that the file's information brings, the download of
// its version on a tap and the preview of the copy, and a refused download
// that keeps nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ZuStatic.h"
#include "app/testing/ZuTestLokari.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentListFileView.h"
#include "documents/screen/ZuDocumentFileLinkUnit.h"
#include "documents/screen/ZuDocumentFilePreview.h"
#include "documents/screen/ZuDocumentScreenMedia.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "files/ZuFileManager.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIDocumentInteractionController.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

const char* const kReport = "{00000000-0000-0000-0007-000000000001}";

// An element whose only property is the file id. An empty id is allowed, and one test uses it to
// check that no row appears.
std::shared_ptr<ZuDocumentElement> fileLink(const std::string& fileId) {
  return std::make_shared<ZuDocumentElement>(
      11, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
          .documentPropertyCode = "FileId", .documentPropertyType = 0, .documentPropertyValue = fileId})},
      std::nullopt, ZuDocumentTopic::Expressions{});
}

// All elements go onto a single page, which is why rows() needs to look only at the first topic's
// subviews.
std::shared_ptr<ZuDocument> filesDocument(ZuDocumentTopic::Elements elements) {
  auto page = std::make_shared<ZuDocumentTopic>("Files", "", 0, "", std::move(elements), ZuDocumentTopic::Links{}, 0,
                                                ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>("{files}", "FILES", "{folder}", "ORG", "News", "News", 1,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{page}, 0, 1, 0, "", "", 0,
                                      "");
}

class ZuDocumentScreenMediaTest : public ZuDemoFormScreenTest {
 protected:
  ZuDocumentScreenMediaTest() {
    for (const char* name : {"_blank", "IconFilesDownloadFile", "IconFilesUpdateFile"}) {
      // The pixel buffer has to match the size given: 8 by 8 pixels of 4 bytes each, so 256 bytes.
      catalog_->setImageNamed(name, UIImage(8, 8, Bytes(8 * 8 * 4, 0x80), 2));
    }
  }
  // The order matters: the library needs the demo server's address before it logs on, and the test
  // waits for the anonymous state before the file manager is built on that library. The root
  // object comes last and makes both reachable through ZuStatic.
  void beforeStore() override {
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", demo_.server().address());
    library_->logonAnonymous();
    ASSERT_TRUE(env_.runUntil([&] { return library_->state() == MapLibraryManager::kAnonymous; }));
    files_ = std::make_shared<ZuFileManager>(library_, "");
    auto root = std::make_shared<ZuTestLokari>(library_);
    root->setFileManager(files_);
    ZuStatic::setLokari(root);
  }
  // The root is global, so it's cleared here to keep this test's library and file manager from
  // reaching the next one.
  void TearDown() override { ZuStatic::setLokari(nullptr); }

  // Looks the rows up afresh on each call, because a rebuild replaces the subviews and an earlier
  // result may then hold rows no longer on screen.
  static std::vector<std::shared_ptr<ZuDocumentFileLinkUnit>> rows(const ZuDocumentDefaultViewer& screen) {
    std::vector<std::shared_ptr<ZuDocumentFileLinkUnit>> found;
    for (const auto& unit : screen.topicSubviews().front()) {
      if (auto row = std::dynamic_pointer_cast<ZuDocumentFileLinkUnit>(unit)) found.push_back(row);
    }
    return found;
  }
  // The screen once the file's information has built its row.
  std::shared_ptr<ZuDocumentDefaultViewer> showWithRow(ZuDocumentTopic::Elements elements) {
    auto screen = showForm(filesDocument(std::move(elements)));
    // The file's information can arrive only while the run loop turns, so right after showForm
    // there is no row yet. The wait below lets the answer in, which rebuilds the pages with the
    // row.
    EXPECT_TRUE(rows(*screen).empty()) << "the store does not know the file yet";
    EXPECT_TRUE(env_.runUntil([&] { return !rows(*screen).empty(); }));
    return screen;
  }
  // The layout rules, less the download mark, which lies on the file's
  // icon by design.
  std::string layoutProblems() const {
    // The checker's report is taken as one problem per line. Lines about the download mark are
    // dropped and the rest get back the newline that getline removed, so an empty result means no
    // other problem.
    std::istringstream lines(ZuLayoutCheck::problems(*window_));
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
      if (line.find("image=IconFilesDownloadFile overlaps") == std::string::npos) kept += line + "\n";
    }
    return kept;
  }
  // Null both before the first preview and after one is dismissed, so the tests can use it to ask
  // whether a preview is open now.
  std::shared_ptr<UIDocumentInteractionController> preview(const ZuDocumentDefaultViewer& screen) const {
    auto shown = screen.media().filePreview() ? screen.media().filePreview()->documents() : nullptr;
    return shown && shown->previewViewController() ? shown : nullptr;
  }

  std::shared_ptr<ZuFileManager> files_;
};

TEST_F(ZuDocumentScreenMediaTest, ATapDownloadsTheVersionOnceAndPreviewsItsCopy) {
  // Both links carry the same file id, so two rows are expected from one request: the second call
  // of loadFileInfoOnceWithFileId finds the id already in its set.
  auto screen = showWithRow({fileLink(kReport), fileLink(kReport)});
  // Lets pending work finish before counting, so that a late second request would be seen.
  env_.runUntilIdle();
  EXPECT_EQ(demo_.receivedCount("ReadInfo"), 1u) << "two links of one file ask once";
  ASSERT_EQ(rows(*screen).size(), 2u);
  auto row = rows(*screen).front();
  EXPECT_EQ(row->frame().height(), 80);
  EXPECT_TRUE(row->fileView()->downloadAvailable());
  EXPECT_EQ(row->fileView()->nameLabel()->text(), "report.txt");
  EXPECT_EQ(layoutProblems(), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/document-file-link.png"));

  ASSERT_TRUE(ZuUIDriver::tapText("report.txt"));
  ASSERT_TRUE(env_.runUntil([&] { return preview(*screen) != nullptr; }));
  // The demo file has version 3, so its copy is called "3__report.txt". The preview's name below
  // is "report", without the version prefix or the extension.
  const std::string copy =
      NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSDocumentDirectory) + "/3__report.txt";
  EXPECT_EQ(preview(*screen)->URL(), "file://" + copy);
  EXPECT_EQ(preview(*screen)->name(), "report");
  EXPECT_TRUE(screen->viewingDocument());
  // This is the row taken before the tap. The download callback reaches it through its weak
  // reference, which still works because the test holds the row.
  EXPECT_FALSE(row->fileView()->downloadAvailable()) << "the row shows the download done";
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/document-file-preview.png"));
  ASSERT_TRUE(ZuUIDriver::tapText("Done"));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_FALSE(screen->viewingDocument());
  EXPECT_EQ(demo_.receivedCount("Documents"), 1u);

  // The copy on the device is previewed without asking again.
  ASSERT_TRUE(ZuUIDriver::tapText("report.txt"));
  // Checked without running the loop: with the copy in place, the tap goes straight to the
  // preview. The count of "Documents" requests stays at 1 for the same reason.
  EXPECT_TRUE(preview(*screen)) << "at once";
  EXPECT_EQ(demo_.receivedCount("Documents"), 1u);
}

TEST_F(ZuDocumentScreenMediaTest, ARefusedDownloadKeepsNothingAndSaysSo) {
  auto screen = showWithRow({fileLink(kReport)});
  // Both refusals run on the same screen, so the second round also shows that the first left the
  // row ready to be tapped again.
  for (int status : {404, 500}) {
    SCOPED_TRACE(status);
    // Only the next request fails, and its reply carries a body, so a body saved despite the error
    // status would show up as a copy in the checks below.
    demo_.failNext("Documents", 1, ZuDevServer::Response::httpStatus(status, "a page that is not the file"));
    ASSERT_TRUE(ZuUIDriver::tapText("report.txt"));
    ASSERT_TRUE(env_.runUntil([] { return ZuUIDriver::presentedAlert() != nullptr; }));
    EXPECT_EQ(ZuUIDriver::presentedAlert()->message(), "DownloadingDocumentFailed");
    ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
    // Gives the alert time to leave the screen before the row is looked at and tapped again.
    env_.fastForwardBy(std::chrono::seconds(1));
    EXPECT_FALSE(preview(*screen));
    EXPECT_TRUE(rows(*screen).front()->fileView()->downloadAvailable()) << "still to download";
    // The row's mark and the file manager are checked separately, since the row could look right
    // while a copy of version 3 had been stored.
    EXPECT_TRUE(files_->hasDownloadAvailableForFileWithFileNameFileVersionNumber("report.txt", 3));
  }
}

TEST_F(ZuDocumentScreenMediaTest, AFileTheServerDoesNotHoldShowsNoRow) {
  auto screen = showForm(filesDocument({fileLink("{no such file}"), fileLink("")}));
  // The wait ends with the first request. The extra second of clock time then gives the answer the
  // chance to build a row, so the empty result isn't merely early.
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("ReadInfo") == 1; }));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_TRUE(rows(*screen).empty());
}

TEST_F(ZuDocumentScreenMediaTest, DataIsPreviewedFromOneCopyPerLengthAndName) {
  auto screen = showForm(filesDocument({}));
  // Three bytes, so the length 3 takes the version's place and the copy is "3__Plan.pdf". That is
  // the same path a real version 3 of the file would get, as the later path check relies on.
  const Bytes data{'a', 'b', 'c'};
  const std::string copy =
      NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSDocumentDirectory) + "/3__Plan.pdf";
  screen->media().previewFileWithFileDataFileName(data, "Plan.pdf");
  ASSERT_TRUE(preview(*screen));
  EXPECT_EQ(preview(*screen)->URL(), "file://" + copy);
  // An unchanged write time after the second preview shows that the existing copy was used.
  const auto written = std::filesystem::last_write_time(copy);
  preview(*screen)->dismissPreviewAnimated(false);
  screen->media().previewFileWithFileDataFileName(data, "Plan.pdf");
  EXPECT_EQ(std::filesystem::last_write_time(copy), written) << "not written again";
  // The preview has to be closed before the loop below, which takes any open preview as a sign
  // that a refused name was shown.
  preview(*screen)->dismissPreviewAnimated(false);
  EXPECT_EQ(screen->media().getFilePathForFileFileVersionNumber("Plan.pdf", 3), copy);
  // A path that leaves the folder, no name at all, and the parent folder itself. Prefixed with the
  // version they would read "3__../Plan.pdf", "3__" and "3__..", so the bare name has to be tested
  // too.
  for (const char* unsafe : {"../Plan.pdf", "", ".."}) {
    SCOPED_TRACE(unsafe);
    screen->media().previewFileWithFileDataFileName(data, unsafe);
    EXPECT_FALSE(preview(*screen));
    EXPECT_FALSE(screen->media().getFilePathForFileFileVersionNumber(unsafe, 3));
  }
}

}  // namespace
