/*
 * Finds an organisation by its code, points the document store at it and starts the folder loader.
 * A code known on the device goes straight to loading; an unknown one is first validated and then
 * read from the server, in two asynchronous steps. Both paths end in the same load routine, which
 * needs the organisation to be set and chooses between a plain refresh and a full load. The finish
 * reports from the loader then clear the two waiting flags.
 */
#include "content/loading/ZuVapraLoader.h"

#include <utility>

#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/loading/internal/ZuWeakLoadingHandler.h"
#include "documents/ZuDocumentManager.h"
#include "settings/ZuVapraSettings.h"

ZuVapraLoader::ZuVapraLoader(std::shared_ptr<ZuOrganisationManager> organisationManager,
                             std::shared_ptr<ZuLokariFolderDocumentManager> lokariFolderDocumentManager)
    : organisationManager_(std::move(organisationManager)),
      lokariFolderDocumentManager_(std::move(lokariFolderDocumentManager)) {}

void ZuVapraLoader::loadOrganisation() {
  // Made here and not in the constructor, because weak_from_this gives a usable pointer only once
  // a shared_ptr owns the object. The same handler is kept so that it can be unregistered later.
  if (!handler_) handler_ = std::make_shared<ZuWeakLoadingHandler<ZuVapraLoader>>(weak_from_this());
  lokariFolderDocumentManager_->registerUpdateHandler(handler_);
  const std::string code =
      !customOrganisationCode.empty() ? customOrganisationCode : ZuVapraSettings::getOrganisationCode().value_or("");
  if (takeStoredOrganisationWithCode(code)) {
    setOrganisationCodeOnStores();
    loadDocuments();
    return;
  }
  // Set when the server is asked, not when it answers, so it is true even if the code turns out to
  // be invalid.
  newOrganisation_ = true;
  // The callbacks hold only a weak pointer: an answer that comes after the preloader is gone is
  // dropped instead of keeping it alive.
  std::weak_ptr<ZuVapraLoader> weak = weak_from_this();
  organisationManager_->validateOrganisationCodeOnValidateOrganisationCode(organisationCode_, [weak](bool valid) {
    auto self = weak.lock();
    if (!self || !valid) return;  // a failed load ends here, silently
    self->organisationManager_->readOrganisationWithOrganisationCodeOnReadOrganisationWithOrganisationCode(
        self->organisationCode_, [weak](const std::shared_ptr<ZuOrganisation>& organisation) {
          auto self = weak.lock();
          if (!self || !organisation) return;
          self->takeReadOrganisation(organisation);
          self->loadDocuments();
        });
  });
}

std::shared_ptr<ZuOrganisation> ZuVapraLoader::takeStoredOrganisationWithCode(const std::string& organisationCode) {
  organisationCode_ = organisationCode;
  auto stored = organisationManager_->getOrganisationWithCode(organisationCode_);
  // An unknown code leaves the earlier organisation in place, so callers have to go by the
  // returned pointer and not by organisation().
  if (stored) organisation_ = stored;
  return stored;
}

void ZuVapraLoader::takeReadOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) {
  organisation_ = organisation;
  ZuVariables::setSelectedOrganisation(organisation_);
  // Must follow the assignment above, as it reads the code from organisation_ without a null
  // check.
  setOrganisationCodeOnStores();
}

void ZuVapraLoader::setOrganisationCodeOnStores() {
  if (const auto& documents = lokariFolderDocumentManager_->documentManager()) {
    documents->setOrganisationCode(organisation_->organisationCode.value_or(""));
  }
}

void ZuVapraLoader::clearCachesWhenDue() {
  if (!ZuStatic::clearCaches()) return;
  if (const auto& documents = lokariFolderDocumentManager_->documentManager()) documents->clearCache();
  // Makes loadDocuments take the full path, since the store has just been emptied. That is why the
  // wipe comes before the flag is looked at.
  organisation_->organisationFilesLoaded = false;
}

void ZuVapraLoader::startFullLoad() {
  // Both flags go up before the loader runs; set afterwards, they could overwrite a finish report
  // that came during the call.
  documentsLoading_ = true;
  mediaLoading_ = true;
  lokariFolderDocumentManager_->refreshAll();
}

void ZuVapraLoader::loadDocuments() {
  clearCachesWhenDue();
  if (organisation_->organisationFilesLoaded) {
    lokariFolderDocumentManager_->refreshAll();
    return;
  }
  startFullLoad();
}

void ZuVapraLoader::viewWillDisappear() {
  customOrganisationCode.clear();
  // No handler exists if loadOrganisation never ran. The handler is kept after unregistering, so a
  // later loadOrganisation registers the same one again.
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
  return organisation_ && !organisation_->organisationCustomRootFolderId.value_or("").empty();
}
