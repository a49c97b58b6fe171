// A document that owns a share, inside the assembled app against the demo
// organisation: the container counts the share's root before it shows the
// document, and each page ends with the card that opens the shared files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/root/testing/ZuSignInTest.h"
#include "documents/screen/ZuDocumentFileSharingView.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "files/screens/ZuSharingView.h"
#include "files/screens/ZuSharingViewController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

const char* const kTeamOuting = "{00000000-0000-0000-0001-000000000104}";
const char* const kWelcome = "{00000000-0000-0000-0001-000000000001}";
const char* const kTeamOutingShare = "{00000000-0000-0000-0012-000000000001}";

// Each test starts logged on anonymously, with an empty screen at the bottom of the navigation
// stack. Documents are pushed on top of it, so the top controller shows where a tap has led.
class ZuDocumentViewerSharingTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
    navigation_ = show(std::make_shared<UIViewController>());
    navigation_->navigationBar()->setTranslucent(false);
  }

  // The document's screen, with the record id of its share as a record's
  // row gives it.
  std::shared_ptr<ZuOrganisationDocument> open(const std::string& folderDocumentId,
                                               const std::optional<std::string>& shareId = std::nullopt) {
    auto screen = std::make_shared<ZuOrganisationDocument>(folderDocumentId);
    // Set before the push, so that the screen has the id by the time it loads. Without an id there
    // is no share to count.
    screen->fileSharingObjectId = shareId;
    navigation_->pushViewControllerAnimated(screen, false);
    EXPECT_TRUE(waitFor([&] { return screen->documentLoaded(); }));
    // Forces the pending layout now, so that a test can search the views without waiting for the
    // next pass.
    navigation_->view()->window()->layoutIfNeeded();
    return screen;
  }

  // Finds the first view of the card's type below the root and gives null when there is none.
  // Tests use that null both to wait for the card and to prove its absence.
  static std::shared_ptr<ZuDocumentFileSharingView> card(const std::shared_ptr<UIView>& root) {
    return std::dynamic_pointer_cast<ZuDocumentFileSharingView>(
        ZuUIDriver::findView([](const UIView& view) { return dynamic_cast<const ZuDocumentFileSharingView*>(&view); },
                             root));
  }

  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuDocumentViewerSharingTest, ADocumentsShareShowsItsCardWhichOpensTheSharedFiles) {
  auto screen = open(kTeamOuting, kTeamOutingShare);
  // The card's text needs the counts of the share's root, so the test waits for the card itself
  // and not just for the loaded document.
  ASSERT_TRUE(waitFor([&] { return card(screen->view()) != nullptr; }));
  auto shown = card(screen->view());
  EXPECT_EQ(shown->fileSharingDescriptionLabel()->text(), "1 folder and 1 file");
  // The list picture lands after the first layout and rebuilds the document.
  ASSERT_TRUE(waitForEveryAnswer());
  // The rebuild has to use the counts it already has: a second request would show up here.
  EXPECT_EQ(received({"QueryItems"}).size(), 1u);
  // Looked up again because the rebuild may have replaced the view found earlier; a tap on the old
  // one would prove nothing.
  shown = card(screen->view());
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->fileSharingDescriptionLabel()->text(), "1 folder and 1 file");
  ASSERT_TRUE(ZuUIDriver::tap(shown->selectButton()));
  env_.runUntilIdle();
  auto shared = std::dynamic_pointer_cast<ZuSharingViewController>(navigation_->topViewController());
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->folderDocumentObjectId(), kTeamOutingShare);
  // The opened screen fetches its own list, so its files arrive only after the push.
  ASSERT_TRUE(waitFor([&] { return !shared->sharingView()->files().empty(); }));
  EXPECT_EQ(shared->navigationItem()->title(), "SideMenuRowFiles");
}

TEST_F(ZuDocumentViewerSharingTest, ADocumentWithoutAShareAsksNothingAndShowsNoCard) {
  auto screen = open(kWelcome);
  EXPECT_FALSE(card(screen->view()));
  // Checked after the document has loaded, so a request made on the way there would have been
  // recorded.
  EXPECT_TRUE(received({"QueryItems"}).empty());
}

TEST(ZuDocumentFileSharingViewTest, TheCountsReadAsFoldersAndFiles) {
  // A count of zero is left out together with the "and", and a count of one takes the singular.
  // Two zeros give an empty text, not "0 files".
  struct Case {
    std::int64_t folders;
    std::int64_t files;
    const char* text;
  } cases[] = {{1, 0, "1 folder"}, {2, 3, "2 folders and 3 files"}, {0, 1, "1 file"}, {0, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ZuDocumentFileSharingView::descriptionOfFolderCountFileCount(c.folders, c.files), c.text);
  }
}

}  // namespace
