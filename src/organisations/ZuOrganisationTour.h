#pragma once
// ZuOrganisationTour: the screen that shows the organisation's tour
// document, after onboarding or from a status screen. Closing the document
// marks the tour finished and goes on to the organisation-loading screen.
//
//   auto tour = std::make_shared<ZuOrganisationTour>(tourDocument->folderDocumentId());
//   tour->setHideBackbutton(true);
//   tour->setFromOnboarding(true);       // the document sees ("OnBoarding", "true")
//   navigation->pushViewControllerAnimated(tour, true);
//
// The content is built once, when the view loads; set the flags before.
// Leaving the navigation stack resets the viewer. Main loop only.

#include <memory>
#include <string>

#include "documents/screen/ZuDocumentScreenHost.h"
#include "ui/ZuViewController.h"

class UINavigationController;
class ZuDocumentViewer;

class ZuOrganisationTour : public ZuViewController, public ZuDocumentScreenHost {
 public:
  explicit ZuOrganisationTour(std::string folderDocumentId);

  void setHideBackbutton(bool hide) { hideBackbutton_ = hide; }
  bool hideBackbutton() const { return hideBackbutton_; }
  void setFromOnboarding(bool fromOnboarding) { fromOnboarding_ = fromOnboarding; }
  bool fromOnboarding() const { return fromOnboarding_; }
  const std::string& folderDocumentId() const { return folderDocumentId_; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // The document's close: the tour is finished, the organisation-loading
  // screen follows without animation.
  bool respondsToOnCloseDocument() const override { return true; }
  void onCloseDocument() override;

  // Pushes the storyboard's organisation-loading screen without animation;
  // NO when there is no navigation, storyboard "Main" or scene. The
  // onboarding's finish goes the same way.
  static bool pushOrganisationLoading(const std::shared_ptr<UINavigationController>& navigation);

  // None before the view loads.
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }

 private:
  std::string folderDocumentId_;
  bool hideBackbutton_ = false;
  bool fromOnboarding_ = false;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
};
