/*
 * Follows the tour screen through opening, leaving and closing on a real navigation stack. SetUp
 * caches the welcome document and shows a bottom screen; open pushes the tour and lets the waiting
 * tasks finish. The closing tests call onCloseDocument directly, in place of a close from within
 * the document.
 */
#include "organisations/ZuOrganisationTour.h"

#include <gtest/gtest.h>

#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/testing/ZuViewerTest.h"
#include "platform/uikit/UINavigationItem.h"

namespace {

struct Home : UIViewController {};

class ZuOrganisationTourTest : public ZuViewerTest {
 protected:
  void SetUp() override {
    ZuViewerTest::SetUp();
    // Cached before the tour opens, so that the viewer can find the document by its id.
    cache(kWelcome, "WELCOME", 1, "Welcome");
    navigation_ = show(std::make_shared<Home>());
  }

  std::shared_ptr<ZuOrganisationTour> open(bool fromOnboarding) {
    auto tour = std::make_shared<ZuOrganisationTour>(kWelcome);
    // The flag has to be set before the push, which loads the view.
    tour->setFromOnboarding(fromOnboarding);
    navigation_->pushViewControllerAnimated(tour, false);
    env_.runUntilIdle();
    return tour;
  }

  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuOrganisationTourTest, OpenedElsewhereTheTourShowsItsDocumentWithoutInsertProperties) {
  auto tour = open(false);
  ASSERT_TRUE(tour->documentViewer());
  EXPECT_EQ(tour->documentViewer()->superview(), tour->view());
  ASSERT_TRUE(tour->documentViewer()->activeRenderer());
  EXPECT_EQ(tour->documentViewer()->activeRenderer()->document()->documentCode(), "WELCOME");
  EXPECT_TRUE(tour->documentViewer()->insertProperties().empty());
  EXPECT_FALSE(tour->navigationItem()->hidesBackButton());

  // Leaving the navigation lets the viewer go.
  navigation_->popViewControllerAnimated(false);
  // After the pop the tour has no parent, so viewWillDisappear drops the viewer. The test's own
  // pointer keeps the tour alive to be asked.
  env_.runUntilIdle();
  EXPECT_FALSE(tour->documentViewer());
}

TEST_F(ZuOrganisationTourTest, ClosingMarksTheTourFinishedBeforeTheLoadingScreenShows) {
  bool finishedWhenShown = false;
  // The function runs when the scene is made, so it catches the flag at that moment; reading it
  // after the push would not prove the order.
  UIStoryboard::storyboardWithName("Main")->addSceneWithIdentifier("ZuLokariLoadOrganisationVC", [&] {
    finishedWhenShown = ZuStatic::hasFinishedTour();
    return std::make_shared<Scene>();
  });
  auto tour = open(true);
  tour->onCloseDocument();
  env_.runUntilIdle();
  EXPECT_TRUE(finishedWhenShown);
  EXPECT_EQ(topScreen(), "ZuLokariLoadOrganisationVC");
  // The three are the bottom screen, the tour and the loading screen: closing pushes and does not
  // replace.
  EXPECT_EQ(navigation_->viewControllers().size(), 3u) << "the tour stays below";
}

// No scene is registered here, so making it fails and pushOrganisationLoading answers false. The
// finished flag was set before that and remains.
TEST_F(ZuOrganisationTourTest, WithoutTheLoadingSceneTheClosedTourStays) {
  auto tour = open(false);
  tour->onCloseDocument();
  env_.runUntilIdle();
  EXPECT_TRUE(ZuStatic::hasFinishedTour());
  EXPECT_EQ(navigation_->topViewController(), tour);
}

}  // namespace
