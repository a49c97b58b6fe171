#pragma once
// ZuDocumentImagePicker: one presentation of the system image picker for an
// image input of the document screen. The picture taken or chosen is
// turned upright and shown in the input's image view, the input's finish
// action runs, and the picture, compressed toward the input's maximum
// length (KiB) as JPEG, is handed to `onPicture` (a picture that gives no
// JPEG is shown but not handed on). A pick or a cancel dismisses the
// picker and then calls `onClosed`.
//
//   picker_ = std::make_shared<ZuDocumentImagePicker>(imageView, 1024, onFinished, store, [this] { picker_.reset(); });
//   picker_->presentFromViewControllerWithSourceType(host, UIImagePickerControllerSourceType::Camera);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/Bytes.h"
#include "platform/uikit/UIImagePickerController.h"

class UIImageView;

class ZuDocumentImagePicker : public UIImagePickerControllerDelegate,
                              public std::enable_shared_from_this<ZuDocumentImagePicker> {
 public:
  using OnPicture = std::function<void(const Bytes& jpeg)>;

  ZuDocumentImagePicker(std::weak_ptr<UIImageView> imageView, std::int32_t maximumLength,
                        std::function<void()> onFinished, OnPicture onPicture, std::function<void()> onClosed);

  // Presents the picker over the current context, animated, editing off.
  void presentFromViewControllerWithSourceType(const std::shared_ptr<UIViewController>& host,
                                               UIImagePickerControllerSourceType sourceType);
  const std::shared_ptr<UIImagePickerController>& picker() const { return picker_; }

  void imagePickerControllerDidFinishPickingImage(UIImagePickerController& picker,
                                                  const std::shared_ptr<UIImage>& originalImage) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;

 private:
  void dismiss();

  std::weak_ptr<UIImageView> imageView_;
  std::int32_t maximumLength_;
  std::function<void()> onFinished_;
  OnPicture onPicture_;
  std::function<void()> onClosed_;
  std::shared_ptr<UIImagePickerController> picker_;
};
