/*
 * Builds the page's document viewer when the view loads and resets it when the page goes away.
 * Loading ends in one of three ways: it hands over to the unified folder, stops at a blank page
 * because no folder document id was found, or adds a viewer that fills the view. shouldKeepOpen_
 * is read only during loading, so it has to be set before the view loads, while isUsedInTabBar_
 * matters only at disappearance.
 */
#include "organisations/home/ZuOrganisationHome.h"

#include "app/ZuStatic.h"
#include "app/ZuUnifiedFolderOpener.h"
#include "app/ZuVariables.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBarController.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

void ZuOrganisationHome::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // A unified build shows its unified folder through the side menu instead.
  if ((ZuVapraSettings::bundleBool("Tellaro") || ZuVapraSettings::bundleBool("HasUnifiedFolder")) && !shouldKeepOpen_) {
    ZuUnifiedFolderOpener::openRegisteredUnifiedViewController();
    return;
  }
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  if (auto navigation = navigationController()) {
    if (!ZuVapraSettings::bundleBool("HideNavigationBar")) navigation->setNavigationBarHidden(false);
  }
  if (auto tabs = tabBarController()) {
    tabs->navigationItem()->setTitle(ZuVapraSettings::localizedString("TabBarHeaderOrganisation"));
  }
  organisation_ = ZuVariables::getSelectedOrganisation();
  navigationItem()->setTitle("");
  const std::string folderDocumentId = ZuLokariFolderDocumentManager::getFolderDocumentIdForDocumentWithTypeCode("Organisation");
  // The background and titles are already set by now, so the page stays blank and documentViewer_
  // stays null.
  if (folderDocumentId.empty()) return;
  auto style = ZuStatic::getDocumentViewerStyle();
  if (style) style->setArchivingEnabled(false);
  documentViewer_ =
      ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
          CGRect{0, 0, view()->width(), view()->height()}, folderDocumentId, {}, true, true, false, shared_from_this(),
          style);
  view()->addSubview(documentViewer_);
}

void ZuOrganisationHome::viewDidDisappear(bool animated) {
  ZuViewController::viewDidDisappear(animated);
  // A tab switch also makes the page disappear, and the viewer is built only in viewDidLoad, so
  // nothing here would fill it again after a reset.
  if (documentViewer_ && !isUsedInTabBar_) documentViewer_->reset();
}
