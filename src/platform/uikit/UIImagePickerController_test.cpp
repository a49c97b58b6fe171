/*
 * Drives the picker as a person would, by tapping visible texts, and checks what the delegate
 * hears. The fixture shows a window with a root controller, present puts a picker over it, and
 * Receiver records each report. Receiver never dismisses the picker, so a test can pick a picture
 * and still tap Cancel afterwards.
 */
#include "platform/uikit/UIImagePickerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuDeviceMedia.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class Receiver : public UIImagePickerControllerDelegate {
 public:
  void imagePickerControllerDidFinishPickingImage(UIImagePickerController&,
                                                  const std::shared_ptr<UIImage>& image) override {
    picked.push_back(image);
  }
  void imagePickerControllerDidCancel(UIImagePickerController&) override { ++cancels; }
  std::vector<std::shared_ptr<UIImage>> picked;
  int cancels = 0;
};

class UIImagePickerControllerTest : public ::testing::Test {
 protected:
  UIImagePickerControllerTest() {
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
  }
  std::shared_ptr<UIImagePickerController> present(UIImagePickerControllerSourceType source) {
    auto picker = std::make_shared<UIImagePickerController>();
    picker->setSourceType(source);
    // The picker keeps only a weak reference; the fixture's receiver_ is what keeps the delegate
    // alive.
    picker->setDelegate(receiver_);
    // Not animated, as the tests tap right after this without waiting.
    root_->presentViewControllerAnimatedCompletion(picker, false, nullptr);
    return picker;
  }

  // Declared first, so that it is built before the window and controllers and destroyed after
  // them.
  ZuTaskEnvironment env_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> root_ = std::make_shared<UIViewController>();
  std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>();
};

TEST_F(UIImagePickerControllerTest, TheLibraryListsTheDevicesPhotosAndReportsThePick) {
  // 2 x 2 pixels of four bytes are the 16 bytes.
  auto beach = std::make_shared<UIImage>(2, 2, Bytes(16, 0x40));
  // The tapped photo is the second one, so the test would notice a picker that always reports the
  // first.
  ZuDeviceMedia::shared()->setPhotos({{"Sample photo", ZuDeviceMedia::samplePhoto()}, {"Beach", beach}});
  present(UIImagePickerControllerSourceType::PhotoLibrary);
  ASSERT_TRUE(ZuUIDriver::tapText("Beach"));
  ASSERT_EQ(receiver_->picked.size(), 1u);
  // The same object is expected, not merely equal pixels.
  EXPECT_EQ(receiver_->picked.front(), beach);
  ASSERT_TRUE(ZuUIDriver::tapText("Cancel"));
  EXPECT_EQ(receiver_->cancels, 1);
  // The picker is still up after both reports, because a delegate is set and this one leaves it
  // open.
  EXPECT_TRUE(root_->presentedViewController()) << "the delegate dismisses the picker";
}

TEST_F(UIImagePickerControllerTest, TheCameraIsThereOnlyOnADeviceWithOne) {
  // Relies on the device having a camera until a test takes it away, as the end of this test does.
  EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera));
  auto shot = std::make_shared<UIImage>(2, 2, Bytes(16, 0x20));
  ZuDeviceMedia::shared()->setCameraPicture(shot);
  present(UIImagePickerControllerSourceType::Camera);
  EXPECT_FALSE(ZuUIDriver::findViewWithText("Sample photo")) << "no library under the camera";
  ASSERT_TRUE(ZuUIDriver::tapText(UIImagePickerController::kTakePhotoTitle));
  ASSERT_EQ(receiver_->picked.size(), 1u);
  EXPECT_EQ(receiver_->picked.front(), shot);

  ZuDeviceMedia::shared()->setHasCamera(false);
  EXPECT_FALSE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera));
  // Losing the camera must not affect the library.
  EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::PhotoLibrary));
}

}  // namespace
