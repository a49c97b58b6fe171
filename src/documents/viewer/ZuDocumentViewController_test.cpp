/*
 * Drives the document screen in a navigation controller over a plain root screen, with a store
 * whose answers come from a demo server. Each test pushes a screen, runs the environment until
 * idle and waits for a condition, then checks the title, spinner, viewer or navigation stack.
 * Replies can be held so that the loading state stays visible, and the store's cached copy is
 * removed or put in place to choose the path taken. Tests that pop a screen first let the
 * transfers run out, so that no late answer reaches a screen that has gone.
 */
#include "documents/viewer/ZuDocumentViewController.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/ZuDocumentMusicViewer.h"
#include "documents/media/ZuDocumentVideoViewer.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/testing/ZuViewerTest.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuHttpClient.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISegmentedControl.h"

namespace {

// The root under each pushed screen, so that a pop has somewhere to go and a stack of size 1 means
// the document screen left.
struct Home : UIViewController {};

class ZuDocumentViewControllerTest : public ZuViewerTest {
 protected:
  // The base comes first, as it sets up what the rest uses. The texts are Dutch, so a screen that
  // showed the bare key "Loading" would fail the title check.
  void SetUp() override {
    ZuViewerTest::SetUp();
    bundle_.setLocalizedString("Loading", "Laden");
    bundle_.setLocalizedString("ErrorDescriptionDocumentDoesNotExist", "Dit document bestaat niet.");
    navigation_ = show(std::make_shared<Home>());
  }

  // Pushes without animation and runs until idle, so the caller gets a screen that has loaded its
  // view. With a cached copy the document is already there; otherwise the spinner is, unless the
  // server has answered.
  std::shared_ptr<ZuDocumentViewController> open(const std::string& id, const std::string& linkName) {
    auto screen = std::make_shared<ZuDocumentViewController>(id, linkName, true, true,
                                                             ZuDocumentViewerStyle::defaultStyle(), store_);
    navigation_->pushViewControllerAnimated(screen, false);
    env_.runUntilIdle();
    return screen;
  }

  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuDocumentViewControllerTest, TheTitleIsTheLinkNameOrLoadingUntilTheDocumentIsThere) {
  // A null whileLoading marks a case that never loads: the cached copy is shown at once and the
  // checks of the spinner are skipped.
  struct Case {
    const char* linkName;
    bool cached;
    const char* whileLoading;
    const char* shown;
  };
  const Case cases[] = {
      {"", false, "Laden", "Opening hours"},
      {"Our hours", false, "Our hours", "Our hours"},
      {"", true, nullptr, "Cached hours"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.linkName) + (c.cached ? " cached" : ""));
    // The store outlives each pass, so the copy the first case loaded would otherwise make the
    // second start with the document there.
    store_->removeDocumentWithFolderDocumentId(kOpeningHours);
    if (c.cached) cache(kOpeningHours, "OPENING-HOURS", 1, "Cached hours");
    // Held, so that the screen is seen loading however fast the server answers.
    if (c.whileLoading) demo_.holdReplies();
    auto screen = open(kOpeningHours, c.linkName);
    if (c.whileLoading) {
      EXPECT_EQ(screen->title().value_or(""), c.whileLoading);
      ASSERT_TRUE(screen->loadingView());
      EXPECT_FALSE(screen->loadingView()->isHidden());
      EXPECT_FALSE(screen->documentViewer());
      // Only now can the load end. The wait below is for the viewer, which the screen does not
      // have while it loads.
      demo_.releaseReplies();
      ASSERT_TRUE(waitFor([&] { return screen->documentViewer() != nullptr; }));
      EXPECT_TRUE(screen->loadingView()->isHidden());
    }
    // In the third case this is the cached name, although the server knows the document as
    // "Opening hours".
    EXPECT_EQ(screen->title().value_or(""), c.shown);
    ASSERT_TRUE(screen->documentViewer());
    ASSERT_TRUE(screen->documentViewer()->activeRenderer());
    EXPECT_EQ(screen->documentViewer()->superview(), screen->view());
    EXPECT_EQ(screen->documentViewer()->width(), screen->view()->width());
    EXPECT_TRUE(screen->navigationShouldPopOnBackButton());

    // Every answer in, so that none comes after the screen left.
    ASSERT_TRUE(waitFor([] { return ZuEnvironment::current()->httpClient.get()->transferCount() == 0; }));
    env_.runUntilIdle();
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
    // The viewer writes an empty id when its screen disappears, so nothing counts as opened after
    // the pop.
    EXPECT_EQ(ZuDocumentViewer::getOpenedFolderDocumentId(), "");
    EXPECT_FALSE(screen->documentViewer()->activeView());  // reset when it left
    if (screen->loadingView()) {
      EXPECT_FALSE(screen->loadingView()->superview()) << "it leaves with the screen";
    }
  }
}

// Below an opaque bar the screen's view starts under it: the page fills the
// rest of the screen whether the document was built then or before.
TEST_F(ZuDocumentViewControllerTest, ThePageReachesTheScreensFootWhetherTheDocumentCameLaterOrWasThere) {
  navigation_->navigationBar()->setTranslucent(false);
  // Removed once, before the loop: the first pass has to load the document, and the copy it leaves
  // in the store is what the second pass finds.
  store_->removeDocumentWithFolderDocumentId(kOpeningHours);
  for (const char* when : {"came later", "was there"}) {
    SCOPED_TRACE(when);
    auto screen = open(kOpeningHours, "");
    ASSERT_TRUE(waitFor([&] { return screen->documentViewer() && screen->documentViewer()->activeRenderer(); }));
    auto window = delegate_->window_;
    // Settles the frames below the opaque bar first; the position is measured only after that.
    window->layoutIfNeeded();
    auto page = screen->documentViewer()->activeRenderer()->pageViewAt(0);
    ASSERT_TRUE(page);
    // A null view converts to window coordinates, so the page's lower edge can be compared with
    // the window's height although the screen's view starts lower down.
    EXPECT_EQ(page->convertRectToView(page->bounds(), nullptr).maxY(), window->height());
    ASSERT_TRUE(waitFor([] { return ZuEnvironment::current()->httpClient.get()->transferCount() == 0; }));
    env_.runUntilIdle();
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

TEST_F(ZuDocumentViewControllerTest, TheSpinnerOverAScreenStillLoadingGivesWayToTheScreenPushedOverIt) {
  // Replies stay held through both the push and the pop, so the screen is still loading when it
  // comes back and has to show its spinner again.
  demo_.holdReplies();
  auto screen = open(kOpeningHours, "");
  ASSERT_TRUE(screen->loadingView());
  navigation_->pushViewControllerAnimated(std::make_shared<Home>(), false);
  env_.runUntilIdle();
  EXPECT_TRUE(screen->loadingView()->isHidden());
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();
  EXPECT_FALSE(screen->loadingView()->isHidden()) << "still loading";
  demo_.releaseReplies();
  ASSERT_TRUE(waitFor([&] { return screen->documentViewer() != nullptr; }));
}

TEST_F(ZuDocumentViewControllerTest, ADocumentTheServerDoesNotKnowEndsInTheAlertAndTheScreenGoesBack) {
  auto screen = open(kUnknown, "");
  ASSERT_TRUE(waitFor([] { return ZuUIDriver::presentedAlert() != nullptr; }));
  auto alert = ZuUIDriver::presentedAlert();
  EXPECT_EQ(alert->title().value_or(""), "");
  EXPECT_EQ(alert->message().value_or(""), "Dit document bestaat niet.");
  EXPECT_TRUE(screen->loadingView()->isHidden());
  // Moves the clock on so that the delayed steps after the alert can run; what remains on the
  // stack is the root screen alone.
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

// The Media folder's lists (folders.xml): a choice opens on the next screen.
TEST_F(ZuDocumentViewControllerTest, AChoiceInAFoldersListOpensTheChosenDocumentOnTheNextScreen) {
  constexpr const char* kAlbum = "{00000000-0000-0000-0001-0000000000c4}";
  constexpr const char* kFilms = "{00000000-0000-0000-0024-000000000001}";
  constexpr const char* kNewCut = "{00000000-0000-0000-0024-000000000002}";
  constexpr const char* kSongs = "{00000000-0000-0000-0024-000000000003}";
  // Sets the view type and the listed ids before the push, because the push makes the screen load
  // and it reads them then.
  auto openList = [&](const std::string& id, std::vector<std::string> listed) {
    auto screen = std::make_shared<ZuDocumentViewController>(id, "Media", true, true,
                                                             ZuDocumentViewerStyle::defaultStyle(), store_);
    screen->setViewTypeDocumentTopic(ZuDocumentViewer::kViewTypeList, nullptr);
    screen->setListedFolderDocumentIds(std::move(listed));
    navigation_->pushViewControllerAnimated(screen, false);
    env_.runUntilIdle();
    return screen;
  };
  // Null when the top screen is not a document screen, which is why the checks below test it
  // before they use it.
  auto topScreen = [&] {
    return std::dynamic_pointer_cast<ZuDocumentViewController>(navigation_->viewControllers().back());
  };

  // The list on screen once every document and picture is in: each arrival shows it anew.
  auto shownList = [&]<class Viewer>(const std::shared_ptr<ZuDocumentViewController>& screen, Viewer*) {
    // EXPECT and not ASSERT, since a fatal assertion can only return from a void function and this
    // lambda returns the viewer.
    EXPECT_TRUE(waitFor([] { return ZuEnvironment::current()->httpClient.get()->transferCount() == 0; }));
    env_.runUntilIdle();
    return screen->documentViewer() ? std::dynamic_pointer_cast<Viewer>(screen->documentViewer()->activeView())
                                    : nullptr;
  };
  auto films = openList(kFilms, {kFilms, kNewCut});
  // The null pointer carries no object; it only lets the lambda deduce which viewer type to cast
  // to.
  auto videos = shownList(films, static_cast<ZuDocumentVideoViewer*>(nullptr));
  ASSERT_TRUE(videos);
  EXPECT_EQ(videos->videos().size(), 4u) << "the other book shows once loaded";
  // Calls the table's delegate method directly in place of a touch. The row belongs to the list,
  // but the screen it opens is decided by the entry's book.
  videos->tableViewDidSelectRowAtIndexPath(*videos->tableView(), NSIndexPath::indexPathForRowInSection(0, 0));
  env_.runUntilIdle();
  ASSERT_TRUE(topScreen() && topScreen() != films);
  EXPECT_EQ(topScreen()->folderDocumentId(), kNewCut) << "the later book of the entry's title";
  EXPECT_EQ(topScreen()->viewType(), 0) << "in the document screen, which plays its videos";
  // Back to the root, so that the music library below is pushed on the same stack as the film list
  // was.
  navigation_->popToRootViewControllerAnimated(false);
  env_.runUntilIdle();

  auto library = openList(kSongs, {kAlbum, kSongs});
  auto music = shownList(library, static_cast<ZuDocumentMusicViewer*>(nullptr));
  ASSERT_TRUE(music);
  ASSERT_EQ(music->albums().size(), 2u);
  EXPECT_EQ(music->albums().front()->documentTopicName(), "Canal sounds") << "in the folder's order";
  music->segmentControl()->setSelectedSegmentIndex(ZuDocumentMusicViewer::kAlbums);
  // Setting the index in code sends no action in UIKit, so the handler is called by hand to switch
  // the table to albums before a row is chosen.
  music->onSegmentControlPressed();
  // Row 1 is the second of the two albums, the one listed as kSongs after kAlbum.
  music->tableViewDidSelectRowAtIndexPath(*music->tableView(), NSIndexPath::indexPathForRowInSection(1, 0));
  env_.runUntilIdle();
  ASSERT_TRUE(topScreen() && topScreen() != library);
  EXPECT_EQ(topScreen()->folderDocumentId(), kSongs);
  EXPECT_EQ(topScreen()->viewType(), ZuDocumentViewer::kViewTypeMusicAlbum);
}

}  // namespace
