/*
 * Posts the bytes of video answers, one request for each, and joins the outcomes into a single
 * callback. A filter picks the answers, the upload adds each one's own parameters to a common set,
 * and the handlers of all requests share one UploadRound that counts them down. The requests do
 * not wait for each other, and a failure does not stop the rest. The count has no lock, so the
 * handlers must all run on the main loop.
 */
#include "documents/internal/ZuDocumentUpload.h"

#include <chrono>
#include <memory>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "library/ZuDocumentServices.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/ZuHttpClient.h"
#include "runtime/NSString.h"

namespace {

// Videos are large and a slow line takes its time.
constexpr std::chrono::seconds kUploadTimeout{240};

// An empty result means there is no usable id, and the filter below then drops the answer.
std::string contentIdOf(const ZuDocumentElementInputAnswer& answer) {
  const auto pairs = answer.getBinaryValueDict();
  const auto id = pairs.find("binaryid");
  return id == pairs.end() ? "" : NSString::stringByStrippingBrackets(id->second);
}

// The requests of one upload still running and the first failure heard.
struct UploadRound {
  std::size_t running = 0;
  std::optional<ZuException> failure;
  ZuDocumentUpload::OnUploadBinaries onUploadBinaries;

  // Must be called exactly once per request: a missing call withholds the callback, and an extra
  // one wraps the unsigned count. With three requests ending in 200, 500 and 404, the count goes
  // 2, 1, 0 and the callback gets the failure for 500.
  void ended(std::optional<ZuException> failed) {
    if (failed && !failure) failure = std::move(failed);
    if (--running == 0 && onUploadBinaries) onUploadBinaries(failure);
  }
};

}  // namespace

ZuDocumentUpload::Answers ZuDocumentUpload::pendingVideoAnswers(const Answers& answers) {
  Answers pending;
  for (const auto& answer : answers) {
    // The null test comes first because the others dereference the answer; the data test lets the
    // upload dereference the body unchecked.
    if (answer && answer->inputAnswerPropertyType() == ZuDocumentAnswerStore::kVideo &&
        answer->inputAnswerValueAsData() && answer->inputAnswerBinaryIsDirty() && !contentIdOf(*answer).empty()) {
      pending.push_back(answer);
    }
  }
  return pending;
}

void ZuDocumentUpload::uploadBinariesWithFolderDocumentObjectIdInputAnswersOnUploadBinaries(
    const ZuDocumentManager& store, const std::string& folderDocumentObjectId, const Answers& answers,
    OnUploadBinaries onUploadBinaries) {
  const Answers pending = pendingVideoAnswers(answers);
  if (folderDocumentObjectId.empty() || pending.empty()) {
    if (onUploadBinaries) onUploadBinaries(std::nullopt);
    return;
  }
  ZuDocumentServices::Parameters common = store.getDocumentServiceDeviceParameters();
  common.emplace_back("FolderDocumentObjectId", NSString::stringByStrippingBrackets(folderDocumentObjectId));
  const std::string organisation = store.organisationCode();

  auto round = std::make_shared<UploadRound>();
  // Set in full before the first start, so that a request ending early cannot bring the count to
  // zero while others are unsent.
  round->running = pending.size();
  round->onUploadBinaries = std::move(onUploadBinaries);
  for (const auto& answer : pending) {
    // A fresh copy for each answer keeps one answer's ids out of the next request.
    ZuDocumentServices::Parameters parameters = common;
    parameters.emplace_back("FolderDocumentObjectBinaryId", contentIdOf(*answer));
    parameters.emplace_back("FolderDocumentObjectBinaryCode", answer->inputAnswerTypeCode());
    if (!organisation.empty()) parameters.emplace_back("OrganisationCode", organisation);
    NSURLRequest request(ZuDocumentServices::urlWithServiceParameters("PutWebDocument", parameters), kUploadTimeout);
    request.setHTTPMethod("POST");
    request.setValueForHTTPHeaderField(kContentType, "Content-Type");
    request.setHTTPBody(*answer->inputAnswerValueAsData());
    // Stays 0 when no response arrives, which onFinish then reports as a failure.
    auto status = std::make_shared<int>(0);
    ZuHttpClient::shared()->start(
        request, {.onResponse = [status](const NSHTTPURLResponse& response) { *status = response.statusCode(); },
                  .onData = nullptr,
                  .onFailure =
                      [round](const NSError& error) {
                        round->ended(ZuException("CommunicationError", error.localizedDescription(),
                                                 {{"NSError", error.description()}}));
                      },
                  .onFinish =
                      [round, status] {
                        if (*status >= 200 && *status < 300) {
                          round->ended(std::nullopt);
                        } else {
                          round->ended(ZuException("UploadFailed",
                                                   "The server did not take the upload (HTTP status " +
                                                       std::to_string(*status) + ")"));
                        }
                      }});
  }
}
