#pragma once
// ZuDocumentUpload: the upload of video answers' bytes to the record a form
// made or changed (the PutWebDocument service). Each answer of kind 13 that
// holds data, is marked for upload and names its content id is posted, its
// bytes as the body, to the service with the record id, the content id and
// the answer's code; the callback comes once, after every request ended,
// with the first failure or none when the server accepted each one (a 2xx
// reply). The outbox lets a delivered entry's bytes go only then.
//
//   if (!ZuDocumentUpload::pendingVideoAnswers(answers).empty())
//     ZuDocumentUpload::uploadBinariesWithFolderDocumentObjectIdInputAnswersOnUploadBinaries(
//         *store, "{R1}", answers, [](const std::optional<ZuException>& failure) { ... });
//
// Runs on the main loop and calls back there.

#include <functional>
#include <optional>
#include <string>

#include "documents/ZuDocumentManager.h"
#include "platform/foundation/ZuException.h"

class ZuDocumentUpload {
 public:
  using Answers = ZuDocumentManager::InputAnswers;
  using OnUploadBinaries = std::function<void(const std::optional<ZuException>& failure)>;

  static constexpr const char* kContentType = "application/x-www-form-urlencoded; charset=UTF-8";

  // The answers whose bytes wait to be uploaded.
  static Answers pendingVideoAnswers(const Answers& answers);
  // Uploads the pending answers for the record. Without a record id or a
  // pending answer nothing is sent and the callback comes at once.
  static void uploadBinariesWithFolderDocumentObjectIdInputAnswersOnUploadBinaries(
      const ZuDocumentManager& store, const std::string& folderDocumentObjectId, const Answers& answers,
      OnUploadBinaries onUploadBinaries);
};
