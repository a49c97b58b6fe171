#include "navigation/ZuInfo.h"

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "organisations/model/ZuOrganisation.h"
#include "settings/KemColor.h"

void ZuInfo::viewDidLoad() {
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  auto style = ZuStatic::getDocumentViewerStyle();
  style->setArchivingEnabled(false);
  auto organisation = ZuVariables::getSelectedOrganisation();
  documentViewer_ = ZuDocumentViewer::
      initWithFrameDocumentCodeFolderIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
          view()->bounds(), "About", organisation ? organisation->organisationRootFolderId.value_or("") : "", {}, true,
          true, false, 0, false, shared_from_this(), style);
  documentViewer_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(documentViewer_);
  ZuViewController::viewDidLoad();
}

void ZuInfo::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  documentViewer_->viewWillAppear();
}

void ZuInfo::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  documentViewer_->viewWillDisappear();
  // Leaving for good: the viewer lets go of the screen and the store.
  if (!parentViewController()) documentViewer_->reset();
}
