#pragma once
// ZuDocumentManager: the document store. It keeps the organisation's
// documents on the device, one keyed archive per document in folders of the
// caches directory, answers every lookup from those folders, compares the
// documents of a query with the stored ones, and keeps the persisted
// document configuration values and the user-defaults document. Listeners
// hear its loads through its ZuDocumentUpdateManager.
//
//   auto documents = std::make_shared<ZuDocumentManager>(library, nullptr, "");
//   documents->setFolderDocument(document);               // in its folder's store
//   documents->getDocumentsWithFolderId("{F1}");          // newest first
//   documents->getDocumentWithDocumentCodeFolderId("LoginHeader", rootFolderId);
//   documents->registerUpdateHandler(loadingScreenForwarder);
//
// Folders ("DocumentsLoadedDocuments" and the rest, see the constructor)
// hold one file per object: a loaded document under its folder document id
// and under its code file names (getFileNameForDocumentWithCode...), the
// documents of one folder in a folder named by the folder id without braces.
// Lookups never ask the server: only the two operations with
// `loadWhenUnavailable` turn a miss into a load. A missing, damaged or
// unreadable file reads as absent; nothing here raises. Every write replaces
// one whole file atomically. A folder id that names no usable folder (".",
// "..", a "/" or nothing once the braces are gone) holds no documents.
//
// Most callers are on the main loop; the reply conversions read the file
// names and write documents from a background queue, so the organisation
// code is guarded. Listeners are called on the main loop.

#include <chrono>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "documents/ZuDocumentFrequencyWeights.h"
#include "documents/ZuDocumentUpdateManager.h"
#include "documents/internal/ZuDocumentHistory.h"
#include "documents/internal/ZuDocumentInbox.h"
#include "documents/internal/ZuDocumentIndex.h"
#include "documents/internal/ZuDocumentOutboxQueue.h"
#include "library/ZuDocumentServices.h"
#include "runtime/ZuFiles.h"

class MapLibraryManager;
class QuorvelConnection;
class UIColor;
class ZuDocument;
class ZuDocumentAnswerStore;
class ZuDocumentElement;
class ZuDocumentElementInputAnswer;
class ZuDocumentFrequencyWeight;
class ZuDocumentTopic;
class ZuFolderDocumentManager;
class ZuFolderDocumentObjectManager;
class ZuFolderDocumentObjectPropertyValue;
class ZuHistoricDocument;
class ZuOrganisationManager;
class ZuDocumentType;
class ZuFileManager;
class ZuFolderDocument;
class ZuFolderDocumentVersion;
class ZuDocumentVisibilityExpression;
class DocumentGenericExpressionClassList;

class ZuDocumentManager : public std::enable_shared_from_this<ZuDocumentManager> {
 public:
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  using Ids = std::vector<std::string>;
  using time_point = std::chrono::system_clock::time_point;

  // A query's documents are compared with the stored copies this many at a time.
  static constexpr std::size_t kQueriedBatchSize = 5;

  // Opens the store's folders, creating those that are missing, and reads the
  // last processing time and the advertisements folder id from the user
  // defaults. `library` (the connection, device and logon state of the
  // server half) and `fileManager` (the folders whose media the folder
  // loader fetches) may be empty.
  ZuDocumentManager(std::shared_ptr<MapLibraryManager> library, std::shared_ptr<ZuFileManager> fileManager,
                    std::string organisationCode);
  virtual ~ZuDocumentManager() = default;

  // ---- State

  // The organisation of later requests and code look-ups; "" for none.
  // Forgets the last processing time; nothing is persisted.
  virtual void setOrganisationCode(std::string organisationCode);
  std::string organisationCode() const;
  // Stores the id in the store and the user defaults ("AdvertisementsFolderId").
  void setAdvertisementFolderId(std::string advertisementsFolderId);
  const std::optional<std::string>& advertisementsFolderId() const { return advertisementsFolderId_; }
  // When the queried documents were last processed; none after a change of
  // organisation.
  const std::optional<time_point>& lastUpdateTime() const { return lastUpdateTime_; }
  // A full synchronisation has ended.
  bool documentsLoaded() const { return documentsLoaded_; }
  // A full synchronisation runs.
  bool documentsLoading() const { return documentsLoading_; }

  // Raises "ZuDocumentUpdateHandlerRequired" for a listener that does not
  // adopt ZuDocumentUpdateHandler; a listener is kept once, strongly.
  template <class Listener>
  void registerUpdateHandler(const std::shared_ptr<Listener>& listener) {
    updateManager_.registerUpdateHandlerViewer(listener, false);
  }
  template <class Listener>
  void unregisterUpdateHandler(const std::shared_ptr<Listener>& listener) {
    updateManager_.unregisterUpdateHandler(listener);
  }

  // Empties the synchronisation folders (types, loaded and queried documents,
  // frequency weights, images); the kept, audio, video, per-folder and
  // answer folders stay.
  virtual void clearCache();

  // ---- File names

  // `folderId` "|" `documentCode` "." and the organisation code lower-cased.
  std::string getFileNameForDocumentWithCodeFolderIdOrganisationCode(const std::string& documentCode,
                                                                     const std::optional<std::string>& folderId,
                                                                     const std::string& organisationCode) const;
  // The same with the store's organisation code; without it (the flag NO, or
  // no organisation) `folderId` "|" `documentCode`.
  std::string getFileNameForDocumentWithCodeFolderIdAddOrganisationCode(const std::string& documentCode,
                                                                        const std::optional<std::string>& folderId,
                                                                        bool addOrganisationCode) const;

  // ---- Reads: each a new list or one document; a miss is empty

  // Every readable document of the loaded documents once, in file-name
  // order of the first name it is kept under.
  Documents getDocuments() const;
  // None for no code; every loaded document for ""; else those whose file
  // name, lower-cased, ends with "." and the code lower-cased.
  std::optional<Documents> getDocumentsForOrganisationWithCode(
      const std::optional<std::string>& organisationCode) const;
  // Empty for no or an empty id; else the folder's documents, newest first.
  Documents getDocumentsWithFolderId(const std::optional<std::string>& folderId) const;
  Documents getDocumentsWithFolderIds(const Ids& folderIds) const;
  // The documents of the folders' stores, in folder order, sorted ascending
  // by `sortOrder` (0 publish time, 1 code, 2 name; any other gives none),
  // reversed for direction 1, then `skipRowCount` dropped and at most
  // `maxRowCount` kept (each only when above 0).
  Documents getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount(const Ids& folderIds,
                                                                                   std::int32_t sortDirection,
                                                                                   std::int32_t sortOrder,
                                                                                   std::int32_t maxRowCount,
                                                                                   std::int32_t skipRowCount) const {
    return getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountDocumentTagIds(
        folderIds, sortDirection, sortOrder, maxRowCount, skipRowCount, {});
  }
  // The same; the tag ids are not applied here (the content loader's
  // document searches apply them).
  Documents getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountDocumentTagIds(
      const Ids& folderIds, std::int32_t sortDirection, std::int32_t sortOrder, std::int32_t maxRowCount,
      std::int32_t skipRowCount, const Ids& documentTagIds) const;
  std::shared_ptr<ZuDocument> getDocumentWithFolderDocumentId(const std::string& folderDocumentId) const;
  // The ids' documents in id order, without the ids the store lacks.
  Documents getDocumentsWithFolderDocumentIds(const std::optional<Ids>& folderDocumentIds) const;
  // A miss with `loadWhenUnavailable` starts the load of that id; its result
  // reaches the listeners.
  std::shared_ptr<ZuDocument> getDocumentWithFolderDocumentIdLoadWhenUnavailable(const std::string& folderDocumentId,
                                                                                 bool loadWhenUnavailable);
  std::shared_ptr<ZuDocument> getDocumentWithDocumentCode(const std::string& documentCode) const;
  // The first code file name found (own organisation, none, then the same
  // without folder, then the bare code), read by name: the folder's copies
  // are not listed, as every copy the store keeps in a folder from the
  // server (setDocumentFolderId) is kept under its code file name too. The
  // result is always the copy under its folder document id.
  std::shared_ptr<ZuDocument> getDocumentWithDocumentCodeFolderId(const std::string& documentCode,
                                                                  const std::optional<std::string>& folderId) const;
  std::shared_ptr<ZuDocument> getDocumentWithDocumentCodeFolderIdOrganisationCode(
      const std::optional<std::string>& documentCode, const std::optional<std::string>& folderId,
      const std::optional<std::string>& organisationCode);
  // `documentCode` is a code or a version, "|" and a code. None (and no
  // load) for no code or no organisation. The copy under the code file name
  // of that organisation, in the folder or else without folder; a miss with
  // `loadWhenUnavailable` asks the load of the whole text.
  std::shared_ptr<ZuDocument> getDocumentWithDocumentCodeFolderIdOrganisationCodeLoadWhenUnavailable(
      const std::optional<std::string>& documentCode, const std::optional<std::string>& folderId,
      const std::optional<std::string>& organisationCode, bool loadWhenUnavailable);
  // No version history is kept on the device: always none.
  std::shared_ptr<ZuDocument> getLatestDocumentWithDocumentCodeFolderId(
      const std::string& /*documentCode*/, const std::optional<std::string>& /*folderId*/) const {
    return nullptr;
  }
  // The server's element types, element locations, property types and
  // requirement types, as the model keeps them: the same numbers.
  static constexpr std::int32_t getDocumentElementTypeForElementType(std::int32_t elementType) { return elementType; }
  static constexpr std::int32_t getDocumentElementLocationForElementLocation(std::int32_t elementLocation) {
    return elementLocation;
  }
  static constexpr std::int32_t getDocumentPropertyTypeForDocumentPropertyType(std::int32_t propertyType) {
    return propertyType;
  }
  static constexpr std::int32_t getDocumentPropertyRequirementTypeForPropertyRequirementType(
      std::int32_t requirementType) {
    return requirementType;
  }
  // The folder id the folder store keeps for the folder document; "" when none.
  std::string getFolderIdForDocumentWithFolderDocumentId(const std::string& folderDocumentId) const;
  // The file names of the folder's store, in order.
  Ids getFolderDocumentIdsForFolderWithId(const std::string& folderId) const;
  // The loaded copies of those ids.
  Documents getFolderDocumentsForFolderWithId(const std::string& folderId) const;
  std::vector<std::shared_ptr<ZuDocumentType>> getDocumentTypes() const;
  // The documents of the type (letter case ignored) whose language is one of
  // `documentLanguages` or every language (99999): of the folder, newest
  // first, or of every loaded file without a folder. No languages keep only
  // the documents for every language.
  Documents getDocumentsWithTypeCodeDocumentLanguagesFolderId(
      const std::string& documentTypeCode, const std::optional<std::vector<std::int32_t>>& documentLanguages,
      const std::optional<std::string>& folderId) const;
  // The first document of the type (letter case ignored) among the
  // folder's documents in the device's language, else in English (1), else
  // for every language; none without one.
  std::shared_ptr<ZuDocument> getDeviceLanguageDocumentWithTypeCodeFolderId(const std::string& documentTypeCode,
                                                                           const std::string& folderId) const;
  // The document language of the device's first preferred language: NL 0,
  // EN 1, DE 2, ES 4, BG 8, RO 9, PL 10, any other English (1).
  static std::int32_t getDeviceLanguageNumber();

  // ---- Advertisements and documents of a type, rationed by frequency weight

  // The loaded documents of the advertisements folder (every loaded file
  // without one), whose names are kept in memory for 60 minutes.
  Documents getAdvertisementDocuments();
  // The advertisements of the type (letter case ignored) in the languages;
  // with `checkFrequencyWeight` only those with showings left. When none is
  // left, every record is removed and the choice made once more.
  Documents getDocumentsWithTypeCodeCheckFrequencyWeightDocumentLanguages(
      const std::string& documentTypeCode, bool checkFrequencyWeight,
      const std::vector<std::int32_t>& documentLanguages);
  // One of those for every language, picked at random; with
  // `checkFrequencyWeight` its showing is counted.
  std::shared_ptr<ZuDocument> getDocumentWithTypeCodeCheckFrequencyWeight(const std::string& documentTypeCode,
                                                                          bool checkFrequencyWeight);
  std::shared_ptr<ZuDocument> getDocumentWithTypeCodeCheckFrequencyWeightDocumentLanguages(
      const std::string& documentTypeCode, bool checkFrequencyWeight,
      const std::vector<std::int32_t>& documentLanguages);
  // Every readable showings record, in file-name order.
  std::vector<std::shared_ptr<ZuDocumentFrequencyWeight>> getCurrentFrequencyWeights() const;
  std::shared_ptr<ZuDocumentFrequencyWeight> getCurrentFrequencyWeightForDocument(
      const std::shared_ptr<ZuDocument>& document) const;
  // The last "FrequencyWeight" of a configuration element of a banner or
  // full-screen topic; 1 when there is none.
  static std::int32_t getMaxFrequencyWeightForDocument(const std::shared_ptr<ZuDocument>& document);
  // Counts one showing, from the maximum when the document has no record.
  void decreaseFrequencyWeight(const std::shared_ptr<ZuDocument>& document);

  // The documents the user keeps.
  Documents getArchivedDocuments() const;

  // ---- Writes

  // Under the code file name of (its code, `folderId`, own organisation),
  // then setFolderDocument.
  void setDocumentFolderId(const std::shared_ptr<ZuDocument>& document, const std::optional<std::string>& folderId);
  // Under its folder document id in its folder's store and the loaded
  // documents; nothing for a document without a folder.
  void setFolderDocument(const std::shared_ptr<ZuDocument>& document);
  // Marks it opened and stores it under its code file name and its id.
  void setUserOpenedForDocument(const std::shared_ptr<ZuDocument>& document);
  // From the loaded documents only: folder stores and code file names stay.
  void removeDocumentWithFolderDocumentId(const std::string& folderDocumentId);
  void removeDocumentsWithFolderDocumentIds(const Ids& folderDocumentIds);
  // Keeps a document for the user (under its document id), or lets it go.
  void archiveDocument(const std::shared_ptr<ZuDocument>& document);
  void unarchiveDocument(const std::shared_ptr<ZuDocument>& document);

  // Compares the queried documents with the stored copies, five at a time:
  // loads the batch when nothing is stored, else the missing and older ones
  // (telling the listeners of each newer version); a batch that is current
  // is dropped and the next one compared; when all are current the full
  // synchronisation ends (documentsLoaded, the listeners told).
  void processQueriedDocuments();

  // ---- Persisted document configuration values

  // Stores a non-empty value under the code itself and records the code.
  // Nothing for an empty code or value, or for a code that names a
  // user-defaults entry of someone else (an entry that is no persisted
  // configuration value).
  void setPersistedDocumentConfigValueWithCodeValue(const std::optional<std::string>& code,
                                                    const std::optional<std::string>& value);
  void addPersistedDocumentConfigValueKey(const std::string& code);
  // The stored text, or "".
  std::string getPersistedDocumentConfigValueWithCode(const std::string& code) const;
  std::map<std::string, std::string> getPersistedDocumentConfigValues() const;

  // ---- Downloaded media

  // The device's codes that every document-service request carries:
  // "ApplicationCode" and "DeviceCode" (empty without a library).
  ZuDocumentServices::Parameters getDocumentServiceDeviceParameters() const;

  // The stored bytes of an element's image or a topic's background (by its
  // id, braces included), or none while they are not downloaded.
  std::optional<Bytes> getImageWithDocumentElementId(const std::string& documentElementId) const;

  // Downloads the media of the document stored under its folder document id,
  // or of the document given when only its code's file holds it (so that it
  // is then stored under its id too) (ZuDocumentMediaLoader): images, audio
  // and video, each once per
  // document version, and topic backgrounds once. Width and height in
  // points (0 for none) size the images of a list topic. The completion gets
  // whether anything was stored; without one, the listeners hear
  // onLoadDocumentImagesReady when something was. A call for a document
  // whose media are loading joins that load and hears how it ended.
  using OnDocumentImagesLoaded = std::function<void(bool stored)>;
  void loadImagesForDocument(const std::shared_ptr<ZuDocument>& document);
  void loadImagesForDocumentOnDocumentImagesLoaded(const std::shared_ptr<ZuDocument>& document,
                                                   OnDocumentImagesLoaded onDocumentImagesLoaded);
  void loadImagesForDocumentWidthHeightOnDocumentImagesLoaded(const std::shared_ptr<ZuDocument>& document, float width,
                                                              float height,
                                                              OnDocumentImagesLoaded onDocumentImagesLoaded);
  // The same for the document stored under `fileName` (an id or a code file name).
  void loadImagesForDocumentWithFileNameWidthHeightOnDocumentImagesLoaded(const std::string& fileName, float width,
                                                                          float height,
                                                                          OnDocumentImagesLoaded onDocumentImagesLoaded);
  // Downloads the media of the documents of the folder's document files
  // (images, audio and video each into its folder), the copies kept under
  // their code file names; the listeners hear onLoadMediaReadyWithFolderId
  // at the end, and at once for a folder the file store does not have.
  void loadMediaForFolderWithId(const std::string& folderId);
  // Downloads the media of the documents (audio and video into their own
  // folders); the listeners hear onLoadMediaReadyWithFolderDocuments at the end.
  void loadMediaForFolderDocuments(const Documents& documents);
  // Asks the server to draw a graph element (type 22) for the record's
  // values, at the size in pixels (0 for none) and in the colours given;
  // the completion gets the picture's bytes, or none when the server sent
  // none. Nothing for another element, and the completion never comes.
  using OnDidLoadGraphImage = std::function<void(const std::optional<Bytes>& image)>;
  void loadGraphDataWithElementFolderDocumentObjectPropertyValuesGraphBackgroundColorGraphForegroundColorGraphWidthGraphHeightOnDidLoadGraphImage(
      const ZuDocumentElement& element,
      const std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>& folderDocumentObjectPropertyValues,
      const std::shared_ptr<UIColor>& graphBackgroundColor, const std::shared_ptr<UIColor>& graphForegroundColor,
      float graphWidth, float graphHeight, OnDidLoadGraphImage onDidLoadGraphImage);
  // The stores beside it that the two look-ups below read, held weakly: the
  // app's builder hands them over once it has made them.
  void setOrganisationManagerFolderDocumentManager(
      const std::shared_ptr<ZuOrganisationManager>& organisationManager,
      const std::shared_ptr<ZuFolderDocumentManager>& folderDocumentManager);
  // Whether one of the configured organisation's app folders (or anonymous
  // app folders) shows the document as its header; NO without the
  // organisation store.
  bool isAppFormDocument(const std::string& folderDocumentId) const;
  // The folder's list image format; 1 for no folder, no folder store or a
  // folder it lacks.
  std::int32_t getFolderTypeListImageFormat(const std::string& folderId) const;

  // ---- The user-defaults document (the user's settings record)

  static std::shared_ptr<ZuDocument> getUserDefaultsDocument();
  static void setUserDefaultsDocument(const std::shared_ptr<ZuDocument>& document);

  // ---- Server synchronisation
  //
  // Requests start on the main loop; results come back there, to the
  // completion when one is given, else to the listeners. Loaded documents
  // are converted and kept on the background queue. The requests of the full
  // synchronisation are sent again 300 s after a failure, while the store
  // lives; the others are not. A cached copy is current when its version is
  // at least the wanted one. Valid only for a store owned by a shared_ptr.

  using DocumentTypes = std::vector<std::shared_ptr<ZuDocumentType>>;
  using FolderDocuments = std::vector<std::shared_ptr<ZuFolderDocument>>;
  using Versions = std::vector<std::shared_ptr<ZuFolderDocumentVersion>>;
  using Error = std::optional<ZuException>;
  using OnLoadFolderDocuments = std::function<void(const Documents&, const Error&)>;
  using OnQueryDocumentVersions = std::function<void(const Versions&, const Error&)>;
  using Expressions = std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>;
  using ExpressionCodes = std::map<std::string, std::string>;

  // YES: the store asks nothing of the server here.
  bool checkForUpdates() const { return true; }
  // Starts the full synchronisation (types, the query, loads five at a
  // time) unless one runs.
  void refresh();
  void queryDocumentTypes();
  void queryDocumentsWithDocumentTypeFilter(const std::optional<DocumentTypes>& documentTypes);
  // Loads a batch of queried documents by code; keeps them in tempDocuments for a retry.
  virtual void loadDocumentsWithDocuments(const Documents& documents);
  // Loads the items ("version|code") whose copy is missing or older; items
  // without "|" are passed over. With nothing to load the listeners hear at
  // once that the loading is over.
  void loadDocumentsWithDocumentCodesFolderId(const Ids& documentCodes, const std::optional<std::string>& folderId);
  virtual void loadDocumentsWithDocumentCodesFolderIdOrganisationCode(const Ids& documentCodes,
                                                                      const std::optional<std::string>& folderId,
                                                                      const std::string& organisationCode);
  // Without a completion the listeners hear the result.
  virtual void loadDocumentsWithFolderDocumentId(const std::string& folderDocumentId);
  void loadDocumentsWithFolderDocumentIds(const Ids& folderDocumentIds);
  void loadDocumentsWithFolderDocumentIdOnLoadFolderDocuments(const std::string& folderDocumentId,
                                                             OnLoadFolderDocuments onLoadFolderDocuments);
  virtual void loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(const Ids& folderDocumentIds,
                                                                      OnLoadFolderDocuments onLoadFolderDocuments);
  // Loads the stale ones; the result is the loaded documents followed by
  // the current copies, which take the read marks of `folderDocuments`.
  void loadDocumentsWithFolderDocumentVersions(const Versions& versions);
  void loadDocumentsWithFolderDocumentVersionsOnLoadFolderDocuments(const Versions& versions,
                                                                   OnLoadFolderDocuments onLoadFolderDocuments);
  virtual void loadDocumentsWithFolderDocumentVersionsFolderDocumentsOnLoadFolderDocuments(
      const Versions& versions, const FolderDocuments& folderDocuments, OnLoadFolderDocuments onLoadFolderDocuments);
  // Nothing while the library is logged off; an empty list reaches the
  // listeners at once, never the completion.
  void queryDocumentVersionsWithFolderDocumentIds(const Ids& folderDocumentIds);
  void queryDocumentVersionsWithFolderDocumentIdsOnQueryDocumentVersions(const Ids& folderDocumentIds,
                                                                        OnQueryDocumentVersions onQueryDocumentVersions);
  // The ids, in order, whose copy is missing or older.
  Ids getUnavailableFolderDocumentIdsWithFolderDocumentVersions(const std::optional<Versions>& versions) const;
  bool hasDocumentsAvailableWithFolderDocumentVersions(const std::optional<Versions>& versions) const;
  // Whether every code has a file under its code file name (own organisation).
  bool hasDocumentsAvailableWithDocumentCodesFolderId(const Ids& documentCodes,
                                                      const std::optional<std::string>& folderId) const;
  // Whether every "version|code" item has a current copy in the folder and
  // the store's organisation.
  bool hasDocumentsAvailableWithDocumentCodesAndVersionFolderId(const Ids& documentCodes,
                                                                const std::optional<std::string>& folderId);
  // A new signature text for a posted answer set.
  static std::string getObjectSignature();

  // ---- Visibility rules of converted documents

  static Expressions getVisibilityExpressionsWithDocumentVisibilityExpressions(
      const DocumentGenericExpressionClassList& expressions);
  // Every property code that the document's topic and element rules test, each mapped to itself.
  static ExpressionCodes getAvailableVisibilityExpressions(const ZuDocument& document);
  static ExpressionCodes getAvailableVisibilityExpressionsWithExpressionsCurrentExpressions(
      const Expressions& expressions, std::optional<ExpressionCodes> currentExpressions);

  // ---- Answers: visible content and answer folders

  // A visible topic with its visible inputs; an input list is one element
  // whose code and elements are the list code and its visible inputs.
  struct VisibleTopic {
    std::shared_ptr<ZuDocumentTopic> topic;
    std::vector<std::shared_ptr<ZuDocumentElement>> elements;
  };
  using VisibleContent = std::vector<VisibleTopic>;
  using InsertProperties = std::vector<ZuValue::Array>;
  using InputAnswers = std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>>;

  // The visible topics (list, map and configuration topics never; with a
  // topic index of 0 or more only that one) for the store's answers.
  VisibleContent getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStoreTopicIndex(
      const std::shared_ptr<ZuDocument>& document, const InsertProperties& insertProperties,
      const std::shared_ptr<ZuDocumentAnswerStore>& answerStore, std::int32_t topicIndex) const;
  VisibleContent getVisibleDocumentTopicsAndElementsForDocumentInsertPropertiesAnswerStore(
      const std::shared_ptr<ZuDocument>& document, const InsertProperties& insertProperties,
      const std::shared_ptr<ZuDocumentAnswerStore>& answerStore) const;
  // Over the document's draft answers for the record.
  VisibleContent getVisibleDocumentTopicsAndElementsForDocumentFolderDocumentObjectIdInsertProperties(
      const std::shared_ptr<ZuDocument>& document, const std::optional<std::string>& folderDocumentObjectId,
      const InsertProperties& insertProperties);
  static bool isVisibleElementInputAnswersInsertProperties(const std::shared_ptr<ZuDocumentElement>& element,
                                                           const InputAnswers& inputAnswers,
                                                           const InsertProperties& insertProperties);
  // The draft answer folder of the ids ("A1.B2_Draft_Answers"). A name
  // that cannot be a folder of its own gives a store without a folder.
  static ZuFiles getDraftAnswerStoreForFolderDocument(const std::string& folderDocumentId);
  static ZuFiles getDraftAnswerStoreForFolderDocumentFolderDocumentObjectId(
      const std::string& folderDocumentId, const std::optional<std::string>& folderDocumentObjectId);
  // The answer folder named by an outbox or history identifier.
  static ZuFiles getOutboxAnswerStoreForFolderDocument(const std::string& answerStoreIdentifier);

  // ---- Posting answers and the outbox
  //
  // On the main loop. Outbox entries live in "OutboxDocuments" under their
  // identifiers, their answers in the answer folders of those names.

  using OnSetDocumentElementInputAnswers =
      std::function<void(const std::optional<std::string>& folderDocumentObjectId, const Error& error)>;
  using PropertyValues = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;

  // Posts the answers with a value text or sub-answers (DocumentControl
  // Post). The result goes to the completion when one is given, else to
  // the outbox entry `fileName` with `fromOutbox`, else to the listeners.
  void setDocumentElementInputAnswersWithAnswersFolderDocumentId(const InputAnswers& answers,
                                                                 const std::string& folderDocumentId);
  void setDocumentElementInputAnswersWithAnswersFolderDocumentIdOnSetDocumentElementInputAnswers(
      const InputAnswers& answers, const std::string& folderDocumentId, OnSetDocumentElementInputAnswers onSet);
  // The same with the signature the answers keep until the server confirms
  // them (ZuDocumentDirectPostSignature), so that a post sent again is known
  // as the same.
  void setDocumentElementInputAnswersWithAnswersFolderDocumentIdSignatureOnSetDocumentElementInputAnswers(
      const InputAnswers& answers, const std::string& folderDocumentId, const std::string& signature,
      OnSetDocumentElementInputAnswers onSet);
  void setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutbox(const InputAnswers& answers,
                                                                                   const std::string& folderDocumentId,
                                                                                   const std::string& fileName,
                                                                                   bool fromOutbox);
  void setDocumentElementInputAnswersWithAnswersFolderDocumentIdFileNameFromOutboxOnSetDocumentElementInputAnswers(
      const InputAnswers& answers, const std::string& folderDocumentId, const std::string& fileName, bool fromOutbox,
      OnSetDocumentElementInputAnswers onSet);
  // Record values of the answers with a value text or sub-answers; a list's
  // items are numbered from 1.
  static PropertyValues getFolderDocumentObjectPropertyValuesWithDocumentElementInputAnswers(
      const InputAnswers& answers);
  static PropertyValues getFolderDocumentObjectPropertyValuesWithInputAnswer(
      const std::shared_ptr<ZuDocumentElementInputAnswer>& answer);

  // Files the answers and the document as a new entry (replacing the entry
  // the document came from), empties the document's draft answers and
  // checks the outbox. False when the entry could not be written: nothing
  // is removed then.
  bool addDocumentElementInputAnswersToOutboxWithAnswersDocument(const InputAnswers& answers,
                                                                 const std::shared_ptr<ZuDocument>& document);
  // The readable entries, oldest first.
  Documents getOutboxDocuments() const;
  // Every file of the outbox, readable or not.
  static std::size_t getOutboxDocumentCount();
  // The entry's file only; its answers stay.
  void removeFromOutboxWithFileName(const std::string& fileName);
  // The entry's file, then its answers, as a person deletes an entry: a
  // stop in between leaves answers without an entry, never an entry
  // without its answers. False when the entry could not be removed (its
  // answers then stay) or its answers not all.
  bool removeFromOutboxWithAnswersFileName(const std::string& fileName);
  // Sends the next entry unless one is in flight.
  void checkOutboxQueue();
  void outboxItemSentWithFileNameFolderDocumentObjectId(const std::string& fileName,
                                                        const std::optional<std::string>& folderDocumentObjectId);
  void outboxItemSendFailedWithFileNameException(const std::string& fileName, const ZuException& exception);
  // The first check, 10 s from now; the composition root calls it once the
  // store is built (a constructor cannot hand out the store weakly).
  void scheduleFirstOutboxCheck();
  bool outboxSending() const { return outboxSending_; }
  std::int32_t outboxTryCount() const { return outboxTryCount_; }

  // ---- Inbox and drafts

  // Under the file id, replacing an entry of the same id with its read mark.
  void addToInboxWithDocument(const std::shared_ptr<ZuDocument>& document);
  void didReadInboxDocument(const std::shared_ptr<ZuDocument>& document);
  void removeFromInboxWithFolderDocumentId(const std::string& folderDocumentId);
  // Without a record id also every entry of the document's records.
  void removeFromInboxWithFolderDocumentIdFolderDocumentObjectId(
      const std::string& folderDocumentId, const std::optional<std::string>& folderDocumentObjectId);
  Ids getInboxFolderDocumentIds() const;
  Documents getInboxDocuments() const;
  // An entry that cannot be read counts as unread.
  static std::size_t getInboxUnreadCount();
  // The folder document id, or "%@.%@" of it and a record id.
  static std::string getFileIdWithFolderDocumentIdFolderDocumentObjectId(
      const std::string& folderDocumentId, const std::optional<std::string>& folderDocumentObjectId);
  void addToDraftsWithFolderDocumentId(const std::string& folderDocumentId);
  void removeFromDraftsWithFolderDocumentId(const std::string& folderDocumentId);
  // The draft id and that record's draft answers.
  void removeFromDraftsWithFolderDocumentIdFolderDocumentObjectId(
      const std::string& folderDocumentId, const std::optional<std::string>& folderDocumentObjectId);
  Ids getDraftFolderDocumentIds() const;
  Documents getDraftDocuments() const;

  // ---- History of sent and saved forms

  using HistoricDocuments = std::vector<std::shared_ptr<ZuHistoricDocument>>;

  // Newest first; the records beyond the newest 50 are deleted.
  HistoricDocuments getHistoricDocuments();
  std::shared_ptr<ZuHistoricDocument> getHistoricDocumentWithHistoricDocumentId(
      const std::string& historicDocumentId) const;
  // The record's file only; its answers stay.
  void removeHistoricDocumentWithHistoricDocumentId(const std::string& historicDocumentId);
  // Without an id a new record (with the class-wide custom title), else the
  // record of the id (nothing when it is gone), updated now; then its state
  // and answers. The record saved, or null (also when a write failed).
  std::shared_ptr<ZuHistoricDocument>
  setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
      const std::optional<std::string>& historicDocumentId, std::int32_t historicDocumentState,
      const std::shared_ptr<ZuDocument>& document, const std::optional<std::string>& folderDocumentObjectId,
      const InputAnswers& answers);

  const Documents& tempDocuments() const { return tempDocuments_; }

 private:
  // The store of a folder's documents; none when the folder id names no
  // usable folder.
  ZuFiles folderStore(const std::string& folderId) const;
  // setDocumentFolderId in its own folder; a document without a folder is
  // kept under its id as well, where it is looked up too.
  void storeDocumentInItsFolder(const std::shared_ptr<ZuDocument>& document);
  // Whether every file storeDocumentInItsFolder writes is there.
  bool isStoredInItsFolder(const ZuDocument& document) const;
  // What setDocumentFolderId and setFolderDocument write, with the
  // document's archive made once.
  void writeArchiveWithFolderId(const ZuDocument& document, const Bytes& archive,
                                const std::optional<std::string>& folderId);
  void writeArchiveInItsFolder(const ZuDocument& document, const Bytes& archive);
  std::shared_ptr<ZuDocument> readDocument(const ZuFiles& store, const std::string& fileName) const;
  Documents readDocuments(const ZuFiles& store, const Ids& fileNames) const;
  // The loaded documents of `fileNames`, each document once.
  Documents readDistinctDocuments(const Ids& fileNames) const;
  void endSynchronisation();
  // The names of the advertisement candidates, listed at most once an hour.
  const Ids& advertisementFileNames();
  // The candidates of the type, the only ones read.
  Documents advertisementDocumentsOfType(const std::string& documentTypeCode);
  friend class ZuDocumentSynchronisation;
  friend class ZuDocumentOutbox;
  friend class ZuDocumentMediaLoader;

  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<ZuFileManager> fileManager_;
  std::shared_ptr<QuorvelConnection> connection_;
  ZuDocumentUpdateManager updateManager_;
  mutable std::mutex organisationCodeMutex_;
  std::string organisationCode_;
  bool documentsLoading_ = false;
  bool documentsLoaded_ = false;
  std::optional<time_point> lastUpdateTime_;
  ZuFiles documentTypes_;
  ZuDocumentIndex loadedDocuments_;
  ZuFiles queriedDocuments_;
  ZuDocumentFrequencyWeights frequencyWeights_;
  ZuFiles loadedImages_;
  ZuFiles loadedAudio_;
  ZuFiles loadedVideos_;
  ZuFiles archivedDocuments_;
  ZuFiles folderDocuments_;
  ZuFiles outboxDocuments_;
  ZuDocumentInbox inbox_;
  ZuDocumentHistory history_;
  ZuFiles draftDocumentIds_;
  Documents tempDocuments_;
  DocumentTypes tempFilterDocumentTypes_;
  std::optional<std::string> advertisementsFolderId_;
  // The advertisements' file names; their documents are read when asked.
  Ids advertisementFileNames_;
  std::optional<time_point> advertisementDocumentsLastUpdateTime_;
  // The file names of the documents whose media the document loader loads,
  // each with the completions of the calls that wait for it (an empty one
  // for a call whose listeners hear).
  std::map<std::string, std::vector<OnDocumentImagesLoaded>> documentImageLoadingQueue_;
  bool outboxSending_ = false;
  std::int32_t outboxTryCount_ = 0;
  ZuDocumentOutboxQueue outboxQueue_;
  // Sends the outbox's record creations and changes.
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  std::weak_ptr<ZuOrganisationManager> organisationManager_;
  std::weak_ptr<ZuFolderDocumentManager> folderDocumentManager_;
};
