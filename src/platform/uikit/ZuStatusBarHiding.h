#pragma once
// ZuStatusBarHiding: the status bar hidden for as long as it is held. A view
// that covers the bar's place while it shows (a drop-down banner) holds one
// from its show to the end of its dismissal; since the holder lets it go
// when it is destroyed too, a banner whose window goes away before its
// dismissal (a log-off that builds a new window) gives the bar back as well.
//
//   hiding_ = ZuStatusBarHiding::hideStatusBar();   // the bar goes
//   hiding_.reset();                                 // the bar comes back
//
// Main thread only.

#include <memory>

class UIApplication;

class ZuStatusBarHiding {
 public:
  // Hides the shared application's status bar.
  static std::unique_ptr<ZuStatusBarHiding> hideStatusBar();

  explicit ZuStatusBarHiding(std::weak_ptr<UIApplication> application);
  ZuStatusBarHiding(const ZuStatusBarHiding&) = delete;
  ZuStatusBarHiding& operator=(const ZuStatusBarHiding&) = delete;
  // Shows the bar again, unless the application is already gone.
  ~ZuStatusBarHiding();

 private:
  std::weak_ptr<UIApplication> application_;
};
