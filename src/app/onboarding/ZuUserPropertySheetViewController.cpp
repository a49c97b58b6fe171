/*
 * Finds the profile document in the root folder, reads the user's record and lays a viewer holding
 * those values over the screen. viewDidLoad() chooses the document once; loadUserPropertySheet()
 * then runs for the first showing and again whenever the screen reappears with a viewer. Once a
 * read is answered, either the viewer or the placeholder is on the screen, never both, and
 * documentViewer_ being set is what the appearance and back-button methods go by.
 */
#include "app/onboarding/ZuUserPropertySheetViewController.h"

#include <utility>

#include "app/ZuStatic.h"
#include "app/ZuLokari.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UINavigationItem.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"

void ZuUserPropertySheetViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  if (hideMenuButton()) navigationItem()->setLeftBarButtonItem(nullptr);
  // Without this object both managers stay null, no document is found, and the screen ends in the
  // same placeholder as for an organisation that has none.
  if (auto lokari = ZuStatic::lokari()) {
    folderDocumentManager_ = lokari->getFolderDocumentManager();
    documentManager_ = lokari->getDocumentManager();
  }
  const CGRect bounds = view()->bounds();
  loadingView_ = ZuLoadingView::loadingViewWithFrame({0, 0, bounds.size.width, bounds.size.height});
  // It and the placeholder follow the view, which the bar shortens once it shows.
  loadingView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(loadingView_);
  loadingView_->show();
  auto root = folderDocumentManager_ ? folderDocumentManager_->getFolderInfoForFolderWithTypeCode("Root") : nullptr;
  if (root && documentManager_) {
    // The first document with the code wins, and null entries are skipped.
    for (const auto& document : documentManager_->getDocumentsWithFolderId(root->folderId)) {
      if (document && document->documentCode() == kDocumentCode) {
        document_ = document;
        break;
      }
    }
  }
  if (!document_) {
    // An organisation without the document: nothing will load.
    loadingView_->hide();
    showNoItemsViewWithText(kNoDocumentText);
    return;
  }
  setTitle(document_->documentName());
  loadUserPropertySheet();
}

// Needs document_, so it does nothing on a screen whose viewDidLoad() found none. The old viewer
// stays until the answer arrives and is replaced in the callback.
void ZuUserPropertySheetViewController::loadUserPropertySheet() {
  auto lokari = ZuStatic::lokari();
  auto records = lokari ? lokari->getFolderDocumentObjectManager() : nullptr;
  if (!records || !document_) return;
  loadingView_->show();
  // The read may outlast the screen, so the callback holds it weakly. The cast of an expired
  // pointer gives null, which the check below turns into a plain return.
  auto weak = std::weak_ptr<UIViewController>(shared_from_this());
  records->getUserPropertySheetWithOnGetUserPropertySheet(
      [weak](const auto& id, std::int64_t, const auto& values, const auto& error) {
        auto self = std::static_pointer_cast<ZuUserPropertySheetViewController>(weak.lock());
        if (!self) return;
        self->loadingView_->hide();
        // Old content goes before the error is looked at, so a failed read also removes the
        // previous viewer and the placeholder never lies over stale values.
        if (self->documentViewer_) {
          self->documentViewer_->removeFromSuperview();
          self->documentViewer_.reset();
        }
        if (self->noItemsView_) {
          self->noItemsView_->removeFromSuperview();
          self->noItemsView_.reset();
        }
        const CGRect bounds = self->view()->bounds();
        if (error) {
          self->showNoItemsViewWithText(kFailedText);
          return;
        }
        // The stand-in window has no safe-area insets: the viewer takes the
        // screen's whole height.
        auto style = ZuStatic::getDocumentViewerStyle();
        // The record has just been read, so the viewer gets its values and id through the style
        // and is told not to fetch the object itself.
        style->setIsUserPropertySheet(true);
        style->setDisallowFolderDocumentObjectGet(true);
        style->setFolderDocumentObjectPropertyValues(values);
        // A user without a stored record has no id; the viewer then gets an empty one.
        style->setFolderDocumentObjectId(id.value_or(""));
        style->setSaveObjectOnClose(self->saveObjectOnClose_);
        self->documentViewer_ = ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
            {0, 0, bounds.size.width, bounds.size.height}, self->document_->folderDocumentId(), {}, self, style);
        // Otherwise the frame given above would be turned into constraints of its own, which would
        // compete with the four below once the view changes size.
        self->documentViewer_->setTranslatesAutoresizingMaskIntoConstraints(false);
        self->view()->setBackgroundColor(style->backgroundColor());
        self->view()->addSubview(self->documentViewer_);
        UIView* container = self->view().get();
        // The viewer must already be in the view here, since constraints between two views need a
        // common ancestor. Pinning the four edges makes it follow the view when the bar shortens
        // it.
        NSLayoutConstraint::activateConstraints({
            NSLayoutConstraint::constraintWithItem(self->documentViewer_, NSLayoutAttribute::Leading, container,
                                                   NSLayoutAttribute::Leading),
            NSLayoutConstraint::constraintWithItem(self->documentViewer_, NSLayoutAttribute::Trailing, container,
                                                   NSLayoutAttribute::Trailing),
            NSLayoutConstraint::constraintWithItem(self->documentViewer_, NSLayoutAttribute::Top, container,
                                                   NSLayoutAttribute::Top),
            NSLayoutConstraint::constraintWithItem(self->documentViewer_, NSLayoutAttribute::Bottom, container,
                                                   NSLayoutAttribute::Bottom),
        });
      });
}

// Replaces an earlier placeholder and leaves the loading view alone, so both callers hide that
// first.
void ZuUserPropertySheetViewController::showNoItemsViewWithText(const std::string& text) {
  if (noItemsView_) noItemsView_->removeFromSuperview();
  const CGRect bounds = view()->bounds();
  noItemsView_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, bounds.size.width, bounds.size.height}, text);
  noItemsView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(noItemsView_);
  view()->setBackgroundColor(noItemsView_->backgroundColor());
}

void ZuUserPropertySheetViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // On the first appearance there is no viewer yet, and viewDidLoad() has already started the
  // read. The check keeps that read from being sent twice.
  if (documentViewer_) loadUserPropertySheet();
}

void ZuUserPropertySheetViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (!documentViewer_) return;
  documentViewer_->viewWillDisappear();
  // A screen that is merely covered by a pushed one still has its parent, so its viewer is not
  // reset. This calls the viewer's own reset(), not the pointer's: documentViewer_ stays set.
  if (!parentViewController()) documentViewer_->reset();
}

bool ZuUserPropertySheetViewController::navigationShouldPopOnBackButton() {
  return documentViewer_ ? documentViewer_->navigationShouldPopOnBackButton() : true;
}
