#pragma once
// ZuDocumentDownload: one GET of a medium or an answer's content from the
// document services. The bytes count only from a 2xx reply with a body: a
// refusal (a 404 for an id the server does not hold), an empty reply or a
// lost connection gives none, so nothing is stored and the value kept
// stays as it was.
//
//   ZuDocumentDownload::downloadWithUrlOnDownload(url, [](const std::optional<Bytes>& bytes) {
//     if (bytes) keep(*bytes);
//   });
//
// Starts on the main loop and calls back there, once, never during the call.

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

class ZuDocumentDownload {
 public:
  using OnDownload = std::function<void(const std::optional<Bytes>& bytes)>;

  static void downloadWithUrlOnDownload(const std::string& url, OnDownload onDownload);
};
