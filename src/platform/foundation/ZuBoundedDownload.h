#pragma once
// ZuBoundedDownload: one request whose reply body may grow to a bound and no
// further, held in memory or streamed to a file.
//
// A body announced larger than its bound is refused as its reply arrives,
// one that outgrows its bound stops the transfer at once; either ends the
// download with kErrorTooLarge, the log keeping the address and both sizes.
// After a refused announcement, a later download of the same address with
// no larger bound ends so in the same run without a request
// (ZuOversizedDownloads).
// In memory, the body is handed over whole at the end. To a file, the body
// goes to a temporary file beside the target, chunk by chunk, and takes the
// target's place only when a 2xx reply ends with a body within the bound
// whose content type and first bytes may be a file of the target's name
// (ZuFileContentCheck); otherwise nothing is kept and the target is as it
// was.
//
//   download_ = ZuBoundedDownload::startInMemory(request, ZuDownloadLimits::maximumSizeOfKind(kind),
//       [](ZuBoundedDownload::Outcome& outcome) { if (!outcome.error) parse(outcome.body); });
//   ZuBoundedDownload::startToFile(request, info->fileSize(), folder + "/report.txt", false,
//       [](ZuBoundedDownload::Outcome& outcome) { if (!outcome.error) open(); });
//
// Starts on the main loop and calls back there, once, never during the call;
// the running transfer keeps the download alive. After cancel() nothing is
// called and nothing is kept.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/ZuHttpClient.h"

class ZuAtomicFile;

class ZuBoundedDownload : public std::enable_shared_from_this<ZuBoundedDownload> {
 public:
  static constexpr const char* kErrorDomain = "ZuDownloadErrorDomain";
  enum ErrorCode {
    // The body outgrew its bound.
    kErrorTooLarge = 1,
    // To a file: the reply was no 2xx reply with a body.
    kErrorNoContent = 2,
    // To a file: the file could not be written or put in place.
    kErrorNotWritten = 3,
    // To a file: the reply's type or first bytes are not the file's kind
    // (a web page for a document, say).
    kErrorContentMismatch = 4,
  };

  struct Outcome {
    // The reply's status; 0 when none came.
    int statusCode = 0;
    // In memory: the whole body, when there is no error. To a file: empty.
    Bytes body;
    // The transport's failure or the download's own.
    std::optional<NSError> error;
  };
  using OnEnd = std::function<void(Outcome& outcome)>;

  static std::shared_ptr<ZuBoundedDownload> startInMemory(const NSURLRequest& request, std::uint64_t maximumSize,
                                                          OnEnd onEnd);
  // `durable` flushes the file and its folder to disk once it is whole.
  static std::shared_ptr<ZuBoundedDownload> startToFile(const NSURLRequest& request, std::uint64_t maximumSize,
                                                        const std::string& path, bool durable, OnEnd onEnd);

  // Whether `error` is this download's own of that code.
  static bool isErrorWithCode(const std::optional<NSError>& error, ErrorCode code);

  ZuBoundedDownload(std::uint64_t maximumSize, OnEnd onEnd);
  ~ZuBoundedDownload();

  // Stops the transfer; nothing is called and nothing kept. Idempotent.
  void cancel();

 private:
  void start(const NSURLRequest& request);
  void receiveResponse(const NSHTTPURLResponse& response);
  void receive(const Bytes& chunk);
  void finish();
  // To a file: false, having ended the download, when the first bytes
  // received, or the whole body once it is shorter, contradict the file.
  bool checkContent();
  // Logs the size (`how` it was known) and ends with kErrorTooLarge.
  void refuseAsTooLarge(std::uint64_t size, const std::string& how);
  // Stops the transfer and ends with `error`.
  void stopWith(const NSError& error);
  void end(std::optional<NSError> error);

  const std::uint64_t maximumSize_;
  OnEnd onEnd_;
  std::string url_;
  std::unique_ptr<ZuAtomicFile> file_;
  bool durable_ = false;
  std::uint64_t received_ = 0;
  // To a file: the reply's content type and its first bytes, until checked.
  std::string contentType_;
  Bytes head_;
  bool contentChecked_ = false;
  Outcome outcome_;
  std::weak_ptr<ZuHttpClient> client_;
  ZuHttpClient::TransferId transfer_ = 0;
  bool ended_ = false;
};
