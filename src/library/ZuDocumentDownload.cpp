#include "library/ZuDocumentDownload.h"

#include <chrono>
#include <memory>
#include <utility>

#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/ZuHttpClient.h"

namespace {

// Media are large and a slow line takes its time.
constexpr std::chrono::seconds kDownloadTimeout{120};

struct DownloadState {
  int status = 0;
  Bytes body;
  ZuDocumentDownload::OnDownload onDownload;
};

}  // namespace

void ZuDocumentDownload::downloadWithUrlOnDownload(const std::string& url, OnDownload onDownload) {
  auto state = std::make_shared<DownloadState>();
  state->onDownload = std::move(onDownload);
  NSURLRequest request(url, kDownloadTimeout);
  request.setHTTPMethod("GET");
  ZuHttpClient::shared()->start(
      request, {.onResponse = [state](const NSHTTPURLResponse& response) { state->status = response.statusCode(); },
                .onData = [state](const Bytes& chunk) { state->body.insert(state->body.end(), chunk.begin(), chunk.end()); },
                .onFailure = [state](const NSError&) { state->onDownload(std::nullopt); },
                .onFinish =
                    [state] {
                      const bool kept = state->status >= 200 && state->status < 300 && !state->body.empty();
                      state->onDownload(kept ? std::optional<Bytes>(std::move(state->body)) : std::nullopt);
                    }});
}
