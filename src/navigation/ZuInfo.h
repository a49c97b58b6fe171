#pragma once
// ZuInfo: the about screen: the organisation's "About" document from its root
// folder, over the whole screen. The side menu's info row opens it.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuInfo>(), true);
//
// The document comes from the device's store only; a missing one leaves the
// screen empty. Main loop only.

#include <memory>

#include "ui/ZuViewController.h"

class ZuDocumentViewer;

class ZuInfo : public ZuViewController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }

 private:
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
};
