/*
 * Drives the registration screen on a navigation and judges it by what its viewer shows and by
 * which operations the demo server received. Tests push a screen over a plain root screen with
 * open(), wait for the viewer when the answers must come from the server, and pop the screen where
 * leaving or a second visit matters. Library and document cache outlive a popped screen, so a
 * first visit can fill the cache that the second one is tested on.
 */
#include "app/signin/ZuRegisterDocumentViewController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "ui/ZuLoadingView.h"

namespace {

struct Home : UIViewController {};

class ZuRegisterDocumentViewControllerTest : public ZuSignInTest {
 protected:
  // The folder document id the demo server gives its registration document; shown() returns it
  // once the viewer holds that document.
  static constexpr const char* kRegister = "{00000000-0000-0000-0001-000000000005}";
  // The operations that find and load the document. As a set it only filters what was received;
  // the order is checked against a vector in the first test.
  const std::set<std::string> kFinding{"QueryFolders", "QueryDocuments", "LoadDocuments"};

  void SetUp() override {
    ZuSignInTest::SetUp();
    bundle_.setLocalizedString("RegisterSuccessNotification", "Thank you for registering.");
    navigation_ = show(std::make_shared<Home>());
  }

  std::shared_ptr<ZuRegisterDocumentViewController> open() {
    auto screen = std::make_shared<ZuRegisterDocumentViewController>();
    navigation_->pushViewControllerAnimated(screen, false);
    // With everything cached the viewer exists when this returns; otherwise the caller has to wait
    // for it.
    env_.runUntilIdle();
    return screen;
  }

  // What the screen shows, as "loading" or the folder document id on the viewer.
  static std::string shown(const ZuRegisterDocumentViewController& screen) {
    // The viewer is asked first, because the loading view alone cannot tell a shown document from
    // a screen that shows neither, which reads "nothing".
    if (!screen.documentViewer()) return screen.loadingView()->isHidden() ? "nothing" : "loading";
    const auto& ids = screen.documentViewer()->documents();
    return ids.empty() ? "empty viewer" : ids.front()->folderDocumentId();
  }

  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuRegisterDocumentViewControllerTest, LoggedOffItLogsOnFindsTheRootFolderAndShowsTheRegisterDocument) {
  ASSERT_EQ(library()->state(), MapLibraryManager::kLoggedOff);
  // Held, so that the screen is seen loading however fast the server answers.
  demo_.holdReplies();
  auto screen = open();
  EXPECT_EQ(shown(*screen), "loading");
  demo_.releaseReplies();
  ASSERT_TRUE(waitFor([&] { return screen->documentViewer() != nullptr; }));
  EXPECT_EQ(library()->state(), MapLibraryManager::kAnonymous);
  // One of each and in this order: a lookup sent twice would lengthen the list and fail here.
  EXPECT_EQ(received(kFinding), (std::vector<std::string>{"QueryFolders", "QueryDocuments", "LoadDocuments"}));
  EXPECT_EQ(shown(*screen), kRegister);
  EXPECT_TRUE(screen->loadingView()->isHidden());
  EXPECT_EQ(screen->documentViewer()->superview(), screen->view());
  EXPECT_EQ(screen->documentViewer()->height(), screen->view()->height());
  const auto& style = screen->documentViewer()->documentViewerStyle();
  EXPECT_FALSE(style->archivingEnabled());
  EXPECT_EQ(style->postDocumentSuccessDescription(), "Thank you for registering.");

  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_FALSE(screen->documentViewer()->activeView()) << "reset when it left";
}

TEST_F(ZuRegisterDocumentViewControllerTest, OverTheLoginItShowsTheBarWithItsBackButtonAndHidesItAgainWhenItLeaves) {
  navigation_->setNavigationBarHidden(true);  // as the login screen has it
  auto screen = open();
  navigation_->view()->layoutIfNeeded();  // as the screen is drawn
  EXPECT_FALSE(navigation_->isNavigationBarHidden());
  EXPECT_TRUE(navigation_->navigationBar()->backItem()) << "a way back to the login";
  EXPECT_GE(screen->view()->frame().minY(), UINavigationController::kStatusBarHeight + UINavigationBar::kHeight)
      << "content below the bar, not under the status bar";

  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_TRUE(navigation_->isNavigationBarHidden());
}

TEST_F(ZuRegisterDocumentViewControllerTest, AViewerMadeBeforeTheBarShowedEndsAtTheBottomOfTheScreen) {
  auto first = open();
  ASSERT_TRUE(waitFor([&] { return first->documentViewer() != nullptr; }));
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  // Hidden only after the first screen has left, since leaving puts the bar back to the state that
  // screen found it in.
  navigation_->setNavigationBarHidden(true);  // as the login screen has it

  auto screen = open();  // cached: the viewer is made as the view loads
  ASSERT_TRUE(screen->documentViewer());
  navigation_->view()->layoutIfNeeded();
  EXPECT_EQ(screen->documentViewer()->height(), screen->view()->height());
  EXPECT_EQ(screen->loadingView()->height(), screen->view()->height());
}

TEST_F(ZuRegisterDocumentViewControllerTest, ACachedDocumentShowsWithoutRequestsAndWithoutASecondLogon) {
  auto first = open();
  ASSERT_TRUE(waitFor([&] { return first->documentViewer() != nullptr; }));
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  // The number of operations so far, which serves below as the index of the first one the second
  // visit could have sent.
  const auto before = received().size();

  auto second = open();  // logged on anonymously, root folder and document cached
  EXPECT_EQ(shown(*second), kRegister);
  // Gives a late request a second to arrive before the list is read; otherwise one sent after
  // open() returned could go unseen.
  env_.fastForwardBy(ZuClock::seconds(1));
  const auto all = received();
  for (auto operation = all.begin() + static_cast<std::ptrdiff_t>(before); operation != all.end(); ++operation) {
    EXPECT_FALSE(kFinding.count(*operation) || *operation == "RegisterAnonymousUser") << *operation;
  }
}

TEST_F(ZuRegisterDocumentViewControllerTest, ARootFolderOrDocumentTheServerDoesNotGiveKeepsTheLoadingView) {
  for (const char* failing : {"QueryFolders", "QueryDocuments"}) {
    SCOPED_TRACE(failing);
    // Just one request is set to fail, so a screen that asked again within the five seconds below
    // would get its answer and no longer be loading.
    demo_.failNext(failing, 1, ZuDevServer::Response::fault("ServerBusy", "Demo", "Try later"));
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return receivedOperation(failing); }));
    env_.fastForwardBy(ZuClock::seconds(5));
    EXPECT_EQ(shown(*screen), "loading");
    EXPECT_FALSE(receivedOperation("LoadDocuments"));
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

}  // namespace
