#pragma once
// ZuVapraLoader: loads the configured (or a given) organisation and its
// content without a screen: finds the organisation on the device or reads it
// from the server, and runs the loader queue, noting when its folders and its
// media are done. Nothing in the app uses it yet.
//
//   auto preloader = std::make_shared<ZuVapraLoader>(organisations, loader);
//   preloader->loadOrganisation();
//   ... preloader->documentsLoading(), preloader->mediaLoading()
//
// Main loop only.

#include <memory>
#include <string>
#include <vector>

#include "content/ZuLokariFolderDocumentManager.h"
#include "content/ZuOrganisationManager.h"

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

  void onFinishedLoadingFoldersFolderDocuments(const FolderIds& folderIds, const Documents& folderDocuments) override;
  void onFinishedLoadingMediaForDocuments(const std::vector<std::shared_ptr<ZuDocument>>& documents) override;

  bool documentsLoading() const { return documentsLoading_; }
  bool mediaLoading() const { return mediaLoading_; }
  // The organisation had to be read from the server.
  bool newOrganisation() const { return newOrganisation_; }
  // YES when the organisation has a custom root folder.
  bool hasCustomRootFolderNameContaining() const;
  const std::shared_ptr<ZuOrganisation>& organisation() const { return organisation_; }

 private:
  // Points the document store at the organisation being loaded.
  void setOrganisationCodeOnStores();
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
