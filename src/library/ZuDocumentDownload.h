#pragma once
// ZuDocumentDownload: one GET of a medium or an answer's content from the
// document services, bounded by a size (ZuDownloadLimits.h). The bytes count
// only from a 2xx reply with a body within the bound: a refusal (a 404 for
// an id the server does not hold), an empty reply, a body that outgrows its
// bound or a lost connection gives none, so nothing is stored and the value
// kept stays as it was.
//
//   ZuDocumentDownload::downloadWithUrlMaximumSizeOnDownload(url, maximum, [](const std::optional<Bytes>& bytes) {
//     if (bytes) keep(*bytes);
//   });
//   ZuDocumentDownload::downloadWithUrlToFileMaximumSizeOnDownloadedFile(url, videos, "v.mp4", maximum,
//       [](const std::optional<NSError>& error) { if (!error) play(); });
//
// Starts on the main loop and calls back there, once, never during the call.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSError.h"

class ZuFiles;

class ZuDocumentDownload {
 public:
  using OnDownload = std::function<void(const std::optional<Bytes>& bytes)>;
  // No error: the file is stored. Otherwise the transport's failure or
  // ZuBoundedDownload's (too large, no content, not written, not the file).
  using OnDownloadedFile = std::function<void(const std::optional<NSError>& error)>;

  // Holds the body in memory, for what is decoded or kept inside an object.
  static void downloadWithUrlMaximumSizeOnDownload(const std::string& url, std::uint64_t maximumSize,
                                                   OnDownload onDownload);
  // Streams the body into the folder's file `fileName`, which it replaces
  // only once whole; a download that is not stored leaves no trace. An
  // unusable file name stores nothing (kErrorNotWritten).
  static void downloadWithUrlToFileMaximumSizeOnDownloadedFile(const std::string& url, const ZuFiles& folder,
                                                               const std::string& fileName, std::uint64_t maximumSize,
                                                               OnDownloadedFile onDownloadedFile);
};
