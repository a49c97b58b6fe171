#pragma once
// ZuLokariRecordDocumentSource: the document store as the record manager
// sees it (ZuRecordDocumentSource): held documents and their opened mark,
// loads, and a record's values taken into the answers of its form.
//
//   records->setDocumentSource(std::make_shared<ZuLokariRecordDocumentSource>(documentManager));
//
// Holds the document store weakly: after it is gone nothing is held, loads
// fail and values are not taken. Main loop only.

#include <memory>

#include "records/ZuRecordDocumentSource.h"

class ZuDocumentManager;

class ZuLokariRecordDocumentSource : public ZuRecordDocumentSource {
 public:
  explicit ZuLokariRecordDocumentSource(std::weak_ptr<ZuDocumentManager> documentManager)
      : documentManager_(std::move(documentManager)) {}

  std::optional<bool> documentUserOpenedWithFolderDocumentId(const std::string& folderDocumentId) const override;
  void loadDocumentsWithFolderDocumentIdsOnLoaded(const std::vector<std::string>& folderDocumentIds,
                                                  std::function<void(bool failed)> onLoaded) override;
  void takeValuesWithFolderDocumentIdFolderDocumentObjectIdValuesOnTaken(const std::string& folderDocumentId,
                                                                         const std::string& folderDocumentObjectId,
                                                                         const Values& values,
                                                                         std::function<void()> onTaken) override;

 private:
  std::weak_ptr<ZuDocumentManager> documentManager_;
};
