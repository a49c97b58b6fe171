/*
 * Starts bounded GET downloads, into memory or into a file, and reduces their outcome to what the
 * caller needs. Both ways share one request builder and leave size limit and transfer to
 * ZuBoundedDownload. The memory way judges the reply itself, while the file way passes the
 * outcome's error on.
 */
#include "library/ZuDocumentDownload.h"

#include <chrono>
#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/ZuBoundedDownload.h"
#include "runtime/ZuFiles.h"

namespace {

// Media are large and a slow line takes its time.
constexpr std::chrono::seconds kDownloadTimeout{120};

// Both downloads get their timeout and method here, so they cannot drift apart.
NSURLRequest getRequest(const std::string& url) {
  NSURLRequest request(url, kDownloadTimeout);
  request.setHTTPMethod("GET");
  return request;
}

}  // namespace

void ZuDocumentDownload::downloadWithUrlMaximumSizeOnDownload(const std::string& url, std::uint64_t maximumSize,
                                                             OnDownload onDownload) {
  ZuBoundedDownload::startInMemory(getRequest(url), maximumSize,
                                   [onDownload = std::move(onDownload)](ZuBoundedDownload::Outcome& outcome) {
                                     // All four conditions must hold: a 404 with an error page
                                     // fails on the status, a 204 without a body on the emptiness.
                                     const bool kept = !outcome.error && outcome.statusCode >= 200 &&
                                                       outcome.statusCode < 300 && !outcome.body.empty();
                                     // The body is moved out, not copied, so the outcome must not
                                     // be read for it afterwards.
                                     onDownload(kept ? std::optional<Bytes>(std::move(outcome.body)) : std::nullopt);
                                   });
}

void ZuDocumentDownload::downloadWithUrlToFileMaximumSizeOnDownloadedFile(const std::string& url, const ZuFiles& folder,
                                                                         const std::string& fileName,
                                                                         std::uint64_t maximumSize,
                                                                         OnDownloadedFile onDownloadedFile) {
  // Checked before any request, as there would be no path to write to.
  if (!ZuFiles::isUsableName(fileName) || folder.rootFolderPath().empty()) {
    // Posted rather than called directly, so the caller's code after this call runs before its
    // completion does.
    NSRunLoop::mainRunLoop()->postTask([onDownloadedFile = std::move(onDownloadedFile)] {
      onDownloadedFile(NSError(ZuBoundedDownload::kErrorDomain, ZuBoundedDownload::kErrorNotWritten,
                               "The download has no usable file name."));
    });
    return;
  }
  // The path is worked out now, so the folder object need not outlive the call.
  ZuBoundedDownload::startToFile(getRequest(url), maximumSize, folder.fullPathForFile(fileName),
                                 folder.keeping() == ZuFiles::Keeping::kDurable,
                                 [onDownloadedFile = std::move(onDownloadedFile)](ZuBoundedDownload::Outcome& outcome) {
                                   onDownloadedFile(outcome.error);
                                 });
}
