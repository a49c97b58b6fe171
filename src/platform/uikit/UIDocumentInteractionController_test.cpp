/*
 * Takes one preview through its whole life: refused without a presenter, shown, refused a second
 * time, then ended by a tap on Done. The file, window and root screen are real, so the test covers
 * the path from the URL to the text on screen and back to the delegate.
 */
#include "platform/uikit/UIDocumentInteractionController.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Stands in for the app. With no presenter set it returns null, which is how the test gets its
// first refusal.
class PreviewReceiver : public UIDocumentInteractionControllerDelegate {
 public:
  std::shared_ptr<UIViewController> documentInteractionControllerViewControllerForPreview(
      UIDocumentInteractionController&) override {
    return presenter;
  }
  void documentInteractionControllerDidEndPreview(UIDocumentInteractionController&) override { ++ends; }
  std::shared_ptr<UIViewController> presenter;
  int ends = 0;
};

class UIDocumentInteractionControllerTest : public ::testing::Test {
 protected:
  UIDocumentInteractionControllerTest() {
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
    // The temporary stream is closed at the end of this statement, so the 12 bytes are on disk
    // before a test looks at the size.
    std::ofstream(path_) << "twelve bytes";
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  // Built from home_, so it must stay declared after it.
  std::string path_ = (home_.path() / "3__Plan.pdf").string();
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> root_ = std::make_shared<UIViewController>();
  // The controller keeps its delegate weakly; this pointer keeps the receiver alive.
  std::shared_ptr<PreviewReceiver> receiver_ = std::make_shared<PreviewReceiver>();
};

TEST_F(UIDocumentInteractionControllerTest, ThePreviewShowsTheFileUntilDoneAndTellsItsDelegate) {
  auto preview = UIDocumentInteractionController::interactionControllerWithURL("file://" + path_);
  preview->setName("Plan");
  preview->setDelegate(receiver_);
  EXPECT_FALSE(preview->presentPreviewAnimated(false)) << "no screen to present from";
  receiver_->presenter = root_;
  ASSERT_TRUE(preview->presentPreviewAnimated(false));
  EXPECT_FALSE(preview->presentPreviewAnimated(false)) << "one preview at a time";
  EXPECT_EQ(root_->presentedViewController(), preview->previewViewController());
  EXPECT_NE(ZuUIDriver::screenText().find("Plan\n12 bytes"), std::string::npos) << ZuUIDriver::screenText();
  ASSERT_TRUE(ZuUIDriver::tapText("Done"));
  EXPECT_EQ(receiver_->ends, 1);
  EXPECT_FALSE(root_->presentedViewController());
  // An empty pointer here means that the controller could present again.
  EXPECT_FALSE(preview->previewViewController());
}

}  // namespace
