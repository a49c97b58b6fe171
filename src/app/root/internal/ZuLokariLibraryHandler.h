#pragma once
// ZuLokariLibraryHandler: hands the library's logon reports to the
// composition root without keeping the root alive: the root holds the
// library, and the library holds its handlers strongly.

#include <memory>
#include <utility>

#include "app/root/ZuLokariBuilder.h"
#include "library/MapUpdateHandler.h"

class ZuLokariLibraryHandler : public MapUpdateHandler {
 public:
  explicit ZuLokariLibraryHandler(std::weak_ptr<ZuLokariBuilder> lokari) : lokari_(std::move(lokari)) {}

  void onLogon() override {
    if (auto lokari = lokari_.lock()) lokari->onLogon();
  }
  void onLogoff() override {
    if (auto lokari = lokari_.lock()) lokari->onLogoff();
  }

 private:
  std::weak_ptr<ZuLokariBuilder> lokari_;
};
