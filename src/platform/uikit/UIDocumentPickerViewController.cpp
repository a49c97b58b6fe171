#include "platform/uikit/UIDocumentPickerViewController.h"

#include <cstddef>
#include <filesystem>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/ZuDeviceMedia.h"

void UIDocumentPickerViewController::pickDocumentsAtPaths(const std::vector<std::string>& paths) {
  auto self = shared_from_this();
  close();
  if (auto delegate = delegate_.lock()) delegate->documentPickerDidPickDocumentsAtURLs(*this, paths);
}

void UIDocumentPickerViewController::pickDocumentAtPath(const std::string& path) {
  auto self = shared_from_this();
  close();
  if (auto delegate = delegate_.lock()) delegate->documentPickerDidPickDocumentAtURL(*this, path);
}

void UIDocumentPickerViewController::cancel() {
  auto self = shared_from_this();
  close();
  if (auto delegate = delegate_.lock()) delegate->documentPickerWasCancelled(*this);
}

void UIDocumentPickerViewController::close() {
  if (auto presenter = presentingViewController()) presenter->dismissViewControllerAnimatedCompletion(true, nullptr);
}

void UIDocumentPickerViewController::loadView() {
  const CGRect bounds = UIScreen::mainScreen()->bounds();
  auto view = std::make_shared<UIView>(bounds);
  view->setBackgroundColor(UIColor::whiteColor());
  auto self = std::static_pointer_cast<UIDocumentPickerViewController>(shared_from_this());
  const auto& paths = ZuDeviceMedia::shared()->documentPaths();
  CGFloat y = 64;
  const auto addButton = [&](const std::string& title) {
    auto button = std::make_shared<UIButton>(CGRect{15, y, bounds.width() - 30, 44});
    button->setTitleForState(title, UIControlStateNormal);
    button->setTitleColorForState(UIColor::blackColor(), UIControlStateNormal);
    view->addSubview(button);
    y += 54;
    return button;
  };
  for (std::size_t i = 0; i < paths.size(); ++i) {
    auto button = addButton(std::filesystem::path(paths[i]).filename().string());
    button->setTag(static_cast<std::int64_t>(i));
    button->addTargetActionForControlEvents(self, &UIDocumentPickerViewController::documentTapped,
                                            UIControlEventTouchUpInside);
  }
  addButton("Cancel")->addTargetActionForControlEvents(self, &UIDocumentPickerViewController::cancelTapped,
                                                       UIControlEventTouchUpInside);
  setView(std::move(view));
}

void UIDocumentPickerViewController::documentTapped(UIButton& button) {
  const auto& paths = ZuDeviceMedia::shared()->documentPaths();
  const auto index = static_cast<std::size_t>(button.tag());
  if (index < paths.size()) pickDocumentsAtPaths({paths[index]});
}

void UIDocumentPickerViewController::cancelTapped() { cancel(); }
