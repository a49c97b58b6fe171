#pragma once
// ZuFakeHttpClient: a scripted HTTP transport for unit tests.
//
// While it lives it is the environment's HTTP client; the previous one is
// back afterwards. Each started transfer records
// its request and is answered with the reply the handler gives for it, or
// else the next queued reply; with neither, it stays open (until cancelled or
// timed out). Answers arrive on the main loop like real ones: the response,
// the body in chunks, then finish; a reply with an error fails instead.
//
//   ZuFakeHttpClient http;
//   http.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, replyBytes));
//   message->asyncSend...(...);
//   env.runUntilIdle();
//   http.requests()[0].URL();

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/NSURLRequest.h"

class ZuHttpClient;

class ZuFakeHttpClient {
 public:
  struct Reply {
    int status = 200;
    Bytes body;
    // Set: the transfer fails with it and reports no response.
    std::optional<NSError> error;
    // The body arrives in chunks of this many bytes (all at once when 0).
    std::size_t chunkSize = 0;
    // The reply's Content-Type; none sent when empty.
    std::string contentType;
    // The body's length the reply announces; none announced when empty.
    std::optional<std::uint64_t> announcedLength;

    static Reply withStatus(int status, Bytes body, std::size_t chunkSize = 0) {
      return Reply{status, std::move(body), std::nullopt, chunkSize, {}, std::nullopt};
    }
    static Reply withError(NSError error) { return Reply{0, {}, std::move(error), 0, {}, std::nullopt}; }
  };
  using Handler = std::function<std::optional<Reply>(const NSURLRequest&)>;

  ZuFakeHttpClient();
  ~ZuFakeHttpClient();
  ZuFakeHttpClient(const ZuFakeHttpClient&) = delete;
  ZuFakeHttpClient& operator=(const ZuFakeHttpClient&) = delete;

  void enqueueReply(Reply reply);
  void setHandler(Handler handler);

  // Every request started so far, in order.
  const std::vector<NSURLRequest>& requests() const;
  // Transfers started and not yet answered, failed or cancelled.
  std::size_t openTransferCount() const;

 private:
  class Transport;
  std::shared_ptr<Transport> transport_;
  std::shared_ptr<ZuHttpClient> previous_;
};
