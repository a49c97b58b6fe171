#pragma once
// ZuDocumentAdvertisementsManager: the documents of the organisation's
// advertisements folder, kept in the caches store "ADVERTISEMENTS" by folder
// document id, and the choice among them that content lists insert between
// their rows ("AdList"), rationed by frequency weight in the store
// "ADVERTISEMENTS_FREQUENCY_WEIGHTS".
//
//   auto ads = ZuDocumentAdvertisementsManager::initWithDocumentManagerFolderDocumentManager(
//       documents, folders, {1});
//   ads->setAdvertisementsFolderId("{A}");                       // loads the folder
//   auto ad = ads->getAdvertisementWithTypeCodeCheckFrequencyWeight("AdList", true);
//
// The folder id survives restarts in the user defaults
// ("ADVERTISEMENTS_FOLDER_ID"); a stored id starts a load at creation. The
// load starts and ends on the main loop; the choice reads the stores on the
// caller's thread and caches nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/ZuDocumentFrequencyWeights.h"
#include "runtime/ZuFiles.h"

class ZuDocument;
class ZuDocumentFrequencyWeight;
class ZuDocumentManager;
class ZuFolderDocument;
class ZuFolderDocumentManager;

class ZuDocumentAdvertisementsManager : public std::enable_shared_from_this<ZuDocumentAdvertisementsManager> {
 public:
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  using FolderDocuments = std::vector<std::shared_ptr<ZuFolderDocument>>;
  using Languages = std::vector<std::int32_t>;
  using OnAdvertisementsLoaded = std::function<void()>;

  // `activeDocumentLanguages` are taken once, as the loader has them.
  static std::shared_ptr<ZuDocumentAdvertisementsManager> initWithDocumentManagerFolderDocumentManager(
      std::shared_ptr<ZuDocumentManager> documentManager, std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
      Languages activeDocumentLanguages);

  const std::string& advertisementsFolderId() const { return advertisementsFolderId_; }
  const Languages& activeDocumentLanguages() const { return activeDocumentLanguages_; }

  // Keeps the id and loads its folder; an empty id forgets the stored one and
  // loads nothing (the completion is then not called).
  void setAdvertisementsFolderId(const std::string& advertisementsFolderId);
  void setAdvertisementsFolderIdOnAdvertisementsLoaded(const std::string& advertisementsFolderId,
                                                       OnAdvertisementsLoaded onAdvertisementsLoaded);
  // Queries the folder's documents, drops the stored advertisements it no
  // longer holds and stores the documents the document store loads. A
  // failed query or load stores and drops nothing. The completion is called
  // at the end in every case.
  void loadAdvertisements();
  void loadAdvertisementsWithOnAdvertisementsLoaded(OnAdvertisementsLoaded onAdvertisementsLoaded);
  // Every stored advertisement, by file name; unreadable files are skipped.
  Documents getAdvertisements() const;
  void removeOldAdvertisementsWithQueriedFolderDocuments(const FolderDocuments& folderDocuments) const;

  // The stored advertisements of the type (letter case ignored) in the
  // active languages or for every language; with `checkFrequencyWeight` only
  // those with showings left (see ZuDocumentFrequencyWeights).
  Documents getAdvertisementsWithTypeCode(const std::string& documentTypeCode) const;
  Documents getAdvertisementsWithTypeCodeCheckFrequencyWeight(const std::string& documentTypeCode,
                                                              bool checkFrequencyWeight) const;
  // One of those at random, marked as an advertisement; with
  // `checkFrequencyWeight` its showing is spent.
  std::shared_ptr<ZuDocument> getAdvertisementWithTypeCode(const std::string& documentTypeCode) const;
  std::shared_ptr<ZuDocument> getAdvertisementWithTypeCodeCheckFrequencyWeight(const std::string& documentTypeCode,
                                                                              bool checkFrequencyWeight) const;

  std::vector<std::shared_ptr<ZuDocumentFrequencyWeight>> getCurrentFrequencyWeights() const;
  std::shared_ptr<ZuDocumentFrequencyWeight> getCurrentFrequencyWeightForDocument(
      const std::shared_ptr<ZuDocument>& document) const;
  static std::int32_t getMaxFrequencyWeightForDocument(const std::shared_ptr<ZuDocument>& document);
  void decreaseFrequencyWeight(const std::shared_ptr<ZuDocument>& document) const;

 private:
  ZuDocumentAdvertisementsManager(std::shared_ptr<ZuDocumentManager> documentManager,
                                  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
                                  Languages activeDocumentLanguages);
  // Stores what the document store loaded for the queried documents.
  void loadDocuments(const FolderDocuments& queried, const OnAdvertisementsLoaded& onAdvertisementsLoaded);

  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::string advertisementsFolderId_;
  Languages activeDocumentLanguages_;
  ZuFiles advertisements_;
  ZuDocumentFrequencyWeights advertisementsFrequencyWeights_;
};
