/*
 * Shows one document by building a viewer for the current bounds and throwing it away whenever the
 * document or the size changes. refreshUI is the single place that builds it, reached from
 * loading, from showDocumentFolderId and from a layout pass with a new size. The appearance and
 * back-button calls are passed on to the viewer of the moment.
 */
#include "organisations/news/ZuOrganisationNewsDetail.h"

#include <utility>

#include "app/ZuStatic.h"
#include "documents/ZuDocument.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationItem.h"

// The style is settled once here, so each viewer built later uses the same one.
ZuOrganisationNewsDetail::ZuOrganisationNewsDetail(std::shared_ptr<ZuDocument> document, std::string folderId,
                                                   std::shared_ptr<ZuDocumentViewerStyle> documentViewerStyle)
    : document_(std::move(document)),
      folderId_(std::move(folderId)),
      documentViewerStyle_(documentViewerStyle ? std::move(documentViewerStyle) : ZuStatic::getDocumentViewerStyle()) {}

std::string ZuOrganisationNewsDetail::titleForDocument(const ZuDocument* document) {
  // No document gives an empty title; the fixed word is only for a document with neither label
  // code nor name.
  if (!document) return "";
  if (!document->documentTypeLabelCode().empty()) return document->documentTypeLabelCode();
  if (!document->documentName().empty()) return document->documentName();
  return "Bericht";
}

void ZuOrganisationNewsDetail::viewDidLoad() {
  ZuViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.937, 0.937, 0.957, 1));
  refreshUI();
}

void ZuOrganisationNewsDetail::showDocumentFolderId(std::shared_ptr<ZuDocument> document, std::string folderId) {
  document_ = std::move(document);
  folderId_ = std::move(folderId);
  // Before the view has loaded the document is just stored, and viewDidLoad shows it.
  if (isViewLoaded()) refreshUI();
}

void ZuOrganisationNewsDetail::refreshUI() {
  if (documentViewer_) {
    documentViewer_->reset();
    documentViewer_->removeFromSuperview();
    documentViewer_ = nullptr;
  }
  navigationItem()->setTitle(titleForDocument(document_.get()));
  // Remembered so that the next layout pass can tell a real change from a repeat; without it, each
  // pass would rebuild the viewer.
  shownSize_ = view()->bounds().size;
  documentViewer_ = ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
      view()->bounds(), document_ ? document_->folderDocumentId() : "", {}, shared_from_this(), documentViewerStyle_);
  view()->addSubview(documentViewer_);
}

void ZuOrganisationNewsDetail::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  // A detail beside a list gets its size after it loaded: the document is
  // laid out again for the size it has.
  const CGSize size = view()->bounds().size;
  // Loaded at 320 by 480 and laid out at 700 by 768, it rebuilds once; the next pass finds equal
  // sizes.
  if (size.width != shownSize_.width || size.height != shownSize_.height) refreshUI();
}

void ZuOrganisationNewsDetail::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  if (documentViewer_) documentViewer_->viewWillAppear();
}

void ZuOrganisationNewsDetail::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (documentViewer_) documentViewer_->viewWillDisappear();
}

bool ZuOrganisationNewsDetail::navigationShouldPopOnBackButton() {
  // The viewer may hold the back button for itself; without a viewer the screen simply pops.
  return documentViewer_ ? documentViewer_->navigationShouldPopOnBackButton() : true;
}
