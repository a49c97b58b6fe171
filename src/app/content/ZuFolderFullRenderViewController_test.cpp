/*
 * Opens the screen against the demo organisation and checks that it ends with either a viewer or
 * the message. The logon comes first, as the screen takes its managers from the composition root.
 */
#include "app/content/ZuFolderFullRenderViewController.h"

#include "app/ZuInternetConnection.h"
#include "app/root/testing/ZuSignInTest.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"

namespace {

const char* const kNews = "{00000000-0000-0000-0000-000000000002}";

class ZuFolderFullRenderViewControllerTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
  }

  std::shared_ptr<ZuFolderFullRenderViewController> open(const std::string& folderId) {
    auto screen = std::make_shared<ZuFolderFullRenderViewController>();
    // Set before show, because loading the view already starts the request for this folder.
    screen->folderId = folderId;
    show(screen);
    // Waits for either outcome; should neither come, the callers' expectations fail.
    waitFor([&] { return screen->documentViewer() != nullptr || !screen->noItemsView()->isHidden(); });
    return screen;
  }
};

TEST_F(ZuFolderFullRenderViewControllerTest, AFolderShowsItsFirstDocumentOrSaysItHasNone) {
  struct Row {
    const char* name;
    const char* folderId;
    bool viewer;
  };
  const Row rows[] = {
      {"the news folder", kNews, true},
      {"a folder the server does not know", "{00000000-0000-0000-0000-0000000000ff}", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto screen = open(row.folderId);
    EXPECT_EQ(screen->documentViewer() != nullptr, row.viewer);
    // Viewer and message exclude each other, so one flag serves for both checks.
    EXPECT_EQ(screen->noItemsView()->isHidden(), row.viewer);
    EXPECT_TRUE(screen->loadingView()->isHidden());
  }
}

TEST_F(ZuFolderFullRenderViewControllerTest, WithoutAConnectionOnlyWhatTheDeviceHoldsIsShown) {
  ZuStatic::lokari()->getInternetConnectionManager()->internetConnectionChanged(1);
  // Counted beforehand, so that queries sent earlier, such as during the logon, do not matter.
  const auto before = received({"QueryDocuments"}).size();
  auto screen = open(kNews);
  EXPECT_FALSE(screen->documentViewer()) << "nothing held yet";
  EXPECT_FALSE(screen->noItemsView()->isHidden());
  EXPECT_EQ(received({"QueryDocuments"}).size(), before) << "nothing asked";
}

}  // namespace
