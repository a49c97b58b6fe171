#pragma once
// UIApplication: the running app: its delegate, its key window, whether it is
// in front, and the status bar's orientation. One per environment
// (ZuEnvironment.h), made on first use; each test environment has a fresh one:
//
//   UIApplication::sharedApplication()->setDelegate(appDelegate);
//
// Only valid on the main thread.

#include <memory>

#include "platform/uikit/UIInterfaceOrientation.h"
#include "platform/uikit/UIResponder.h"

class UITouch;
class UIWindow;

enum class UIApplicationState { Active = 0, Inactive = 1, Background = 2 };

// What the toolkit asks of the app's delegate.
class UIApplicationDelegate {
 public:
  virtual ~UIApplicationDelegate() = default;
  // The app's main window, or empty.
  virtual std::shared_ptr<UIWindow> window() const = 0;
};

class UIApplication : public UIResponder {
 public:
  static std::shared_ptr<UIApplication> sharedApplication();
  // Replaces the application; an empty pointer installs a fresh default.
  static void setSharedApplication(std::shared_ptr<UIApplication> application);

  // Held strongly, as the platform does for the app delegate.
  const std::shared_ptr<UIApplicationDelegate>& delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

  std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }
  void setKeyWindow(std::weak_ptr<UIWindow> window) { keyWindow_ = std::move(window); }

  UIApplicationState applicationState() const { return state_; }
  void setApplicationState(UIApplicationState state) { state_ = state; }

  UIInterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
  void setStatusBarOrientation(UIInterfaceOrientation orientation) { statusBarOrientation_ = orientation; }

  // Delivers a touch phase to the view it began in. Routing an event asks
  // each link of the chain from that view for its next responder, as the
  // platform does, so screens see every touch that passes through them.
  // A touch lifted inside the nearest view (from the touched one up) that
  // has an enabled tap recognizer runs its recognizers instead, and the
  // touched view hears it as cancelled.
  void sendEvent(UITouch& touch);

  // The end of the responder chain.
  std::shared_ptr<UIResponder> nextResponder() override { return nullptr; }

 private:
  std::shared_ptr<UIApplicationDelegate> delegate_;
  std::weak_ptr<UIWindow> keyWindow_;
  UIApplicationState state_ = UIApplicationState::Active;
  UIInterfaceOrientation statusBarOrientation_ = UIInterfaceOrientation::Portrait;
};
