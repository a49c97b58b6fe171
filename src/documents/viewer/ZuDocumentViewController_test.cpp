#include "documents/viewer/ZuDocumentViewController.h"

#include <gtest/gtest.h>

#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/testing/ZuViewerTest.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuHttpClient.h"

namespace {

struct Home : UIViewController {};

class ZuDocumentViewControllerTest : public ZuViewerTest {
 protected:
  void SetUp() override {
    ZuViewerTest::SetUp();
    bundle_.setLocalizedString("Loading", "Laden");
    bundle_.setLocalizedString("ErrorDescriptionDocumentDoesNotExist", "Dit document bestaat niet.");
    navigation_ = show(std::make_shared<Home>());
  }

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
      demo_.releaseReplies();
      ASSERT_TRUE(waitFor([&] { return screen->documentViewer() != nullptr; }));
      EXPECT_TRUE(screen->loadingView()->isHidden());
    }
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
    EXPECT_EQ(ZuDocumentViewer::getOpenedFolderDocumentId(), "");
    EXPECT_FALSE(screen->documentViewer()->activeView());  // reset when it left
    if (screen->loadingView()) {
      EXPECT_FALSE(screen->loadingView()->superview()) << "it leaves with the screen";
    }
  }
}

TEST_F(ZuDocumentViewControllerTest, TheSpinnerOverAScreenStillLoadingGivesWayToTheScreenPushedOverIt) {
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
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

}  // namespace
