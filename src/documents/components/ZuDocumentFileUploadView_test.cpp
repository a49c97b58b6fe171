/*
 * Drives the file input row as a user would, by tapping its texts and buttons in a window, and
 * checks that taps only report while the owner's calls change what is shown. The fixture's row
 * helper makes the view, puts it in the window and wires three callbacks that add a word to
 * actions_. That list then tells which callbacks ran and in what order.
 */
#include "documents/components/ZuDocumentFileUploadView.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuScreenRenderer.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentFileUploadViewTest : public ::testing::Test {
 protected:
  // Registers the images the view looks up by name, each 4 by 4 pixels with four bytes per pixel.
  // "pdf" is the only file type among them, so another extension has to fall back to "_blank".
  ZuDocumentFileUploadViewTest() {
    for (const char* name : {"pdf", "_blank", "IconDeleteGray", "IconPaperclip"}) {
      catalog_->setImageNamed(name, UIImage(4, 4, Bytes(4 * 4 * 4, 0x80)));
    }
    UIAssetCatalog::setMainCatalog(catalog_);
    window_->makeKeyAndVisible();
  }
  // Placed at y 20 with no height, as the view sets its own. The callbacks capture the fixture, so
  // the view must not be tapped after the test.
  std::shared_ptr<ZuDocumentFileUploadView> row(std::optional<Bytes> data, std::optional<std::string> name,
                                                bool viewMode = false) {
    auto view = ZuDocumentFileUploadView::initWithFrameFileDataFileNameViewModeOnOpenOnModifyOnDelete(
        {0, 20, 320, 0}, std::move(data), std::move(name), viewMode, [this] { actions_.push_back("open"); },
        [this] { actions_.push_back("modify"); }, [this] { actions_.push_back("delete"); });
    window_->addSubview(view);
    return view;
  }

  ZuTaskEnvironment env_;
  std::shared_ptr<UIAssetCatalog> catalog_ = std::make_shared<UIAssetCatalog>();
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::vector<std::string> actions_;
};

TEST_F(ZuDocumentFileUploadViewTest, WithoutAFileTheBoxAsksForOneAndWithOneTheRowOpensOrDeletesIt) {
  auto empty = row(std::nullopt, std::nullopt);
  EXPECT_EQ(empty->frame().height(), 100);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("DVEmptyFile", empty));
  ASSERT_TRUE(ZuUIDriver::tapText("DVEmptyFile"));
  // The tap only asked for a file; until the owner answers, the box keeps its height.
  EXPECT_EQ(empty->frame().height(), ZuDocumentFileUploadView::kHeightWithoutFile);

  empty->updateFileWithFileNameFileData("report.pdf", Bytes(3, 1));
  EXPECT_EQ(empty->frame().height(), 62);
  EXPECT_EQ(empty->labelFileName()->text(), "report");
  EXPECT_EQ(empty->imageViewFileTypeIcon()->image()->name(), "pdf");
  EXPECT_EQ(ZuLayoutCheck::problems(*window_), "");
  // ZU_PICTURES_DIR has to be a string literal, as it is joined with the file name at compile
  // time.
  EXPECT_TRUE(ZuScreenRenderer().writePNGOfViewToFile(*window_, ZU_PICTURES_DIR "/file-upload-row.png"));
  ASSERT_TRUE(ZuUIDriver::tapText("report"));
  ASSERT_TRUE(ZuUIDriver::tap(empty->deleteButton()));
  // Three taps gave three words in order; the update in between added none.
  EXPECT_EQ(actions_, (std::vector<std::string>{"modify", "open", "delete"}));

  empty->fileDeleted();
  EXPECT_FALSE(empty->fileData());
  EXPECT_FALSE(empty->fileName());
  EXPECT_EQ(empty->frame().height(), 100);
}

TEST_F(ZuDocumentFileUploadViewTest, AnUnknownTypeGetsTheBlankIconAndDisplayOnlyHasNoDelete) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // The two names reach the blank icon by different paths: "notes" has no extension to look up,
  // while "xyz" is looked up and not found.
  for (const Case& c : {Case{"notes", "notes"}, Case{"data.xyz", "data"}}) {
    SCOPED_TRACE(c.name);
    auto shown = row(Bytes(1, 0), c.name, true);
    EXPECT_EQ(shown->frame().height(), 62);
    EXPECT_EQ(shown->labelFileName()->text(), c.shown);
    EXPECT_EQ(shown->imageViewFileTypeIcon()->image()->name(), "_blank");
    EXPECT_FALSE(shown->deleteButton());
    // Taken out so that the next row, at the same place, does not lie over this one.
    shown->removeFromSuperview();
  }
}

}  // namespace
