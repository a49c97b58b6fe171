/*
 * Hosts one document viewer for the tour and leads on when that document is closed. viewDidLoad
 * builds the viewer from the flags set earlier and passes this screen as its view controller.
 * onCloseDocument marks the tour finished, pushes the loading screen and only then has the beacon
 * notices checked. The viewer is kept while the tour lies below another screen and released once
 * it has left the stack.
 */
#include "organisations/ZuOrganisationTour.h"

#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "maps/ZuLokariBeaconManager.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIStoryboard.h"

ZuOrganisationTour::ZuOrganisationTour(std::string folderDocumentId) : folderDocumentId_(std::move(folderDocumentId)) {}

void ZuOrganisationTour::viewDidLoad() {
  ZuViewController::viewDidLoad();
  if (hideBackbutton_) navigationItem()->setHidesBackButton(true);
  ZuDocumentViewer::InsertProperties insertProperties;
  // The document gets this pair only on the onboarding route; elsewhere the list stays empty.
  if (fromOnboarding_) insertProperties.push_back({ZuValue("OnBoarding"), ZuValue("true")});
  documentViewer_ = ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
      CGRect{0, 0, view()->width(), view()->height()}, folderDocumentId_, std::move(insertProperties),
      shared_from_this(), ZuStatic::getDocumentViewerStyle());
  view()->addSubview(documentViewer_);
}

void ZuOrganisationTour::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (parentViewController() || !documentViewer_) return;  // still on the stack
  // The viewer is reset while it is still in the view tree; dropping the pointer last also makes a
  // second call return early.
  documentViewer_->reset();
  documentViewer_->removeFromSuperview();
  documentViewer_.reset();
}

void ZuOrganisationTour::onCloseDocument() {
  // Set before the push, so that the loading screen already finds the tour finished when it is
  // made.
  ZuStatic::setHasFinishedTour(true);
  // When the push fails the tour stays on screen, still marked finished, and the notices are not
  // checked.
  if (!pushOrganisationLoading(navigationController())) return;
  // The beacon notices parked while onboarding and the tour were unfinished.
  auto lokari = ZuStatic::lokari();
  if (auto beacons = lokari ? lokari->getBeaconManager() : nullptr) beacons->checkBeaconTriggeredLocationMessages();
}

bool ZuOrganisationTour::pushOrganisationLoading(const std::shared_ptr<UINavigationController>& navigation) {
  auto main = UIStoryboard::storyboardWithName("Main");
  if (!main || !navigation) return false;
  try {
    // The scene is made before the push begins, so an unknown identifier throws with the stack
    // unchanged.
    navigation->pushViewControllerAnimated(main->instantiateViewControllerWithIdentifier("ZuLokariLoadOrganisationVC"),
                                           false);
  } catch (const ZuException&) {
    // A build without the scene stays here.
    return false;
  }
  return true;
}
