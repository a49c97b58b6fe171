#pragma once
// UIScreen: the device's display, its size in points and its pixel scale.
//
// The main screen starts as a 375 x 667 point phone screen at scale 2.
// The screen also tells whether the device is a phone or a tablet. The
// environment (ZuEnvironment.h) holds it; tests that depend on the screen
// install their own in their fresh environment:
//
//   UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 1.0));

#include <memory>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIUserInterfaceIdiom.h"

class UIScreen {
 public:
  UIScreen(CGRect bounds, CGFloat scale, UIUserInterfaceIdiom idiom = UIUserInterfaceIdiom::Phone);

  // The screen of the device. Only valid on the main thread.
  static std::shared_ptr<UIScreen> mainScreen();
  // Replaces the main screen; an empty pointer restores the default.
  static void setMainScreen(std::shared_ptr<UIScreen> screen);

  CGRect bounds() const { return bounds_; }
  void setBounds(CGRect bounds) { bounds_ = bounds; }
  CGFloat scale() const { return scale_; }
  void setScale(CGFloat scale) { scale_ = scale; }
  UIUserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
  void setUserInterfaceIdiom(UIUserInterfaceIdiom idiom) { idiom_ = idiom; }

 private:
  CGRect bounds_;
  CGFloat scale_;
  UIUserInterfaceIdiom idiom_;
};
