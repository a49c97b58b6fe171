/*
 * Shows one document on a screen of its own, found in the document store by type code, by folder
 * document id, or by version and code. loadDocument() is the centre: it looks the document up,
 * shows a spinner while there is none, and otherwise puts a container or a bare renderer into the
 * view. Callbacks from the store, which the screen listens to from the time it appears until it
 * disappears, call it again when something arrives. When the screen leaves the navigation stack
 * with a viewer in place, the viewer is reset first and the screen's own fields after it.
 */
#include "documents/viewer/ZuOrganisationDocument.h"

#include <algorithm>
#include <utility>

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "app/ZuLokari.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/internal/ZuWeakDocumentUpdateHandler.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UINavigationItem.h"
#include "ui/ZuLoadFailureView.h"
#include "ui/ZuLoadingView.h"

namespace {

// An empty string counts as absent, so an id set to "" takes the same path as one that was never
// set.
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

ZuOrganisationDocument::ZuOrganisationDocument(std::string folderDocumentId)
    : folderDocumentId(std::move(folderDocumentId)), showNotificationOnObjectSet(true) {}

// The lookup is skipped for a document handed in. Its ids are copied because loadDocument()
// chooses the kind of viewer by folderDocumentId and makeStyle() passes the object id on. A null
// document is accepted and leaves both unset.
ZuOrganisationDocument::ZuOrganisationDocument(std::shared_ptr<ZuDocument> document)
    : showNotificationOnObjectSet(true), document_(std::move(document)) {
  if (document_) {
    folderDocumentId = document_->folderDocumentId();
    folderDocumentObjectId = document_->folderDocumentObjectId();
  }
}

ZuOrganisationDocument::ZuOrganisationDocument(std::string folderDocumentId, bool createObjectOnSave,
                                               std::string createObjectFolderId)
    : folderDocumentId(std::move(folderDocumentId)),
      showNotificationOnObjectSet(true),
      createObjectOnSave_(createObjectOnSave),
      createObjectFolderId_(std::move(createObjectFolderId)) {}

// Leaves folderDocumentId unset, which makes loadDocument() search by version and code and show a
// bare renderer.
ZuOrganisationDocument::ZuOrganisationDocument(std::string documentCode, std::int32_t documentVersionNumber,
                                               std::string folderId, std::string organisationCode,
                                               bool fullWidthImages, bool autoRefresh)
    : showNotificationOnObjectSet(true),
      documentCode(std::move(documentCode)),
      documentVersionNumber(documentVersionNumber),
      folderId(std::move(folderId)),
      organisationCode(std::move(organisationCode)),
      fullWidthImages(fullWidthImages),
      autoRefresh(autoRefresh) {}

// Covers a screen that is destroyed while still registered. After reset() the manager is null and
// there is nothing left to do.
ZuOrganisationDocument::~ZuOrganisationDocument() {
  if (documentManager_ && storeListener_) documentManager_->unregisterUpdateHandler(storeListener_);
}

// documentViewer_ holds either a container or a bare renderer, and the cast tells which. At most
// one of container() and renderer() is non-null, and both are null before a document is shown.
std::shared_ptr<ZuDocumentViewer> ZuOrganisationDocument::container() const {
  return std::dynamic_pointer_cast<ZuDocumentViewer>(documentViewer_);
}

std::shared_ptr<ZuDocumentDefaultViewer> ZuOrganisationDocument::renderer() const {
  return std::dynamic_pointer_cast<ZuDocumentDefaultViewer>(documentViewer_);
}

void ZuOrganisationDocument::viewDidLoad() {
  if (hideBackButton) navigationItem()->setHidesBackButton(true);
  // Without a root the manager stays null and no lookup is made, so only a document passed to the
  // constructor can be shown.
  if (auto root = ZuStatic::lokari()) documentManager_ = root->getDocumentManager();
  // Must exist before loadDocument(), which uses it without a check.
  loadingView_ = ZuLoadingView::loadingViewWithFrame(view()->frame());
  loadDocument();
  ZuViewController::viewDidLoad();
}

void ZuOrganisationDocument::loadDocument() {
  // A document once held is kept, so later calls skip the lookup and only build the view anew.
  if (!document_ && documentManager_) {
    if (present(documentTypeCode)) {
      const auto organisation = ZuVariables::getSelectedOrganisation();
      // This lookup takes no flag to load what is missing, unlike the two below. Without a
      // selected organisation the folder is passed as an empty string.
      document_ = documentManager_->getDeviceLanguageDocumentWithTypeCodeFolderId(
          *documentTypeCode, organisation ? organisation->organisationRootFolderId.value_or("") : "");
      // Taking over the id makes a document found by type open in a container, as one asked for by
      // id does.
      if (document_) folderDocumentId = document_->folderDocumentId();
    } else if (present(folderDocumentId)) {
      document_ = documentManager_->getDocumentWithFolderDocumentIdLoadWhenUnavailable(*folderDocumentId, true);
    } else {
      // The store expects version and code in one key: version 3 of "HOURS" becomes "3|HOURS".
      const std::string key = std::to_string(documentVersionNumber) + "|" + documentCode.value_or("");
      document_ = documentManager_->getDocumentWithDocumentCodeFolderIdOrganisationCodeLoadWhenUnavailable(
          key, folderId, organisationCode, true);
    }
  }
  // Runs on each attempt, so a retry does not leave the old failure message lying over the spinner
  // or the document.
  if (loadFailureView_) loadFailureView_->removeFromSuperview();
  if (!document_) {
    if (!loadingView_->superview()) view()->addSubview(loadingView_);
    loadingView_->show();
    // Nothing more to do for now: a callback from the store calls this method again.
    return;
  }
  loadingView_->hide();
  setTitle(present(navigationBarTitle) ? *navigationBarTitle : document_->documentName());

  auto style = makeStyle();
  view()->setBackgroundColor(style->backgroundColor());
  const CGRect frame{0, 0, view()->width(), view()->height()};
  // Tests the screen's own field, not the document's id, so a document found by code stays with
  // the bare renderer even if it has a folder document id.
  if (!present(folderDocumentId)) {
    showViewer(std::make_shared<ZuDocumentDefaultViewer>(frame, document_, true, fullWidthImages, false, true,
                                                         ZuDocumentViewer::InsertProperties{}, 0,
                                                         shared_from_this(), documentManager_, style));
    // A container fetches its document's media and rebuilds itself; a bare
    // renderer is rebuilt here once they land.
    requestMedia();
  } else {
    showViewer(ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
        frame, *folderDocumentId, {}, shared_from_this(), style));
  }
}

void ZuOrganisationDocument::requestMedia() {
  if (mediaRequested_ || !documentManager_ || !document_) return;
  // Set before the load starts and not cleared again. The callback calls loadDocument(), which
  // comes back here, and without the flag each rebuild would ask for the media once more.
  mediaRequested_ = true;
  // A weak pointer, so that a load still under way does not keep a closed screen alive.
  std::weak_ptr<ZuOrganisationDocument> weak = std::static_pointer_cast<ZuOrganisationDocument>(shared_from_this());
  documentManager_->loadImagesForDocumentOnDocumentImagesLoaded(document_, [weak](bool stored) {
    auto self = weak.lock();
    // After reset() the document is gone, and so is the loading view that loadDocument() relies
    // on, so a late reply must stop here.
    if (self && stored && self->document_) self->loadDocument();
  });
}

// Needs document_ to be set, since its historic id is read below. The first setters overwrite the
// style each time, with an empty string or false where the screen has no value; those behind a
// condition leave the style's own value alone when the screen has none.
std::shared_ptr<ZuDocumentViewerStyle> ZuOrganisationDocument::makeStyle() const {
  auto style = ZuStatic::getDocumentViewerStyle();
  style->setAnswerStoreIdentifier(answerStoreIdentifier.value_or(""));
  style->setShowNotificationOnObjectSet(showNotificationOnObjectSet);
  style->setCreateObjectOnSave(createObjectOnSave_);
  style->setCreateObjectFolderId(createObjectFolderId_.value_or(""));
  style->setForceObjectUpdate(hasToForceRefreshFolderDocumentObject);
  style->setArchivingEnabled(archivingEnabled);
  style->setSaveObjectOnClose(saveObjectOnClose);
  style->setIsReadOnly(isReadOnly);
  style->setDisallowFolderDocumentObjectGet(disallowFolderDocumentObjectGet);
  if (present(folderDocumentObjectId)) style->setFolderDocumentObjectId(*folderDocumentObjectId);
  if (present(folderDocumentObjectParentId)) style->setFolderDocumentObjectParentId(folderDocumentObjectParentId);
  if (folderDocumentObjectPropertyValues) style->setFolderDocumentObjectPropertyValues(folderDocumentObjectPropertyValues);
  if (createObjectSuccessDescription) style->setCreateObjectSuccessDescription(*createObjectSuccessDescription);
  if (createObjectFailedDescription) style->setCreateObjectFailedDescription(*createObjectFailedDescription);
  if (postDocumentSuccessDescription) style->setPostDocumentSuccessDescription(*postDocumentSuccessDescription);
  if (saveObjectDescription) style->setSavingObjectDescription(saveObjectDescription);
  if (!document_->historicDocumentId().empty()) style->setHistoricDocumentId(document_->historicDocumentId());
  if (onDidSendDocumentPropertyValues) style->setOnDidSendDocumentPropertyValues(onDidSendDocumentPropertyValues);
  if (present(fileSharingObjectId)) style->setFileSharingObjectId(fileSharingObjectId);
  return style;
}

void ZuOrganisationDocument::showViewer(const std::shared_ptr<UIView>& viewer) {
  // The old viewer goes first, so a rebuild does not stack a second one on top of it.
  if (documentViewer_) documentViewer_->removeFromSuperview();
  documentViewer_ = viewer;
  view()->addSubview(documentViewer_);
  // Keeps the callback for a finished folder load from building the view again.
  documentLoaded_ = true;
}

bool ZuOrganisationDocument::navigationShouldPopOnBackButton() {
  if (auto viewer = container()) return viewer->navigationShouldPopOnBackButton();
  if (auto viewer = renderer()) return viewer->navigationShouldPopOnBackButton();
  return true;
}

// Serves screens that know their folder document id. If the document is among those that arrived,
// the view is built again, even when one is already shown.
void ZuOrganisationDocument::onLoadFolderDocumentsFolderDocumentIdsException(
    const std::optional<ZuDocumentUpdateHandler::Documents>& documents,
    const std::optional<ZuDocumentUpdateHandler::Ids>& folderDocumentIds,
    const ZuDocumentUpdateHandler::Error& exception) {
  if (!present(folderDocumentId)) return;
  const bool ours = documents && std::any_of(documents->begin(), documents->end(), [&](const auto& document) {
    return document && document->folderDocumentId() == *folderDocumentId;
  });
  if (ours) return loadDocument();
  // The load of the one document this screen waits for failed or did not
  // bring it: say so rather than spin on.
  const bool asked = folderDocumentIds && std::find(folderDocumentIds->begin(), folderDocumentIds->end(),
                                                    *folderDocumentId) != folderDocumentIds->end();
  // With a document on screen a failed load changes nothing; the failure is shown only where the
  // user would otherwise keep looking at the spinner.
  if (asked && !document_) {
    ZuSystemLog::write("[ZuOrganisationDocument] No document " + *folderDocumentId +
                       (exception ? ": " + exception->reason() : std::string()));
    showLoadFailure();
  }
}

void ZuOrganisationDocument::showLoadFailure() {
  // A reply can come in before the view is loaded, when there is nothing yet to put the message
  // on.
  if (!isViewLoaded()) return;
  if (loadingView_) loadingView_->hide();
  // Built once and reused, so the retry button gets its target a single time however often loading
  // fails.
  if (!loadFailureView_) {
    loadFailureView_ = std::make_shared<ZuLoadFailureView>(view()->bounds());
    loadFailureView_->retryButton()->addTargetActionForControlEvents(
        std::static_pointer_cast<ZuOrganisationDocument>(shared_from_this()), &ZuOrganisationDocument::tryLoadingAgain,
        UIControlEventTouchUpInside);
  }
  loadFailureView_->setMessage(NSBundle::mainBundle()->localizedStringForKeyValueTable(
      "DocumentLoadFailed", "This page could not be loaded. Try again, or go back.", std::nullopt));
  view()->addSubview(loadFailureView_);
}

// Takes the failure message away, shows the spinner and asks the store again, because document_ is
// still null at this point.
void ZuOrganisationDocument::tryLoadingAgain() { loadDocument(); }

void ZuOrganisationDocument::onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(
    const std::string& organisationCode, const std::string& folderId, bool /*success*/) {
  // Unset codes compare as empty strings, and both must match. Once a viewer is shown the event is
  // ignored.
  if (organisationCode == this->organisationCode.value_or("") && folderId == this->folderId.value_or("") &&
      !documentLoaded_) {
    loadDocument();
  }
}

void ZuOrganisationDocument::onLoadDocumentImagesReadyWithDocument(bool success,
                                                                   const std::shared_ptr<ZuDocument>& document) {
  // Unlike the folder event this one rebuilds a view that is already shown, since the pictures
  // have to be drawn into it. A screen opened by id has no documentCode and so matches only a
  // document whose code is empty.
  if (success && document && document->documentCode() == documentCode.value_or("") &&
      document->documentFolderId() == folderId.value_or("")) {
    loadDocument();
  }
}

void ZuOrganisationDocument::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  if (auto viewer = container()) viewer->viewWillAppear();
  if (auto viewer = renderer()) viewer->viewWillAppear();
  if (!documentManager_) return;
  // Made here because shared_from_this() needs a shared pointer that already owns the screen,
  // which a constructor does not have. It is kept so that the same object can be unregistered
  // later.
  if (!storeListener_) {
    storeListener_ = std::make_shared<ZuWeakDocumentUpdateHandler<ZuOrganisationDocument>>(
        std::static_pointer_cast<ZuOrganisationDocument>(shared_from_this()));
  }
  // Repeated at each appearance, because viewWillDisappear() unregisters the listener.
  documentManager_->registerUpdateHandler(storeListener_);
}

void ZuOrganisationDocument::viewDidAppear(bool /*animated*/) {}

void ZuOrganisationDocument::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  // Has to come before reset(), which drops the manager.
  if (documentManager_ && storeListener_) documentManager_->unregisterUpdateHandler(storeListener_);
  if (parentViewController()) return;  // still on the stack
  if (auto viewer = container()) {
    // The viewer hears that it disappears before it is reset, while it still has its document and
    // controller.
    viewer->viewWillDisappear();
    viewer->reset();
  } else if (auto viewer = renderer()) {
    viewer->viewWillDisappear();
    viewer->reset();
  } else {
    // A screen left before anything was shown keeps its fields; the store no longer calls it, as
    // the listener was removed above.
    return;
  }
  reset();
}

// documentLoaded_ and mediaRequested_ keep their values, so neither a folder event nor a media
// request starts over on an emptied screen.
void ZuOrganisationDocument::reset() {
  if (loadingView_) loadingView_->removeFromSuperview();
  loadingView_.reset();
  if (loadFailureView_) loadFailureView_->removeFromSuperview();
  loadFailureView_.reset();
  if (documentViewer_) documentViewer_->removeFromSuperview();
  documentViewer_.reset();
  if (document_) document_->reset();
  document_.reset();
  createObjectFolderId_.reset();
  documentManager_.reset();
  folderDocumentId.reset();
  folderDocumentObjectId.reset();
  folderDocumentObjectParentId.reset();
  createObjectSuccessDescription.reset();
  createObjectFailedDescription.reset();
  postDocumentSuccessDescription.reset();
  saveObjectDescription.reset();
  documentTypeCode.reset();
  documentCode.reset();
  folderId.reset();
  organisationCode.reset();
  answerStoreIdentifier.reset();
  // Releases whatever the callback has captured, which could otherwise keep its owner alive as
  // long as this screen.
  onDidSendDocumentPropertyValues = nullptr;
  folderDocumentObjectPropertyValues.reset();
}
