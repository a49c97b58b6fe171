/*
 * Finds the one document to show for a folder and puts a viewer for it over the screen.
 * viewDidLoad sets up a loading view and a hidden message, then loadDocument picks the source: the
 * document store on the device without a connection, else a query to the folder manager. Both ways
 * end in showDocumentWithFolderDocumentId or showNoItemsView, and each of these hides the loading
 * view.
 */
#include "app/content/ZuFolderFullRenderViewController.h"

#include "app/ZuInternetConnection.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"

void ZuFolderFullRenderViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  auto lokari = ZuStatic::lokari();
  auto folders = lokari ? lokari->getFolderDocumentManager() : nullptr;
  // Without a folder manager or folder info the title stays as it was.
  if (auto info = folders ? folders->getFolderInfoForFolderWithId(folderId) : nullptr) setTitle(info->folderName);
  const CGRect bounds = view()->bounds();
  // Both follow the view, which the bar shortens once it shows.
  loadingView_ = ZuLoadingView::loadingViewWithFrame(bounds);
  loadingView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(loadingView_);
  loadingView_->show();
  noItemsView_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, bounds.width(), 1},
                                                 ZuVapraSettings::localizedString("NoNewsItems"));
  noItemsView_->setHidden(true);
  view()->addSubview(noItemsView_);
  view()->setBackgroundColor(noItemsView_->backgroundColor());
  // Comes last because loadDocument can finish within this call, and both of its outcomes use the
  // views made above.
  loadDocument();
}

void ZuFolderFullRenderViewController::loadDocument() {
  auto lokari = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto connection = lokari ? lokari->getInternetConnectionManager() : nullptr;
  // A connection value of 1 means there is none. A missing connection manager counts as connected;
  // if the folder manager is missing too, the message shows.
  if (connection && connection->connection() == 1) {
    auto documents = lokari->getDocumentManager();
    const auto cached = documents ? documents->getDocumentsWithFolderId(folderId) : ZuDocumentManager::Documents{};
    if (!cached.empty() && cached.front()) {
      showDocumentWithFolderDocumentId(cached.front()->folderDocumentId());
    } else {
      showNoItemsView();
    }
    return;
  }
  auto folders = lokari ? lokari->getFolderDocumentManager() : nullptr;
  auto languages = lokari ? lokari->getLokariFolderDocumentManager() : nullptr;
  if (!folders) {
    showNoItemsView();
    return;
  }
  // The query holds the screen weakly, so a screen closed meanwhile can go away and its answer is
  // dropped.
  std::weak_ptr<UIViewController> weak = shared_from_this();
  folders->queryDocumentsWithFolderIdsLanguagesOnQueryDocuments(
      {folderId}, languages ? languages->getActiveDocumentLanguages() : ZuFolderDocumentManager::Languages{},
      [weak](const auto& folderDocuments, const auto&, const auto& error) {
        auto self = std::static_pointer_cast<ZuFolderFullRenderViewController>(weak.lock());
        if (!self) return;
        // An error, an empty list and a null first entry all lead to the same message.
        if (!error && !folderDocuments.empty() && folderDocuments.front()) {
          self->showDocumentWithFolderDocumentId(folderDocuments.front()->folderDocumentId());
        } else {
          self->showNoItemsView();
        }
      });
}

void ZuFolderFullRenderViewController::showDocumentWithFolderDocumentId(const std::string& folderDocumentId) {
  documentViewer_ =
      ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
          view()->bounds(), folderDocumentId, {}, true, true, false, shared_from_this(),
          ZuStatic::getDocumentViewerStyle());
  documentViewer_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Added after the loading view, so the viewer lies above it.
  view()->addSubview(documentViewer_);
  loadingView_->hide();
}

void ZuFolderFullRenderViewController::showNoItemsView() {
  noItemsView_->setHidden(false);
  loadingView_->hide();
}

void ZuFolderFullRenderViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  // A screen that still has a parent, as when another is pushed over it, keeps its viewer for the
  // return; one taken out of its parent resets it.
  if (!parentViewController() && documentViewer_) documentViewer_->reset();
}
