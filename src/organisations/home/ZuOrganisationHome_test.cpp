/*
 * Tests the home page against a demo organisation with an anonymous log-on. The page looks for its
 * document only while loading, so each case first puts the cache and the build flags in place and
 * then shows a fresh page. The menu double counts openings, which tells a handover from a page
 * that is merely blank.
 */
#include "organisations/home/ZuOrganisationHome.h"

#include "app/ZuUnifiedFolderOpener.h"
#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuDocumentViewer.h"

namespace {

// A side menu that records its unified folder's openings.
struct ZuUnifiedHomeMenu : UIViewController, ZuUnifiedFolderOpener {
  void openUnifiedViewController() override { ++openings; }
  int openings = 0;
};

class ZuOrganisationHomeTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
    ZuStatic::lokari()->getDocumentManager()->setOrganisationCode("DEMO");
  }

  // Stores the folder documents of the demo's "About us" folder, as loading
  // the organisation does.
  void storeOrganisationFolderDocuments() {
    // The query answers through a callback, so the helper waits for it; a page shown earlier could
    // miss the documents.
    bool answered = false;
    ZuStatic::lokari()->getFolderDocumentManager()->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(
        {"{00000000-0000-0000-0022-000000000001}"}, {},
        [&answered](const auto&, const auto&, const auto&) { answered = true; });
    ASSERT_TRUE(waitFor([&answered] { return answered; }));
  }

  std::shared_ptr<ZuOrganisationHome> showHome(bool keepOpen = false) {
    auto home = std::make_shared<ZuOrganisationHome>();
    // The flag goes in before show(), because viewDidLoad decides on the handover.
    home->setShouldKeepOpen(keepOpen);
    show(home);
    return home;
  }
};

TEST_F(ZuOrganisationHomeTest, ShowsTheOrganisationsDocumentOnceKnownElseStaysBlank) {
  EXPECT_FALSE(showHome()->documentViewer()) << "no document of type Organisation is cached yet";
  storeOrganisationFolderDocuments();
  auto home = showHome();
  ASSERT_TRUE(home->documentViewer());
  EXPECT_EQ(home->documentViewer()->frame(), home->view()->bounds());
  // The renderer appears some time after the viewer, hence the wait before its document is read.
  ASSERT_TRUE(waitFor([&] { return home->documentViewer()->activeRenderer() != nullptr; }));
  EXPECT_EQ(home->documentViewer()->activeRenderer()->document()->documentCode(), "AboutUs");
}

TEST_F(ZuOrganisationHomeTest, AUnifiedBuildHandsOverToTheSideMenusUnifiedFolderUnlessKeptOpen) {
  storeOrganisationFolderDocuments();
  auto menu = std::make_shared<ZuUnifiedHomeMenu>();
  ZuStatic::setSideMenu(menu);
  for (const char* flag : {"HasUnifiedFolder", "Tellaro"}) {
    SCOPED_TRACE(flag);
    bundle_.setObjectForInfoDictionaryKey(flag, true);
    // One menu serves both rounds, so its count starts again at 0 for each flag.
    menu->openings = 0;
    EXPECT_FALSE(showHome()->documentViewer());
    EXPECT_EQ(menu->openings, 1);
    EXPECT_TRUE(showHome(true)->documentViewer()) << "the side menu's own home page stays";
    // Still 1: the page that was kept open did not call the opener a second time.
    EXPECT_EQ(menu->openings, 1);
    // The flag is emptied so that the second round tests "Tellaro" alone.
    bundle_.setObjectForInfoDictionaryKey(flag, ZuValue());
  }
}

}  // namespace
