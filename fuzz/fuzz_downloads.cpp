// Serves arbitrary replies to bounded downloads, to a file and in memory:
// the first bytes choose the bound (the size the server announced), the
// status and the chunking, the rest is the body the server sends.
//
// A download must keep a 2xx body exactly when it fits its bound and may be
// the file (a web page may not), never keep part of one, and leave no
// temporary file behind; anything else (a crash, a sanitizer report, a
// broken rule) is a finding.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSData.h"
#include "platform/foundation/ZuBoundedDownload.h"
#include "platform/foundation/ZuFileContentCheck.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

NSURLRequest requestOf(const std::string& url) { return NSURLRequest(url, std::chrono::seconds(60)); }

void require(bool rule) {
  if (!rule) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  static ZuTestHome home;
  ZuTaskEnvironment env;
  ZuFakeHttpClient http;
  const std::uint64_t bound = data[0] | (std::uint64_t{data[1]} << 8);
  const int status = data[2] % 4 == 0 ? 404 : 200 + data[2] % 4 - 1;
  const std::size_t chunk = data[3] % 32;
  const Bytes body(data + 4, data + size);
  const bool fits = body.size() <= bound;
  const std::string target = (home.path() / "target").string();
  std::filesystem::remove_all(home.path() / "target");

  http.enqueueReply(ZuFakeHttpClient::Reply::withStatus(status, body, chunk));
  std::optional<ZuBoundedDownload::Outcome> toFile;
  ZuBoundedDownload::startToFile(requestOf("http://host/file"), bound, target, false,
                                 [&](ZuBoundedDownload::Outcome& outcome) { toFile = outcome; });
  http.enqueueReply(ZuFakeHttpClient::Reply::withStatus(status, body, chunk));
  std::optional<ZuBoundedDownload::Outcome> inMemory;
  ZuBoundedDownload::startInMemory(requestOf("http://host/memory"), bound,
                                   [&](ZuBoundedDownload::Outcome& outcome) { inMemory = outcome; });
  env.runUntilIdle();

  require(toFile && inMemory && http.openTransferCount() == 0);
  const bool stored = fits && status != 404 && !body.empty() &&
                      ZuFileContentCheck::acceptsFileNameContentTypeHead("target", "", body);
  require(!toFile->error == stored);
  require(NSData::dataWithContentsOfFile(target) == (stored ? std::optional<Bytes>(body) : std::nullopt));
  require(ZuBoundedDownload::isErrorWithCode(inMemory->error, ZuBoundedDownload::kErrorTooLarge) == !fits);
  require(inMemory->body == (fits ? body : Bytes()));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home.path())) ++entries;
  require(entries == (stored ? 1u : 0u));
  return 0;
}
