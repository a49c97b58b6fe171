#pragma once
// UISplitViewController: two screens side by side, the first (the list) in a
// column of 320 points at the left, the last (the detail) in the rest of the
// width; on a screen too narrow for two columns (a phone in portrait) the
// first takes the upper half below the bars and the last the lower. On a
// narrow screen in portrait the platform may hide the first one; it asks
// its delegate first, and a delegate that answers NO keeps it shown.
//
//   auto split = std::make_shared<UISplitViewController>();
//   split->setViewControllers({list, detail});
//   split->setDelegate(split);            // never hide the list
//   navigation->pushViewControllerAnimated(split, true);
//
// Both screens are children: they appear and disappear with the split
// screen. Main loop only.

#include <memory>
#include <vector>

#include "platform/uikit/UIInterfaceOrientation.h"
#include "platform/uikit/UIViewController.h"

class UISplitViewController;

class UISplitViewControllerDelegate {
 public:
  virtual ~UISplitViewControllerDelegate() = default;
  // Whether the first screen hides in the orientation; the default hides it
  // in portrait.
  virtual bool splitViewControllerShouldHideViewControllerInOrientation(UISplitViewController& /*split*/,
                                                                        UIViewController& /*viewController*/,
                                                                        UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientation::Portrait ||
           orientation == UIInterfaceOrientation::PortraitUpsideDown;
  }
};

class UISplitViewController : public UIViewController {
 public:
  // The width of the first column.
  static constexpr CGFloat kPrimaryColumnWidth = 320;

  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return childViewControllers(); }
  // Replaces both screens; the first is the list, the last the detail.
  void setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& viewControllers);

  std::shared_ptr<UISplitViewControllerDelegate> delegate() const { return delegate_.lock(); }
  // Lays the screens out again by the new delegate's answer.
  void setDelegate(std::weak_ptr<UISplitViewControllerDelegate> delegate);

  // Whether the first screen shows in the orientation, by the delegate's
  // answer (the default's without one).
  bool isPrimaryShownInOrientation(UIInterfaceOrientation orientation);

  void loadView() override;
  void viewWillLayoutSubviews() override;

 private:
  void layoutColumns();

  std::weak_ptr<UISplitViewControllerDelegate> delegate_;
};
