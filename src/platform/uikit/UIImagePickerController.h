#pragma once
// UIImagePickerController: the system's photo picker and camera screen. It
// shows the photo library's pictures (or the camera's shutter) of the
// device (ZuDeviceMedia) as buttons and a Cancel button; the person's pick
// or cancel goes to the delegate, which dismisses the picker itself, as on
// the phone; without a delegate the picker closes itself. Tests may also
// hand a picture in directly.
//
//   auto picker = std::make_shared<UIImagePickerController>();
//   picker->setSourceType(UIImagePickerControllerSourceType::Camera);
//   picker->setDelegate(receiver);
//   host->presentViewControllerAnimatedCompletion(picker, true, nullptr);
//   ZuUIDriver::tapText("Take photo");      // or picker->pickImage(image)
//
// Main thread only.

#include <memory>

#include "platform/uikit/UIViewController.h"

class UIButton;
class UIImage;
class UIImagePickerController;

enum class UIImagePickerControllerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

class UIImagePickerControllerDelegate {
 public:
  virtual ~UIImagePickerControllerDelegate() = default;
  // The picture as taken or chosen (its original, unedited).
  virtual void imagePickerControllerDidFinishPickingImage(UIImagePickerController& picker,
                                                          const std::shared_ptr<UIImage>& originalImage) = 0;
  virtual void imagePickerControllerDidCancel(UIImagePickerController& picker) = 0;
};

class UIImagePickerController : public UIViewController {
 public:
  // The title of the camera's shutter button.
  static constexpr const char* kTakePhotoTitle = "Take photo";

  // Whether the device offers that source: the camera only when it has one.
  static bool isSourceTypeAvailable(UIImagePickerControllerSourceType sourceType);

  UIImagePickerControllerSourceType sourceType() const { return sourceType_; }
  void setSourceType(UIImagePickerControllerSourceType sourceType) { sourceType_ = sourceType; }
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allowsEditing) { allowsEditing_ = allowsEditing; }
  void setDelegate(std::weak_ptr<UIImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // The person's pick and cancel, as the buttons do them.
  void pickImage(const std::shared_ptr<UIImage>& image);
  void cancel();

 protected:
  void loadView() override;

 private:
  void photoTapped(UIButton& button);
  void dismissWithoutDelegate();

  UIImagePickerControllerSourceType sourceType_ = UIImagePickerControllerSourceType::PhotoLibrary;
  bool allowsEditing_ = false;
  std::weak_ptr<UIImagePickerControllerDelegate> delegate_;
};
