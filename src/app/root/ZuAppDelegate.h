#pragma once
// ZuAppDelegate: the application delegate, which prepares the app at launch.
//
//   auto delegate = std::make_shared<ZuAppDelegate>();
//   UIApplication::sharedApplication()->setDelegate(delegate);
//   delegate->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), {});

#include <memory>
#include <string>

#include "platform/uikit/UIApplication.h"

class UIWindow;

class ZuAppDelegate : public UIApplicationDelegate {
 public:
  std::shared_ptr<UIWindow> window() const override { return window_; }
  void setWindow(std::shared_ptr<UIWindow> window) override { window_ = std::move(window); }

  // Runs at every launch: when the configuration asks for https, sets the
  // user-defaults flag "ZuUseHTTPS", which every send reads; nothing clears
  // it.
  bool applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                                const LaunchOptions& options) override;

 private:
  std::shared_ptr<UIWindow> window_;
};
