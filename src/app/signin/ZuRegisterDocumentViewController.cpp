/*
 * Finds the registration document by its code and shows it in a viewer that fills the screen.
 * Loading is a chain begun in viewDidLoad: log on anonymously if the library is logged off, find
 * the root folder, find the document in it, then replace the loading view with the viewer. The
 * steps that wait for an answer hold the screen only weakly, so an answer that comes after the
 * screen has gone does nothing.
 */
#include "app/signin/ZuRegisterDocumentViewController.h"

#include "app/ZuStatic.h"
#include "app/ZuLokari.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentCodeLookup.h"
#include "documents/ZuDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "library/MapLibraryManager.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuLoadingView.h"

namespace {

// Serves as both the type code and the name of the folder; a match needs both.
constexpr const char* kRootFolder = "Root";

// The stores exist only once the library has logged on.
std::shared_ptr<ZuFolderDocumentManager> folderStore() {
  // Asked for at each use and not kept in a field, since a pointer taken before the logon could be
  // null.
  auto root = ZuStatic::lokari();
  return root ? root->getFolderDocumentManager() : nullptr;
}

std::shared_ptr<ZuDocumentManager> documentStore() {
  auto root = ZuStatic::lokari();
  return root ? root->getDocumentManager() : nullptr;
}

}  // namespace

// Needs the screen to be owned by a shared_ptr already, so it cannot be used in a constructor.
std::weak_ptr<ZuRegisterDocumentViewController> ZuRegisterDocumentViewController::weakSelf() {
  return std::static_pointer_cast<ZuRegisterDocumentViewController>(shared_from_this());
}

void ZuRegisterDocumentViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  setEdgesForExtendedLayout(UIRectEdgeNone);
  if (auto root = ZuStatic::lokari()) mapLibraryManager_ = root->getMapLibraryManager();
  loadingView_ = ZuLoadingView::loadingViewWithFrame(
      {0, 0, UIScreen::mainScreen()->bounds().size.width, view()->bounds().size.height});
  // Both follow the view, which the bar shortens once it shows.
  loadingView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(loadingView_);
  loadingView_->show();
  // Comes last because, with the library logged on and the root folder known, the search starts
  // within this call, and its end hides the loading view made above.
  loadAccount();
}

void ZuRegisterDocumentViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  navigationBar_.showFor(*this);
}

void ZuRegisterDocumentViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Only when restoreAfter() returns true is the viewer reset; otherwise it keeps its document.
  if (!navigationBar_.restoreAfter(*this)) return;
  if (documentViewer_) documentViewer_->reset();
}

void ZuRegisterDocumentViewController::loadAccount() {
  if (!mapLibraryManager_) return;
  // Any state but logged off will do, so a person signed in with an account is not logged on
  // anonymously over it.
  if (mapLibraryManager_->state() != MapLibraryManager::kLoggedOff) {
    loadAppFormsFolder();
    return;
  }
  auto weak = weakSelf();
  mapLibraryManager_->logonAnonymousWithOnLogon([weak](bool success, bool, const MapLibraryManager::Failure&) {
    auto self = weak.lock();
    if (self && success) self->loadAppFormsFolder();
  });
}

void ZuRegisterDocumentViewController::loadAppFormsFolder() {
  auto folders = folderStore();
  if (!folders) return;
  // A root folder the store already knows saves the query below.
  if (auto root = folders->getFolderInfoForFolderWithTypeCodeFolderName(kRootFolder, kRootFolder)) {
    loadDocumentWithFolderId(root->folderId);
    return;
  }
  auto weak = weakSelf();
  folders->queryFoldersWithFilterFolderRecursionDepthFolderIdsLanguagesOnQueryFolders(
      2, {}, {},
      [weak](const ZuFolderDocumentManager::FolderInfos& found, const ZuFolderDocumentManager::Ids&,
             const ZuFolderDocumentManager::Error& error) {
        auto self = weak.lock();
        if (!self || error) return;
        // Entries may be null. A folder of type "Root" with another name is passed over, and the
        // first full match ends the loop, so a duplicate starts no second search.
        for (const auto& folder : found) {
          if (folder && folder->folderTypeCode == kRootFolder && folder->folderName == kRootFolder) {
            self->loadDocumentWithFolderId(folder->folderId);
            return;
          }
        }
      });
}

void ZuRegisterDocumentViewController::loadDocumentWithFolderId(const std::string& folderId) {
  auto weak = weakSelf();
  ZuDocumentCodeLookup::findDocumentWithDocumentCodeFolderIdOnFound(
      documentStore(), folderStore(), kRegisterDocumentCode, folderId, [weak](const std::shared_ptr<ZuDocument>& found) {
        // Both checks are needed: the screen may have gone meanwhile, and the search may have
        // found nothing.
        auto self = weak.lock();
        if (self && found) self->showDocumentWithFolderDocumentId(found->folderDocumentId());
      });
}

void ZuRegisterDocumentViewController::showDocumentWithFolderDocumentId(const std::string& folderDocumentId) {
  // The style is completed before the viewer is made, because it is handed over at creation.
  auto style = ZuStatic::getDocumentViewerStyle();
  style->setArchivingEnabled(false);
  style->setPostDocumentSuccessDescription(ZuVapraSettings::localizedString("RegisterSuccessNotification"));
  // An earlier viewer has to leave the view before the field is overwritten; the view would
  // otherwise keep it beneath the new one.
  if (documentViewer_) {
    documentViewer_->reset();
    documentViewer_->removeFromSuperview();
  }
  documentViewer_ = ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
      {0, 0, UIScreen::mainScreen()->bounds().size.width, view()->bounds().size.height}, folderDocumentId, {},
      shared_from_this(), style);
  documentViewer_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The viewer goes in above the loading view, which is hidden only afterwards, so no empty screen
  // shows in between.
  view()->addSubview(documentViewer_);
  if (loadingView_) loadingView_->hide();
}
