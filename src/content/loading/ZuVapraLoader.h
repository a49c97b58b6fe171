#pragma once
// ZuVapraLoader: loads the configured (or a given) organisation and its
// content without a screen: finds the organisation on the device or reads it
// from the server, and runs the loader queue, noting when its folders and its
// media are done. The organisation-loading screen drives one for its
// organisation and loading state, and adds its routing.
//
//   auto preloader = std::make_shared<ZuVapraLoader>(organisations, loader);
//   preloader->loadOrganisation();
//   ... preloader->documentsLoading(), preloader->mediaLoading()
//
// Main loop only.

#include <memory>
#include <string>
#include <vector>

#include "organisations/model/ZuOrganisationManager.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"

template <class Owner>
class ZuWeakLoadingHandler;

class ZuVapraLoader : public ZuLokariFolderDocumentUpdateHandler,
                      public ZuOrganisationsUpdateHandler,
                      public std::enable_shared_from_this<ZuVapraLoader> {
 public:
  ZuVapraLoader(std::shared_ptr<ZuOrganisationManager> organisationManager,
                std::shared_ptr<ZuLokariFolderDocumentManager> lokariFolderDocumentManager);

  // An organisation code to load instead of the configured one; empty: none.
  std::string customOrganisationCode;

  // Registers with the loader, then loads the organisation of the code,
  // reading it from the server first when the device does not know it.
  void loadOrganisation();
  // Runs the loader, or only refreshes when the content was loaded before.
  void loadDocuments();
  // Forgets the custom code and stops listening to the loader.
  void viewWillDisappear();
  // Loads the documents of a known organisation.
  void viewDidAppear();

  // ---- The steps a loading screen shares

  // Notes the code as the one being loaded and takes the device's
  // organisation of it when there is one; returns that organisation, or
  // nothing when the device does not know the code.
  std::shared_ptr<ZuOrganisation> takeStoredOrganisationWithCode(const std::string& organisationCode);
  // Takes an organisation read from the server: selects it and points the
  // document store at it.
  void takeReadOrganisation(const std::shared_ptr<ZuOrganisation>& organisation);
  // Points the document store at the organisation being loaded.
  void setOrganisationCodeOnStores();
  // The one-time wipe after installation: empties the document store and
  // marks the organisation's content as not loaded. Only valid with an
  // organisation.
  void clearCachesWhenDue();
  // Marks folders and media as awaited and runs the loader.
  void startFullLoad();

  void onFinishedLoadingFoldersFolderDocuments(const FolderIds& folderIds, const Documents& folderDocuments) override;
  void onFinishedLoadingMediaForDocuments(const std::vector<std::shared_ptr<ZuDocument>>& documents) override;

  bool documentsLoading() const { return documentsLoading_; }
  bool mediaLoading() const { return mediaLoading_; }
  // The organisation had to be read from the server.
  bool newOrganisation() const { return newOrganisation_; }
  // YES when the organisation has a custom root folder.
  bool hasCustomRootFolderNameContaining() const;
  const std::shared_ptr<ZuOrganisation>& organisation() const { return organisation_; }
  const std::string& organisationCode() const { return organisationCode_; }
  const std::shared_ptr<ZuOrganisationManager>& organisationManager() const { return organisationManager_; }
  const std::shared_ptr<ZuLokariFolderDocumentManager>& lokariFolderDocumentManager() const {
    return lokariFolderDocumentManager_;
  }

 private:
  // What the loader holds while the preloader listens to it.
  std::shared_ptr<ZuWeakLoadingHandler<ZuVapraLoader>> handler_;
  std::shared_ptr<ZuOrganisationManager> organisationManager_;
  std::shared_ptr<ZuLokariFolderDocumentManager> lokariFolderDocumentManager_;
  std::shared_ptr<ZuOrganisation> organisation_;
  std::string organisationCode_;
  bool documentsLoading_ = false;
  bool mediaLoading_ = false;
  bool newOrganisation_ = false;
};
