/*
 * Shows the profile screen against the demo server and checks which view ends up on it and how
 * often the record was read. Each test starts logged on with the folders known but no profile
 * document; tests that need one call cacheProfileDocument() before making the screen, because the
 * screen looks for it only while loading. The count of reads shows whether the screen reloaded,
 * and the identity of the viewer shows whether it was replaced.
 */
#include "app/onboarding/ZuUserPropertySheetViewController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuUIDriver.h"
#include "ui/ZuLoadingView.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// Must be the id of the folder the screen finds by type code "Root". A document cached under
// another id would not be found.
const char* const kRootFolderId = "{00000000-0000-0000-0000-000000000001}";

class ZuUserPropertySheetViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // The logon comes first, since the stores used below are reached through ZuStatic::lokari(). A
    // failed ASSERT in SetUp keeps the test body from running.
    ASSERT_TRUE(logOnAnonymously());
    // The folder store knows the root folder, as after the organisation's first load.
    bool listed = false;
    ZuStatic::lokari()
        ->getFolderDocumentManager()
        ->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
            2, {}, {}, [&](const auto&, const auto&, const auto&) { listed = true; });
    // The callback writes to a local by reference, so SetUp has to wait for it before returning.
    ASSERT_TRUE(waitFor([&] { return listed; }));
  }

  // The profile document of the root folder, as the document store keeps it.
  void cacheProfileDocument() {
    auto profile = std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000c1}", "UserPropertySheet",
                                                kRootFolderId, "", "My profile", "UserPropertySheet", 1,
                                                std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 2);
    ZuStatic::lokari()->getDocumentManager()->setDocumentFolderId(profile, kRootFolderId);
  }

  // Shows the screen and waits for the property sheet's answer.
  std::shared_ptr<UINavigationController> showProfile(
      const std::shared_ptr<ZuUserPropertySheetViewController>& screen) {
    auto navigation = show(screen);
    waitFor([&] { return screen->loadingView()->isHidden(); });
    return navigation;
  }

  // Counts requests that reached the server, so a read answered with a fault counts too.
  int sheetReads() const { return static_cast<int>(received({"GetUserPropertySheet"}).size()); }
};

TEST_F(ZuUserPropertySheetViewControllerTest, TheProfileShowsTheUsersSheetInAViewerMadeForIt) {
  // The user has a sheet with one value.
  bool set = false;
  // Stored before the screen opens, so the first read already returns the value.
  ZuStatic::lokari()
      ->getFolderDocumentObjectManager()
      ->setUserPropertySheetWithFolderDocumentObjectPropertyValuesOnSetFolderDocumentObjectPropertyValues(
          {std::make_shared<ZuFolderDocumentObjectPropertyValue>("Nickname", "Sam")},
          [&](const auto&, const auto&) { set = true; });
  ASSERT_TRUE(waitFor([&] { return set; }));
  cacheProfileDocument();

  auto screen = std::make_shared<ZuUserPropertySheetViewController>();
  screen->setSaveObjectOnClose(true);
  showProfile(screen);
  EXPECT_EQ(screen->title(), "My profile");
  auto viewer = screen->documentViewer();
  ASSERT_TRUE(viewer);
  // The viewer sits directly in the screen's view and is placed by constraints, hence no
  // translated autoresizing mask.
  EXPECT_EQ(viewer->superview(), screen->view());
  EXPECT_FALSE(viewer->translatesAutoresizingMaskIntoConstraints());
  auto style = viewer->documentViewerStyle();
  EXPECT_TRUE(style->isUserPropertySheet());
  EXPECT_TRUE(style->disallowFolderDocumentObjectGet());
  EXPECT_TRUE(style->saveObjectOnClose());
  // The id shows that the stored record reached the style. Only its beginning is compared, as the
  // rest is not fixed by this test.
  EXPECT_EQ(style->folderDocumentObjectId().rfind("{00000000-0000-0000-0007-", 0), 0u);
  ASSERT_TRUE(style->folderDocumentObjectPropertyValues());
  ASSERT_EQ(style->folderDocumentObjectPropertyValues()->size(), 1u);
  EXPECT_EQ(style->folderDocumentObjectPropertyValues()->front()->documentPropertyValue(), "Sam");
  EXPECT_FALSE(screen->noItemsView());
  EXPECT_EQ(screen->view()->backgroundColor(), style->backgroundColor());
  // Below the bar, the viewer ends at the bottom of the screen.
  screen->view()->window()->layoutIfNeeded();
  EXPECT_EQ(viewer->frame(), screen->view()->bounds());
}

TEST_F(ZuUserPropertySheetViewControllerTest, ComingBackReadsTheSheetAgainAndAFailedReadShowsThePlaceholder) {
  cacheProfileDocument();
  auto screen = std::make_shared<ZuUserPropertySheetViewController>();
  auto navigation = showProfile(screen);
  auto first = screen->documentViewer();
  ASSERT_TRUE(first);
  EXPECT_EQ(sheetReads(), 1);

  // A screen pushed over the profile, then back: a new viewer.
  navigation->pushViewControllerAnimated(std::make_shared<Scene>(), false);
  env_.runUntilIdle();
  navigation->popViewControllerAnimated(false);
  // Both conditions are needed: the loading view is still hidden from the first read until the
  // second starts, and the server has the request before the screen has its answer.
  waitFor([&] { return sheetReads() == 2 && screen->loadingView()->isHidden(); });
  ASSERT_TRUE(screen->documentViewer());
  // The test still holds the first viewer, so a new one can't have been given the same address and
  // the comparison is sound.
  EXPECT_NE(screen->documentViewer(), first);
  EXPECT_FALSE(first->superview());

  // Back again while the server fails: the placeholder replaces the viewer.
  demo_.failNext("GetUserPropertySheet", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "down"));
  navigation->pushViewControllerAnimated(std::make_shared<Scene>(), false);
  env_.runUntilIdle();
  navigation->popViewControllerAnimated(false);
  // Waits for the placeholder itself, which appears only in the failure branch.
  waitFor([&] { return sheetReads() == 3 && screen->noItemsView() != nullptr; });
  ASSERT_TRUE(screen->noItemsView());
  EXPECT_EQ(screen->noItemsView()->superview(), screen->view());
  bool saysIt = false;
  for (const auto& subview : screen->noItemsView()->subviews()) {
    auto label = std::dynamic_pointer_cast<UILabel>(subview);
    if (label && label->text() == "Failed to load your profile.") saysIt = true;
  }
  EXPECT_TRUE(saysIt);
  EXPECT_FALSE(screen->documentViewer());
  EXPECT_EQ(screen->view()->backgroundColor(), screen->noItemsView()->backgroundColor());
  // The failed read dropped the viewer, so there is nothing left to ask and the answer is true.
  EXPECT_TRUE(screen->navigationShouldPopOnBackButton()) << "no viewer: the screen may go";
}

TEST_F(ZuUserPropertySheetViewControllerTest, AnAlertOverTheProfileKeepsItsViewerAndTheAnswersTyped) {
  cacheProfileDocument();
  auto screen = std::make_shared<ZuUserPropertySheetViewController>();
  showProfile(screen);
  auto viewer = screen->documentViewer();
  ASSERT_TRUE(viewer);
  ASSERT_EQ(sheetReads(), 1);

  // As the viewer asks on leaving a changed sheet: each answer, then the
  // alert gone.
  for (const char* answer : {"Cancel", "OK"}) {
    // Two passes over the same screen, so the viewer has to survive both alerts, whichever button
    // closes them.
    SCOPED_TRACE(answer);
    auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle("", "Keep your changes?",
                                                                                 UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler(answer, UIAlertActionStyle::Default, nullptr));
    ZuSupportFunctions::presentAlert(alert);
    env_.runUntilIdle();
    ASSERT_TRUE(ZuUIDriver::tapAlertButton(answer));
    env_.runUntilIdle();
    EXPECT_EQ(screen->documentViewer(), viewer);
    EXPECT_EQ(viewer->superview(), screen->view());
    // Had the alert made the screen reappear, viewWillAppear() would have read again and the count
    // would be 2.
    EXPECT_EQ(sheetReads(), 1) << "the sheet is not read again under the person's answers";
  }
}

TEST_F(ZuUserPropertySheetViewControllerTest, WithoutAProfileDocumentTheScreenSaysSoAndAsksNothing) {
  // The root folder is known from SetUp but the profile document was never cached, so the search
  // runs and finds nothing.
  auto screen = std::make_shared<ZuUserPropertySheetViewController>();
  show(screen);
  env_.runUntilIdle();
  EXPECT_TRUE(screen->loadingView()->isHidden()) << "the spinner stops";
  ASSERT_TRUE(screen->noItemsView());
  bool saysIt = false;
  for (const auto& subview : screen->noItemsView()->subviews()) {
    auto label = std::dynamic_pointer_cast<UILabel>(subview);
    if (label && label->text() == ZuUserPropertySheetViewController::kNoDocumentText) saysIt = true;
  }
  EXPECT_TRUE(saysIt);
  EXPECT_FALSE(screen->documentViewer());
  // viewDidLoad() returns before its call to loadUserPropertySheet(), so no request goes out.
  EXPECT_EQ(sheetReads(), 0);
  // Made before the bar showed, both follow the view it shortened.
  screen->view()->window()->layoutIfNeeded();
  // The loading view is resized even while hidden, by its autoresizing mask.
  EXPECT_EQ(screen->loadingView()->frame(), screen->view()->bounds());
}

}  // namespace
