/*
 * Checks the texts a file row derives from a name and a size, and then the mark through a failed
 * and a successful download. The fixture registers a small set of images, so a test knows which
 * file types have an icon, and its row helper builds rows that differ only in name and in the two
 * flags.
 */
#include "documents/components/ZuDocumentListFileView.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuScreenRenderer.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentListFileViewTest : public ::testing::Test {
 protected:
  ZuDocumentListFileViewTest() {
    // With "pdf" as the only file type here, "plan.xyz" has to end up with "_blank".
    for (const char* name : {"pdf", "_blank", "IconFilesUpdateFile", "IconFilesDownloadFile"}) {
      catalog_->setImageNamed(name, UIImage(4, 4, Bytes(4 * 4 * 4, 0x80)));
    }
    UIAssetCatalog::setMainCatalog(catalog_);
  }
  std::shared_ptr<ZuDocumentListFileView> row(const std::string& name, bool download, bool update) {
    // The size of 2048 bytes and the clock's epoch as date are fixed, since the tests that use
    // this helper do not check those texts.
    return std::make_shared<ZuDocumentListFileView>(CGRect{0, 0, 320, 65}, "{F1}", name, 2048,
                                                    std::chrono::system_clock::time_point{}, download, update);
  }

  ZuTaskEnvironment env_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
};

TEST_F(ZuDocumentListFileViewTest, SizesAndTypes) {
  struct Case {
    double size;
    const char* text;
  };
  // A file under a kilobyte reads in bytes, never as "0 KB".
  for (const Case& c : {Case{1048576, "FileSize: 1.00 MB"}, Case{1048575, "FileSize: 1024 KB"},
                        Case{1536, "FileSize: 2 KB"}, Case{500, "FileSize: 500 bytes"}, Case{43, "FileSize: 43 bytes"}}) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(ZuDocumentListFileView::sizeTextOfFileSize(c.size), c.text);
  }
  // Only the part after the last dot counts, so "tar" is ignored.
  EXPECT_EQ(ZuDocumentListFileView::fileTypeOfFileName("archive.tar.gz"), "gz");
  EXPECT_EQ(ZuDocumentListFileView::fileTypeOfFileName("Report.PDF"), "pdf");
  EXPECT_EQ(ZuDocumentListFileView::fileTypeOfFileName("README"), "readme");
  EXPECT_EQ(row("Report.PDF", false, false)->nameLabel()->text(), "Report.PDF") << "only .pdf is taken off";
  EXPECT_EQ(row("plan.pdf", false, false)->nameLabel()->text(), "plan");
  EXPECT_EQ(row("plan.xyz", false, false)->icon()->image()->name(), "_blank");
}

TEST_F(ZuDocumentListFileViewTest, TheMarkFollowsTheDownload) {
  // Both flags are set here, and the update mark is the one shown.
  EXPECT_EQ(row("a.pdf", true, true)->iconDownloadUpdate()->imageName(), "IconFilesUpdateFile");
  auto plain = row("a.pdf", false, false);
  EXPECT_FALSE(plain->iconDownloadUpdate());
  // A row without mark, spinner or loading text must still take the progress calls; only its icon
  // and date are hidden and shown again.
  plain->showDownloadProgressDownloadSuccessful(true, false);
  EXPECT_TRUE(plain->icon()->isHidden());
  plain->showDownloadProgressDownloadSuccessful(false, false);
  EXPECT_FALSE(plain->icon()->isHidden());

  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto waiting = row("a.pdf", true, false);
  waiting->setOriginY(20);  // below the status bar
  window->addSubview(waiting);
  EXPECT_EQ(waiting->iconDownloadUpdate()->imageName(), "IconFilesDownloadFile");
  EXPECT_TRUE(ZuScreenRenderer().writePNGOfViewToFile(*window, ZU_PICTURES_DIR "/file-list-row.png"));
  // The first attempt fails: the mark goes away while loading and returns afterwards, and the
  // download stays available.
  waiting->showDownloadProgressDownloadSuccessful(true, false);
  EXPECT_TRUE(waiting->iconDownloadUpdate()->isHidden());
  EXPECT_TRUE(waiting->fileCreateTimeLabel()->isHidden());
  waiting->showDownloadProgressDownloadSuccessful(false, false);
  EXPECT_FALSE(waiting->iconDownloadUpdate()->isHidden()) << "failed: marked again";
  EXPECT_TRUE(waiting->downloadAvailable());
  // The second attempt succeeds: the mark hidden at the start stays hidden, and both flags are
  // cleared, so the row no longer counts as waiting.
  waiting->showDownloadProgressDownloadSuccessful(true, false);
  waiting->showDownloadProgressDownloadSuccessful(false, true);
  EXPECT_TRUE(waiting->iconDownloadUpdate()->isHidden());
  EXPECT_FALSE(waiting->downloadAvailable());
  EXPECT_FALSE(waiting->updateAvailable());
}

}  // namespace
