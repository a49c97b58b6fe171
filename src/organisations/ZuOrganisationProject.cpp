/*
 * Shows one project document, found in two steps: a folder by its type, then a document in that
 * folder by its code. The choice of project reaches the screen through the selected organisation,
 * so chooseProjectFolderTypeCodeOfOrganisation has to run before the view loads unless the root
 * folder is used. viewDidLoad does the whole search and leaves the viewer null at the first
 * missing piece; the later methods therefore test the viewer before they pass appearance,
 * disappearance and the back button on to it.
 */
#include "organisations/ZuOrganisationProject.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/ZuVapraSettings.h"

void ZuOrganisationProject::chooseProjectFolderTypeCodeOfOrganisation(
    const std::string& folderTypeCode, const std::shared_ptr<ZuOrganisation>& organisation) {
  // Without an organisation nothing changes, and the earlier selection stays.
  if (!organisation) return;
  organisation->organisationProjectFolderTypeCode = folderTypeCode;
  auto lokari = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  // Keeping the choice needs an organisation manager; without one the organisation is still
  // selected below, with its new type in memory.
  if (lokari && lokari->getOrganisationManager()) lokari->getOrganisationManager()->persistOrganisation(organisation);
  ZuVariables::setSelectedOrganisation(organisation);
}

void ZuOrganisationProject::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // An empty code counts as none. The bundle may have no default either, which the check below
  // catches.
  if (!documentCode_ || documentCode_->empty()) documentCode_ = ZuVapraSettings::bundleString("DefaultProjectDocumentCode");
  auto organisation = ZuVariables::getSelectedOrganisation();
  auto lokari = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto folders = lokari ? lokari->getFolderDocumentManager() : nullptr;
  auto documents = lokari ? lokari->getDocumentManager() : nullptr;
  if (!organisation || !folders || !documents || !documentCode_) return;
  // The flag wins over the organisation's own type. An organisation without a type asks for the
  // empty type code.
  auto folder = folders->getFolderInfoForFolderWithTypeCode(
      useRootFolder_ ? "Root" : organisation->organisationProjectFolderTypeCode.value_or(""));
  if (!folder) return;
  // Written to the shared organisation as soon as the folder is known, even when the search below
  // finds no document.
  organisation->organisationProjectFolderId = folder->folderId;
  for (const auto& candidate : documents->getDocumentsWithFolderId(folder->folderId)) {
    // The first document with the code wins; later ones with the same code are not looked at.
    if (candidate && candidate->documentCode() == *documentCode_) {
      document_ = candidate;
      break;
    }
  }
  if (!document_) return;
  navigationItem()->setTitle(document_->documentName());
  documentViewer_ = ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
      CGRect{0, 0, view()->width(), view()->height()}, document_->folderDocumentId(), {}, shared_from_this(),
      ZuStatic::getDocumentViewerStyle());
  view()->addSubview(documentViewer_);
}

void ZuOrganisationProject::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  if (documentViewer_) documentViewer_->viewWillAppear();
}

void ZuOrganisationProject::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (!documentViewer_) return;
  documentViewer_->viewWillDisappear();
  // A screen covered by another still has its parent and keeps its content; one that was popped
  // has none.
  if (!parentViewController()) documentViewer_->reset();
}

bool ZuOrganisationProject::navigationShouldPopOnBackButton() {
  return !documentViewer_ || documentViewer_->navigationShouldPopOnBackButton();
}
