/*
 * Follows one viewer on a navigation stack through its first page, a link that loads in place and
 * a link that opens a second viewer.
 */
#include "documents/media/ZuDocumentWebViewer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

TEST(ZuDocumentWebViewerTest, ShowsThePageTitledByItAndOpensLinksOneLevelDeeper) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 568});
  auto navigation = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();

  auto web = std::make_shared<ZuDocumentWebViewer>();
  web->setWebUrl("https://example.org/news");
  navigation->pushViewControllerAnimated(web, false);
  // Makes sure viewDidLoad has run, since webView() is null until then.
  web->loadViewIfNeeded();
  ASSERT_TRUE(web->webView());
  EXPECT_EQ(web->webView()->frame().size, web->view()->frame().size);
  // Set before the pending tasks run, so the title is there when the load finishes and the viewer
  // copies it.
  web->webView()->setContentHeightTitle(400, "News of the day");
  env.runUntilIdle();
  EXPECT_EQ(web->webView()->URL(), "https://example.org/news");
  EXPECT_EQ(web->title(), "News of the day");

  web->webView()->tapLinkWithURL("file:///");
  env.runUntilIdle();
  EXPECT_EQ(web->webView()->URL(), "file:///") << "loads in place";
  // The plain root and this viewer: the in-place load pushed nothing.
  EXPECT_EQ(navigation->viewControllers().size(), 2u);

  web->webView()->tapLinkWithURL("https://example.org/more");
  env.runUntilIdle();
  EXPECT_EQ(web->webView()->URL(), "file:///") << "the first viewer stays on its page";
  // The cast also proves that the new top screen is a web viewer, not just any controller.
  auto deeper = std::dynamic_pointer_cast<ZuDocumentWebViewer>(navigation->topViewController());
  ASSERT_TRUE(deeper);
  EXPECT_NE(deeper, web);
  EXPECT_EQ(deeper->webUrl(), "https://example.org/more");
}

}  // namespace
