/*
 * Drives the picker through the simulated screen and by direct pick calls, gathering every path
 * the callback gets in one vector. The final comparison checks both what was delivered and what
 * was not.
 */
#include "documents/components/ZuDocumentPickerViewController.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuDeviceMedia.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

TEST(ZuDocumentPickerViewControllerTest, OnlyTheFirstPickedFileReachesTheCallbackAsDoesAOneFileReportAndACancelNone) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto root = std::make_shared<UIViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  ZuDeviceMedia::shared()->setDocumentPaths({"/files/quote.pdf", "/files/plan.key.zip"});
  std::vector<std::string> selected;
  // Each call presents a fresh picker whose callback appends to the same vector, so the order of
  // deliveries shows too.
  const auto present = [&] {
    auto picker = ZuDocumentPickerViewController::initWithDocumentTypesInModeOnDocumentSelected(
        {"public.content"}, UIDocumentPickerMode::Import, [&](const std::string& path) { selected.push_back(path); });
    root->presentViewControllerAnimatedCompletion(picker, false, nullptr);
    return picker;
  };

  present();
  // Taps the second file offered, so a callback handed the first offered file instead of the
  // picked one would fail.
  ASSERT_TRUE(ZuUIDriver::tapText("plan.key.zip"));
  env.fastForwardBy(std::chrono::seconds(1));
  EXPECT_FALSE(root->presentedViewController()) << "closed by the platform";
  auto picker = present();
  // Two paths may add only "/a", and the empty pick after it must add nothing.
  picker->pickDocumentsAtPaths({"/a", "/b"});
  picker->pickDocumentsAtPaths({});
  env.fastForwardBy(std::chrono::seconds(1));
  present()->pickDocumentAtPath("/c");
  env.fastForwardBy(std::chrono::seconds(1));
  present();
  ASSERT_TRUE(ZuUIDriver::tapText("Cancel"));
  env.fastForwardBy(std::chrono::seconds(1));
  EXPECT_FALSE(root->presentedViewController());
  // Four pickers leave three paths: the tapped file, the first of two and the one-file report; the
  // cancelled one adds none.
  EXPECT_EQ(selected, (std::vector<std::string>{"/files/plan.key.zip", "/a", "/c"}));
}

}  // namespace
