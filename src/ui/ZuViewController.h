#pragma once
// ZuViewController: the base of the app's plain screens. It styles the
// navigation bar from the bundle (menu icon, tint, back button, hidden bar),
// opens documents that the app announces while it is the screen in front,
// answers the rotation rules of the configuration and reports user input to
// the idle time-out.
//
//   class Settings : public ZuViewController {
//     void viewDidLoad() override {
//       ZuViewController::viewDidLoad();
//       ...
//     }
//   };
//
// While visible (from will-appear to will-disappear) the screen observes
// "OnOpenFolderDocument" and "OnOpenPushedDocument" once each: with
// "ShowNotification" (absent means YES) it shows a top banner that opens the
// document when tapped, else it pushes the document screen at once.

#include <memory>

#include "platform/foundation/NSNotification.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIViewController.h"

class ZuViewController : public UIViewController {
 public:
  // NO until the screen first appeared, then YES for good.
  bool hasViewAppeared() const { return hasViewAppeared_; }
  void setHasViewAppeared(bool appeared) { hasViewAppeared_ = appeared; }
  // Set before the screen loads: YES removes the left bar button item.
  bool hideMenuButton() const { return hideMenuButton_; }
  void setHideMenuButton(bool hide) { hideMenuButton_ = hide; }

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidLoad() override;

  // On screens below the first of a stack, and when the bundle names a back
  // icon: a 32-point button with that icon, tinted with the bar's foreground
  // colour, that goes back on touch down.
  void setBackButton();
  // Pops this screen, animated, when navigationShouldPopOnBackButton agrees.
  void back();

  void onOpenFolderDocument(const NSNotification& notification);
  void onOpenPushedDocument(const NSNotification& notification);

  // Shows the image in the bar's title position, at its size in points (its
  // pixel size for the "JQV" build).
  void setNavigationBarImage(const std::shared_ptr<UIImage>& image);
  // Removes the hairline under the navigation bar.
  void hideNavigationBarBottomBorder();

  bool shouldAutorotate() const override;
  std::uint32_t supportedInterfaceOrientations() const override;

  // Records user input for the idle time-out, then passes on.
  std::shared_ptr<UIResponder> nextResponder() override;

 private:
  bool hasViewAppeared_ = false;
  bool hideMenuButton_ = false;
};
