/*
 * Presents the system image picker once and passes its result on through callbacks. A picked image
 * is turned upright and shown, the finish action runs, and the compressed JPEG is handed over; a
 * pick and a cancel both end in dismiss, which reports the close. The object must be owned by a
 * shared pointer before it presents, since it hands itself out as a weak delegate, and its owner
 * must keep it until the close is reported.
 */
#include "documents/screen/ZuDocumentImagePicker.h"

#include <utility>

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

ZuDocumentImagePicker::ZuDocumentImagePicker(std::weak_ptr<UIImageView> imageView, std::int32_t maximumLength,
                                             std::function<void()> onFinished, OnPicture onPicture,
                                             std::function<void()> onClosed)
    : imageView_(std::move(imageView)),
      maximumLength_(maximumLength),
      onFinished_(std::move(onFinished)),
      onPicture_(std::move(onPicture)),
      onClosed_(std::move(onClosed)) {}

void ZuDocumentImagePicker::presentFromViewControllerWithSourceType(const std::shared_ptr<UIViewController>& host,
                                                                    UIImagePickerControllerSourceType sourceType) {
  picker_ = std::make_shared<UIImagePickerController>();
  picker_->setAllowsEditing(false);
  picker_->setSourceType(sourceType);
  // A weak delegate avoids a cycle, as this object owns the picker.
  picker_->setDelegate(weak_from_this());
  // The form stays on screen, set up, behind the picker.
  picker_->setModalPresentationStyle(UIModalPresentationStyle::OverCurrentContext);
  host->presentViewControllerAnimatedCompletion(picker_, true, nullptr);
}

void ZuDocumentImagePicker::imagePickerControllerDidFinishPickingImage(UIImagePickerController& /*picker*/,
                                                                       const std::shared_ptr<UIImage>& originalImage) {
  // Keeps the object alive to the end of the method, even if a callback drops the owner's pointer.
  auto self = shared_from_this();
  if (originalImage) {
    auto upright = originalImage->ensureOrientationUp();
    // The input may have been removed while the picker was open; the picture is still compressed
    // and handed on.
    if (auto view = imageView_.lock()) view->setImage(upright);
    if (onFinished_) onFinished_();
    // A negative limit in the settings compresses as far as JPEG goes.
    const std::size_t limit = maximumLength_ > 0 ? static_cast<std::size_t>(maximumLength_) * 1024 : 0;
    const Bytes jpeg = upright->toCompressedDataWithMaxSize(limit);
    if (!jpeg.empty() && onPicture_) onPicture_(jpeg);
  }
  dismiss();
}

void ZuDocumentImagePicker::imagePickerControllerDidCancel(UIImagePickerController& /*picker*/) {
  auto self = shared_from_this();
  dismiss();
}

void ZuDocumentImagePicker::dismiss() {
  auto presenter = picker_ ? picker_->presentingViewController() : nullptr;
  // The callback may destroy this object, so a copy is called and not the member.
  auto onClosed = onClosed_;
  // With nothing to dismiss no completion would run, so the close is reported at once.
  if (!presenter) {
    if (onClosed) onClosed();
    return;
  }
  // Captures only the callback, because this object may be gone when the animation ends.
  presenter->dismissViewControllerAnimatedCompletion(true, [onClosed] {
    if (onClosed) onClosed();
  });
}
