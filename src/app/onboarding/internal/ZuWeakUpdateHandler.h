#pragma once
// ZuWeakUpdateHandler: hands the library's events that the onboarding
// screens hear to a screen without keeping it alive: a screen holds the
// library, and the library holds its handlers strongly.
//
//   handler_ = std::make_shared<ZuWeakUpdateHandler<ZuRegisterViewController>>(weakSelf);
//   library->registerUpdateHandler(handler_);

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "library/MapUpdateHandler.h"

template <class Screen>
class ZuWeakUpdateHandler : public MapUpdateHandler {
 public:
  explicit ZuWeakUpdateHandler(std::weak_ptr<Screen> screen) : screen_(std::move(screen)) {}

  void onRegisteredUserPasswordException(const std::string& userCode, const std::string& password,
                                         const std::optional<ZuException>& exception) override {
    if (auto screen = screen_.lock()) screen->onRegisteredUserPasswordException(userCode, password, exception);
  }
  void onLogon() override {
    if (auto screen = screen_.lock()) screen->onLogon();
  }
  void onLogoff() override {
    if (auto screen = screen_.lock()) screen->onLogoff();
  }

 private:
  std::weak_ptr<Screen> screen_;
};
