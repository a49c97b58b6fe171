/*
 * Loads an organisation and its documents without a screen, using the device's copy when there is
 * one and the server otherwise. Both paths set the organisation, point the document store at its
 * code and then call loadDocuments, in that order. The loading flags are raised there and lowered
 * by the folder manager's finished callbacks. The object has to be owned by a shared_ptr, since
 * its handler and callbacks are built from weak_from_this.
 */
#include "content/ZuVapraLoader.h"

#include <utility>

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/internal/ZuWeakLoadingHandler.h"
#include "settings/ZuVapraSettings.h"

ZuVapraLoader::ZuVapraLoader(std::shared_ptr<ZuOrganisationManager> organisationManager,
                             std::shared_ptr<ZuLokariFolderDocumentManager> lokariFolderDocumentManager)
    : organisationManager_(std::move(organisationManager)),
      lokariFolderDocumentManager_(std::move(lokariFolderDocumentManager)) {}

void ZuVapraLoader::loadOrganisation() {
  // Created once and kept, so that viewWillDisappear unregisters the same object that was
  // registered. It cannot be made in the constructor, where weak_from_this is still empty.
  if (!handler_) handler_ = std::make_shared<ZuWeakLoadingHandler<ZuVapraLoader>>(weak_from_this());
  lokariFolderDocumentManager_->registerUpdateHandler(handler_);
  // The custom code wins over the configured one. With neither, the code is empty, the stored
  // lookup finds nothing and the server is asked.
  organisationCode_ = !customOrganisationCode.empty() ? customOrganisationCode
                                                      : ZuVapraSettings::bundleString("OrganisationCode").value_or("");
  if (auto stored = organisationManager_->getOrganisationWithCode(organisationCode_)) {
    organisation_ = stored;
    setOrganisationCodeOnStores();
    loadDocuments();
    return;
  }
  // Set before the server is asked, so it already reads true while the answers are pending.
  newOrganisation_ = true;
  std::weak_ptr<ZuVapraLoader> weak = weak_from_this();
  organisationManager_->validateOrganisationCodeOnValidateOrganisationCode(organisationCode_, [weak](bool valid) {
    auto self = weak.lock();
    if (!self || !valid) return;  // a failed load ends here, silently
    self->organisationManager_->readOrganisationWithOrganisationCodeOnReadOrganisationWithOrganisationCode(
        self->organisationCode_, [weak](const std::shared_ptr<ZuOrganisation>& organisation) {
          // Locked again because the read answers later; capturing the outer self would keep the
          // loader alive until then.
          auto self = weak.lock();
          if (!self || !organisation) return;
          self->organisation_ = organisation;
          ZuVariables::setSelectedOrganisation(organisation);
          self->setOrganisationCodeOnStores();
          self->loadDocuments();
        });
  });
}

void ZuVapraLoader::setOrganisationCodeOnStores() {
  // The setter is an optional function, so a document manager without one is left alone.
  if (const auto& set = lokariFolderDocumentManager_->documentManager().setOrganisationCode) {
    set(organisation_->organisationCode);
  }
}

void ZuVapraLoader::loadDocuments() {
  if (ZuStatic::clearCaches()) {
    if (const auto& clear = lokariFolderDocumentManager_->documentManager().clearCache) clear();
    // With the cache emptied, the earlier load no longer counts; lowering the mark makes this call
    // take the full loading path below.
    organisation_->organisationFilesLoaded = false;
  }
  // Content loaded before is refreshed without raising the flags, so callers do not see it as
  // loading again.
  if (organisation_->organisationFilesLoaded) {
    lokariFolderDocumentManager_->refreshAll();
    return;
  }
  // Both flags go up before refreshAll, so a finished callback that came during the call would not
  // be overwritten.
  documentsLoading_ = true;
  mediaLoading_ = true;
  lokariFolderDocumentManager_->refreshAll();
}

void ZuVapraLoader::viewWillDisappear() {
  customOrganisationCode.clear();
  // The handler object is kept, and a later loadOrganisation registers it again.
  if (handler_) lokariFolderDocumentManager_->unregisterUpdateHandler(handler_);
}

void ZuVapraLoader::viewDidAppear() {
  if (organisation_) loadDocuments();
}

void ZuVapraLoader::onFinishedLoadingFoldersFolderDocuments(const FolderIds&, const Documents&) {
  documentsLoading_ = false;
}

void ZuVapraLoader::onFinishedLoadingMediaForDocuments(const std::vector<std::shared_ptr<ZuDocument>>&) {
  mediaLoading_ = false;
}

bool ZuVapraLoader::hasCustomRootFolderNameContaining() const {
  return organisation_ && !organisation_->organisationCustomRootFolderId.empty();
}
