#pragma once
// ZuPresentedBar: the bar of a screen the toolkit presents on its own (the
// file preview, the in-app browser, the photo picker), as the platform draws
// one: under the status bar, the screen's title in the middle and its Done or
// Cancel item at a side, in the look the appearance bar gives every bar.
//
//   auto done = std::make_shared<UIBarButtonItem>("Done", UIBarButtonItemStyle::Done);
//   done->setTargetAction(self, &Preview::donePressed);
//   ZuPresentedBar::addToViewWithTitleItems(*view(), name_, done, nullptr);
//   // content from ZuPresentedBar::kContentTop down

#include <memory>
#include <string>

#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"

class ZuPresentedBar {
 public:
  // Where the screen's content starts: below the status bar and the bar.
  static constexpr CGFloat kContentTop = UINavigationController::kStatusBarHeight + UINavigationBar::kHeight;

  // Adds the bar across the top of the view; either item may be empty.
  static std::shared_ptr<UINavigationBar> addToViewWithTitleItems(UIView& view, std::string title,
                                                                  std::shared_ptr<UIBarButtonItem> left,
                                                                  std::shared_ptr<UIBarButtonItem> right);
};
