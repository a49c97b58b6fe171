/*
 * Decides once, as the view loads, whether the page shows a files view over the organisation's
 * shared folder or the empty-list view. The folder store's own knowledge is tried first; when it
 * names no content, a query one level deep settles the matter in its callback. Both ways end in
 * showFiles or showEmptyState, which hide the loading view, so that view stays up exactly as long
 * as the decision is open.
 */
#include "organisations/home/ZuOrganisationFiles.h"

#include <string>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "files/screens/ZuFilesViewer.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBarController.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"

ZuOrganisationFiles::~ZuOrganisationFiles() {
  // The files view leaves the stores it listens to.
  if (filesViewer_) filesViewer_->clearDocument();
}

// Either one is enough: a count of 0 with one sub-folder still shows the files view, so an empty
// sub-folder can be reached.
bool ZuOrganisationFiles::holdsFilesOrFolders(const ZuFolderInfo& folder) {
  return folder.folderFileAggregatedCount > 0 || !folder.folders.empty();
}

void ZuOrganisationFiles::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // The bundle's value is itself a key for the localized strings; without it the title stays as it
  // was.
  if (auto titleKey = ZuVapraSettings::bundleString("CustomFilesFolderName")) {
    navigationItem()->setTitle(ZuVapraSettings::localizedString(*titleKey));
  }
  const CGRect bounds{0, 0, view()->width(), view()->height()};
  loadingView_ = ZuLoadingView::loadingViewWithFrame(bounds);
  view()->addSubview(loadingView_);
  loadingView_->show();
  noItemsView_ =
      std::make_shared<ZuNoItemsView>(CGRect{0, 0, bounds.width(), 1}, ZuVapraSettings::localizedString("NoNewsItems"));
  noItemsView_->setHidden(true);
  view()->addSubview(noItemsView_);
  view()->setBackgroundColor(noItemsView_->backgroundColor());

  organisation_ = ZuVariables::getSelectedOrganisation();
  auto lokari = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto folders = lokari ? lokari->getFolderDocumentManager() : nullptr;
  // Must come before anything that reads organisation_, as showFiles uses it unchecked.
  if (!organisation_ || !folders) {
    showEmptyState();
    return;
  }
  const std::string sharedFolderId = organisation_->organisationSharedFolderId.value_or("");
  auto known = folders->getFolderInfoForFolderWithId(sharedFolderId);
  // A folder that is known but empty is not believed: it goes on to the query like an unknown one.
  if (known && holdsFilesOrFolders(*known)) {
    showFiles();
    return;
  }
  // The reply can come after the page has gone, so the callback holds it weakly and then does
  // nothing. shared_from_this requires that a shared_ptr owns the page by the time its view loads.
  std::weak_ptr<ZuOrganisationFiles> weak = std::static_pointer_cast<ZuOrganisationFiles>(shared_from_this());
  folders->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      1, {sharedFolderId}, {}, [weak](const auto& infos, const auto&, const auto&) {
        auto self = weak.lock();
        if (!self) return;
        // The order matters: the list is checked before its front, and the pointer before it is
        // read.
        if (infos.empty() || !infos.front() || !holdsFilesOrFolders(*infos.front())) {
          self->showEmptyState();
        } else {
          self->showFiles();
        }
      });
}

void ZuOrganisationFiles::showEmptyState() {
  view()->bringSubviewToFront(noItemsView_);
  noItemsView_->setHidden(false);
  loadingView_->hide();
}

void ZuOrganisationFiles::showFiles() {
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  if (auto tabs = tabBarController()) {
    tabs->navigationItem()->setTitle(ZuVapraSettings::localizedString("TabBarHeaderFiles"));
  }
  const std::string sharedFolderId = organisation_->organisationSharedFolderId.value_or("");
  // The shared folder is both the folder shown and the root.
  filesViewer_ = ZuFilesViewer::initWithFrameFolderIdRootFolderIdViewController(
      {0, 0, view()->width(), view()->height()}, sharedFolderId, sharedFolderId, shared_from_this());
  view()->addSubview(filesViewer_);
  loadingView_->hide();
  noItemsView_->setHidden(true);
}
