/*
 * Pushes screens onto a real navigation stack above a plain home screen and checks which viewer
 * each ends up hosting. Documents come either from the demo server, whose replies can be held back
 * to freeze a screen while it is loading, or from the store's cache, filled by hand before or
 * after the push. The order of these steps decides the path taken: a document cached first is
 * there as soon as the screen opens, one that comes later has to be reported. Calls to the
 * screen's own report method stand in for the store in the last test.
 */
#include "documents/viewer/ZuOrganisationDocument.h"

#include <gtest/gtest.h>

#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/testing/ZuViewerTest.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "ui/ZuLoadFailureView.h"
#include "ui/ZuLoadingView.h"

namespace {

// The bottom of the navigation stack, so that a screen under test has something to be popped back
// to.
struct OrganisationDocumentHome : UIViewController {};

class ZuOrganisationDocumentTest : public ZuViewerTest {
 protected:
  void SetUp() override {
    ZuViewerTest::SetUp();
    navigation_ = show(std::make_shared<OrganisationDocumentHome>());
  }
  // Draining the run loop after the push lets the screen's appearance and any queued work finish
  // before the test looks at it.
  void open(const std::shared_ptr<ZuOrganisationDocument>& screen) {
    navigation_->pushViewControllerAnimated(screen, false);
    env_.runUntilIdle();
  }
  // The number of viewers (container or document screen) in the screen's view.
  static int viewers(ZuOrganisationDocument& screen) {
    // Looks at direct subviews only, so a document screen nested inside a container is not counted
    // a second time. The two casts yield one bool, which adds 0 or 1 per subview.
    int count = 0;
    for (const auto& view : screen.view()->subviews()) {
      count += std::dynamic_pointer_cast<ZuDocumentViewer>(view) || std::dynamic_pointer_cast<ZuDocumentDefaultViewer>(view);
    }
    return count;
  }

  // The welcome document in English, of the demo organisation's news
  // folder, stored under its code and in its folder.
  std::shared_ptr<ZuDocument> storedWelcome() {
    auto document = std::make_shared<ZuDocument>(kWelcome, "WELCOME", kNewsFolder, "DEMO", "Welcome", "News", 1,
                                                 std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 0, 2,
                                                 1, "", "", 0, "");
    store_->setOrganisationCode("DEMO");
    store_->setDocumentFolderId(document, kNewsFolder);
    store_->setFolderDocument(document);
    return document;
  }

  std::shared_ptr<UINavigationController> navigation_;
};

// Each case builds a document with or without a folder document id and lets the screen choose its
// host from that. It then loads a second time and pops the screen, so building, rebuilding and
// teardown are covered for both kinds of viewer.
TEST_F(ZuOrganisationDocumentTest, AnIdIsShownInAContainerAndADocumentWithoutIdByTheDocumentScreen) {
  struct Case {
    const char* name;
    bool withId;
    const char* navigationBarTitle;
    const char* title;
  };
  const Case cases[] = {
      {"by id, no title given", true, nullptr, "Welcome"},
      {"by id, empty title", true, "", "Welcome"},
      {"by id, title given", true, "Our news", "Our news"},
      {"a document known by code only", false, nullptr, "Welcome"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = c.withId ? cache(kWelcome, "WELCOME", 1, "Welcome")
                             : std::make_shared<ZuDocument>("WELCOME", "Welcome", "News", 1,
                                                            std::chrono::system_clock::time_point{},
                                                            ZuDocument::Topics{});
    auto screen = std::make_shared<ZuOrganisationDocument>(document);
    // A null title leaves the option unset, while "" sets it to an empty string. Both are expected
    // to fall back to the document's name, "Welcome"; only "Our news" replaces it.
    if (c.navigationBarTitle) screen->navigationBarTitle = c.navigationBarTitle;
    screen->isReadOnly = true;
    open(screen);
    EXPECT_TRUE(screen->documentLoaded());
    EXPECT_EQ(screen->title().value_or(""), c.title);
    EXPECT_EQ(viewers(*screen), 1);
    if (c.withId) {
      auto container = std::dynamic_pointer_cast<ZuDocumentViewer>(screen->documentViewer());
      ASSERT_TRUE(container);
      EXPECT_TRUE(container->documentViewerStyle()->isReadOnly());
      // The test sets isReadOnly on the screen but not this flag, and still expects the
      // container's style to answer YES.
      EXPECT_TRUE(container->documentViewerStyle()->showNotificationOnObjectSet());
    } else {
      EXPECT_TRUE(std::dynamic_pointer_cast<ZuDocumentDefaultViewer>(screen->documentViewer()));
    }

    screen->loadDocument();  // a second build replaces the first viewer
    EXPECT_EQ(viewers(*screen), 1);

    // The test still holds the screen after the pop, so the emptied fields show that leaving the
    // stack resets it, not that it was destroyed.
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
    EXPECT_FALSE(screen->documentViewer());
    EXPECT_FALSE(screen->folderDocumentId);
  }
}

TEST_F(ZuOrganisationDocumentTest, AMissingDocumentKeepsTheLoadingViewUntilTheStoreReportsIt) {
  auto screen = std::make_shared<ZuOrganisationDocument>(kOpeningHours);
  // Held, so that the screen is seen loading however fast the server answers.
  demo_.holdReplies();
  open(screen);
  ASSERT_TRUE(screen->loadingView());
  EXPECT_EQ(screen->loadingView()->superview(), screen->view());
  EXPECT_FALSE(screen->loadingView()->isHidden());
  EXPECT_FALSE(screen->documentLoaded());

  demo_.releaseReplies();
  // The reply reaches the screen through the store at some later turn of the run loop, so the test
  // has to wait for the flag instead of reading it at once.
  ASSERT_TRUE(waitFor([&] { return screen->documentLoaded(); }));
  EXPECT_TRUE(screen->loadingView()->isHidden());
  EXPECT_EQ(screen->title().value_or(""), "Opening hours");
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuDocumentViewer>(screen->documentViewer()));
}

// A document the organisation does not have ends the wait with words and a
// way to try again, never a spinner that keeps turning; back stays.
TEST_F(ZuOrganisationDocumentTest, ADocumentThatCannotBeLoadedSaysSoAndOffersToTryAgain) {
  auto screen = std::make_shared<ZuOrganisationDocument>(std::string("{00000000-0000-0000-0078-00000000ffff}"));
  open(screen);
  // The failure view may not exist before the first failure, so the pointer is tested before its
  // superview.
  ASSERT_TRUE(waitFor([&] { return screen->loadFailureView() && screen->loadFailureView()->superview(); }));
  EXPECT_TRUE(screen->loadingView()->isHidden());
  EXPECT_EQ(screen->loadFailureView()->messageLabel()->text(), "This page could not be loaded. Try again, or go back.");
  EXPECT_TRUE(navigation_->navigationBar()->showsBackButton());
  EXPECT_EQ(ZuLayoutCheck::problems(*UIApplication::sharedApplication()->keyWindow()), "");

  ASSERT_TRUE(ZuUIDriver::tap(screen->loadFailureView()->retryButton()));
  EXPECT_FALSE(screen->loadFailureView()->superview()) << "trying again shows the loading view";
  EXPECT_FALSE(screen->loadingView()->isHidden());
  // The failure view object stays after a retry and only leaves the view tree. This wait therefore
  // proves a second failure only because the superview was seen to be null just before.
  ASSERT_TRUE(waitFor([&] { return screen->loadFailureView()->superview() != nullptr; })) << "and fails again";
  EXPECT_FALSE(screen->documentLoaded());
}

TEST_F(ZuOrganisationDocumentTest, ATypeCodeOpensThatTypesDocumentOfTheOrganisationsRoot) {
  storedWelcome();
  auto organisation = std::make_shared<ZuOrganisation>();
  // The type code is looked up in the organisation's root folder, so the root is set to the folder
  // storedWelcome() files its document in. Both must be in place before the screen is pushed.
  organisation->organisationRootFolderId = kNewsFolder;
  ZuVariables::setSelectedOrganisation(organisation);
  auto screen = std::make_shared<ZuOrganisationDocument>();
  // Written in lower case although the document is stored with "News": the match is expected to
  // ignore case. The screen then takes over the id of the document it found, which is why it ends
  // up with a container.
  screen->documentTypeCode = "news";
  open(screen);
  EXPECT_TRUE(screen->documentLoaded());
  EXPECT_EQ(screen->folderDocumentId.value_or(""), kWelcome);
  EXPECT_EQ(screen->title().value_or(""), "Welcome");
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuDocumentViewer>(screen->documentViewer()));

  auto none = std::make_shared<ZuOrganisationDocument>();
  none->documentTypeCode = "Tour";
  open(none);
  EXPECT_FALSE(none->documentLoaded()) << "no document of that type: the screen waits";
  EXPECT_FALSE(none->loadingView()->isHidden());
}

TEST_F(ZuOrganisationDocumentTest, ItsDocumentsImagesArrivingBuildTheScreen) {
  demo_.holdReplies();
  auto screen = std::make_shared<ZuOrganisationDocument>("WELCOME", 1, kNewsFolder, "DEMO", false, true);
  open(screen);
  ASSERT_FALSE(screen->documentLoaded());
  // Stored only after the screen has opened and found nothing, so the screen is still waiting and
  // the image report alone can make it build.
  auto document = storedWelcome();
  auto other = std::make_shared<ZuDocument>(kOpeningHours, "HOURS", kNewsFolder, "DEMO", "Hours", "News", 1,
                                            std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 2);
  // Two reports that must be ignored: the first succeeds but carries code "HOURS" where the screen
  // waits for "WELCOME", the second has the right document but success is false. The same document
  // with success true then builds the screen.
  screen->onLoadDocumentImagesReadyWithDocument(true, other);
  screen->onLoadDocumentImagesReadyWithDocument(false, document);
  EXPECT_FALSE(screen->documentLoaded()) << "another document's images, or none loaded";
  screen->onLoadDocumentImagesReadyWithDocument(true, document);
  EXPECT_TRUE(screen->documentLoaded());
  demo_.releaseReplies();
}

}  // namespace
