#pragma once
// ZuWeakDocumentViewerUpdateHandler: hands a document viewer container's
// layout report to the screen that hosts it without keeping the screen
// alive: the screen owns the container, and the container's registry holds
// its handlers strongly, so a screen registers this forwarder, not itself.
//
//   viewer->registerUpdateHandler(
//       std::make_shared<ZuWeakDocumentViewerUpdateHandler<ZuLogin>>(weakLoginScreen));

#include <memory>
#include <utility>

#include "documents/ZuDocumentViewerUpdateHandler.h"

template <class Owner>
class ZuWeakDocumentViewerUpdateHandler : public ZuDocumentViewerUpdateHandler {
 public:
  explicit ZuWeakDocumentViewerUpdateHandler(std::weak_ptr<Owner> owner) : owner_(std::move(owner)) {}

  void onUIRefreshFinished() override {
    if (auto owner = owner_.lock()) owner->onUIRefreshFinished();
  }

 private:
  std::weak_ptr<Owner> owner_;
};
