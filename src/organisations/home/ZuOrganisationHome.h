#pragma once
// ZuOrganisationHome: the home tab of the organisation's tab bar: the
// organisation's information document (the first cached document of type
// "Organisation") full width and scrollable, or a blank page without one.
//
//   auto home = std::make_shared<ZuOrganisationHome>();
//   home->setIsUsedInTabBar(true);        // an edition's tab bar keeps the viewer
//
// The content is built once, when the view loads. Main loop only.

#include <memory>

#include "ui/ZuViewController.h"

class ZuDocumentViewer;
class ZuOrganisation;

class ZuOrganisationHome : public ZuViewController {
 public:
  // Shows the page in builds with a unified folder too (the side menu's).
  void setShouldKeepOpen(bool keepOpen) { shouldKeepOpen_ = keepOpen; }
  bool shouldKeepOpen() const { return shouldKeepOpen_; }
  // The viewer is not reset when the page disappears.
  void setIsUsedInTabBar(bool usedInTabBar) { isUsedInTabBar_ = usedInTabBar; }

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  // None without the organisation's document, or in a unified build.
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }

 private:
  bool shouldKeepOpen_ = false;
  bool isUsedInTabBar_ = false;
  std::shared_ptr<ZuOrganisation> organisation_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
};
