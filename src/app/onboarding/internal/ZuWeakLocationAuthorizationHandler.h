#pragma once
// ZuWeakLocationAuthorizationHandler: hands the library's answer to a
// location-permission request to a screen without keeping it alive, and
// nothing else: the screen's sign-in listener is registered on its own, so
// that the answer's unregistering never stops a sign-in in progress.
//
//   location_ = std::make_shared<ZuWeakLocationAuthorizationHandler<ZuOnboardingViewController>>(weakSelf);
//   library->registerUpdateHandler(location_);

#include <memory>
#include <utility>

#include "library/MapUpdateHandler.h"

template <class Screen>
class ZuWeakLocationAuthorizationHandler : public MapUpdateHandler {
 public:
  explicit ZuWeakLocationAuthorizationHandler(std::weak_ptr<Screen> screen) : screen_(std::move(screen)) {}

  void onAuthorizationForLocationUpdatesChanged(bool granted) override {
    if (auto screen = screen_.lock()) screen->onAuthorizationForLocationUpdatesChanged(granted);
  }

 private:
  std::weak_ptr<Screen> screen_;
};
