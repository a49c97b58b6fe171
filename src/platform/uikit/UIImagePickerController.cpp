/*
 * Builds the picker's screen from the device's media and turns taps into reports. loadView lays
 * out one row per picture and marks its button with a tag; photoTapped finds the picture again by
 * that tag and hands it to pickImage. pickImage and cancel end at the delegate while it is alive,
 * otherwise at the presenter, which closes the picker. The source type is read when the view is
 * loaded, so it has to be set before then.
 */
#include "platform/uikit/UIImagePickerController.h"

#include <cstddef>

#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/ZuDeviceMedia.h"
#include "platform/uikit/internal/ZuPresentedBar.h"

namespace {

constexpr CGFloat kPickerRowHeight = 60;
constexpr CGFloat kPickerTop = ZuPresentedBar::kContentTop + 10;

}  // namespace

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType sourceType) {
  // Everything but the camera counts as present, the saved photos album included.
  return sourceType != UIImagePickerControllerSourceType::Camera || ZuDeviceMedia::shared()->hasCamera();
}

void UIImagePickerController::pickImage(const std::shared_ptr<UIImage>& image) {
  // Keeps the picker alive to the end of the call: the delegate normally dismisses it, which may
  // drop the last other reference. The picker must therefore be owned by a shared_ptr.
  auto self = shared_from_this();
  if (auto delegate = delegate_.lock()) {
    delegate->imagePickerControllerDidFinishPickingImage(*this, image);
  } else {
    dismissWithoutDelegate();
  }
}

void UIImagePickerController::cancel() {
  auto self = shared_from_this();
  // The delegate is held weakly, so one that has been destroyed counts as none.
  if (auto delegate = delegate_.lock()) {
    delegate->imagePickerControllerDidCancel(*this);
  } else {
    dismissWithoutDelegate();
  }
}

void UIImagePickerController::dismissWithoutDelegate() {
  // A picker that nobody presents has nothing to close and stays as it is.
  if (auto presenter = presentingViewController()) presenter->dismissViewControllerAnimatedCompletion(true, nullptr);
}

void UIImagePickerController::loadView() {
  const CGRect bounds = UIScreen::mainScreen()->bounds();
  auto view = std::make_shared<UIView>(bounds);
  view->setBackgroundColor(UIColor::whiteColor());
  auto self = std::static_pointer_cast<UIImagePickerController>(shared_from_this());
  const auto& media = *ZuDeviceMedia::shared();
  CGFloat y = kPickerTop;
  // Adds a preview and its button at y and moves y down by 70 for the next row. On a screen 320
  // wide the button is 200 wide, from 105 to 305, which leaves a margin of 15.
  const auto addRow = [&](const std::shared_ptr<UIImage>& image, const std::string& title, std::int64_t tag) {
    auto preview = std::make_shared<UIImageView>(CGRect{15, y, 80, kPickerRowHeight});
    preview->setImage(image);
    preview->setContentMode(UIViewContentMode::ScaleAspectFit);
    view->addSubview(preview);
    auto button = std::make_shared<UIButton>(CGRect{105, y, bounds.width() - 120, kPickerRowHeight});
    button->setTitleForState(title, UIControlStateNormal);
    button->setTitleColorForState(UIColor::blackColor(), UIControlStateNormal);
    button->setTag(tag);
    button->addTargetActionForControlEvents(self, &UIImagePickerController::photoTapped, UIControlEventTouchUpInside);
    view->addSubview(button);
    y += kPickerRowHeight + 10;
  };
  if (sourceType_ == UIImagePickerControllerSourceType::Camera) {
    // Tag -1 marks the shutter; library rows use their index, which is 0 or more.
    addRow(media.cameraPicture(), kTakePhotoTitle, -1);
  } else {
    for (std::size_t i = 0; i < media.photos().size(); ++i) {
      addRow(media.photos()[i].image, media.photos()[i].name, static_cast<std::int64_t>(i));
    }
  }
  auto cancel = std::make_shared<UIBarButtonItem>("Cancel", UIBarButtonItemStyle::Plain);
  cancel->setTargetAction(self, &UIImagePickerController::cancel);
  ZuPresentedBar::addToViewWithTitleItems(
      *view, sourceType_ == UIImagePickerControllerSourceType::Camera ? "Camera" : "Photos", nullptr, cancel);
  setView(std::move(view));
}

void UIImagePickerController::photoTapped(UIButton& button) {
  const auto& media = *ZuDeviceMedia::shared();
  if (button.tag() < 0) {
    pickImage(media.cameraPicture());
    return;
  }
  // The photos are read anew at the tap, so the index is checked against their present number; a
  // tap on a row beyond it does nothing.
  const auto index = static_cast<std::size_t>(button.tag());
  if (index < media.photos().size()) pickImage(media.photos()[index].image);
}

