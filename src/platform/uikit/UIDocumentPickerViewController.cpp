/*
 * Shows the device's documents as a column of buttons under a bar with Cancel, and reports the
 * outcome to the delegate. A tapped button leads to pickDocumentsAtPaths() and the bar's item to
 * cancel(); both close the picker first and call the delegate afterwards. The same methods can be
 * called directly, without a tap.
 */
#include "platform/uikit/UIDocumentPickerViewController.h"

#include <cstddef>
#include <filesystem>

#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/ZuDeviceMedia.h"
#include "platform/uikit/internal/ZuPresentedBar.h"

void UIDocumentPickerViewController::pickDocumentsAtPaths(const std::vector<std::string>& paths) {
  // Closing may release the last other reference to the picker, which the delegate call below
  // still needs.
  auto self = shared_from_this();
  close();
  if (auto delegate = delegate_.lock()) delegate->documentPickerDidPickDocumentsAtURLs(*this, paths);
}

// Differs from the method for several paths only in the delegate method it calls; a tap in the
// list does not come here.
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
  // A picker that was not presented has nothing to dismiss, but its callers still tell the
  // delegate.
  if (auto presenter = presentingViewController()) presenter->dismissViewControllerAnimatedCompletion(true, nullptr);
}

void UIDocumentPickerViewController::loadView() {
  const CGRect bounds = UIScreen::mainScreen()->bounds();
  auto view = std::make_shared<UIView>(bounds);
  view->setBackgroundColor(UIColor::whiteColor());
  auto self = std::static_pointer_cast<UIDocumentPickerViewController>(shared_from_this());
  const auto& paths = ZuDeviceMedia::shared()->documentPaths();
  CGFloat y = ZuPresentedBar::kContentTop + 10;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    auto button = std::make_shared<UIButton>(CGRect{15, y, bounds.width() - 30, 44});
    button->setTitleForState(std::filesystem::path(paths[i]).filename().string(), UIControlStateNormal);
    button->setTitleColorForState(UIColor::blackColor(), UIControlStateNormal);
    // The tag carries the position in the path list, which documentTapped() uses to find the
    // document again.
    button->setTag(static_cast<std::int64_t>(i));
    button->addTargetActionForControlEvents(self, &UIDocumentPickerViewController::documentTapped,
                                            UIControlEventTouchUpInside);
    view->addSubview(button);
    // 44 points of button and a gap of 10, so the rows start at 10, 64 and 118 below the bar.
    y += 54;
  }
  // The bar reaches under the status bar, so the clock stands on the colour
  // the app chose it for, never on the list's white.
  auto cancel = std::make_shared<UIBarButtonItem>("Cancel", UIBarButtonItemStyle::Plain);
  cancel->setTargetAction(self, &UIDocumentPickerViewController::cancelTapped);
  // Added after the buttons, so it lies above them.
  ZuPresentedBar::addToViewWithTitleItems(*view, "Browse", nullptr, cancel);
  setView(std::move(view));
}

void UIDocumentPickerViewController::documentTapped(UIButton& button) {
  const auto& paths = ZuDeviceMedia::shared()->documentPaths();
  const auto index = static_cast<std::size_t>(button.tag());
  // The list is read anew on a tap, so an index past its present end is ignored and the picker
  // stays open. A negative tag would become a huge index and be ignored too.
  if (index < paths.size()) pickDocumentsAtPaths({paths[index]});
}

void UIDocumentPickerViewController::cancelTapped() { cancel(); }
