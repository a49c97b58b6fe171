#pragma once
// ZuRecordDocumentSource: what the record manager asks of the document
// store, which stands above it: whether a document is held and opened, a
// load of documents, and a record's values taken into its form's answers.
// The app's root installs one over its document store
// (ZuFolderDocumentObjectManager::setDocumentSource).
//
//   class Source : public ZuRecordDocumentSource { ... };
//   records->setDocumentSource(std::make_shared<Source>(documentManager));
//
// Main loop only; every callback comes on the main loop, once.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/ZuFolderDocumentObjectPropertyValue.h"

class ZuRecordDocumentSource {
 public:
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  virtual ~ZuRecordDocumentSource() = default;

  // Whether the person opened the held document; none when it is not held.
  virtual std::optional<bool> documentUserOpenedWithFolderDocumentId(const std::string& folderDocumentId) const = 0;
  // Loads the documents from the server; the callback says whether the
  // load failed, and the documents may still be missing when it did not.
  virtual void loadDocumentsWithFolderDocumentIdsOnLoaded(const std::vector<std::string>& folderDocumentIds,
                                                          std::function<void(bool failed)> onLoaded) = 0;
  // Takes the record's values into the answers of its form (no store
  // identifier), fetching the contents they name that the device lacks; a
  // download that fails leaves that answer without its content.
  virtual void takeValuesWithFolderDocumentIdFolderDocumentObjectIdValuesOnTaken(
      const std::string& folderDocumentId, const std::string& folderDocumentObjectId, const Values& values,
      std::function<void()> onTaken) = 0;
};
