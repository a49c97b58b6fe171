/*
 * Runs one HTTP request and holds its body to a size bound, collecting it in memory or appending
 * it to an atomic file. start() binds the client's callbacks to the object: the response supplies
 * status, type and announced length, the chunks are counted and stored, and finish() settles the
 * result. Every ending except cancel() goes through end(), which reports once. ended_ is the flag
 * they share, and it turns callbacks that arrive later into no-ops.
 */
#include "platform/foundation/ZuBoundedDownload.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/foundation/ZuAtomicFile.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuFileContentCheck.h"
#include "platform/foundation/ZuOversizedDownloads.h"
#include "platform/foundation/ZuSystemLog.h"

namespace {

bool isSuccess(int status) { return status >= 200 && status < 300; }

NSError noContent() {
  return NSError(ZuBoundedDownload::kErrorDomain, ZuBoundedDownload::kErrorNoContent, "The server sent nothing to store.");
}

NSError tooLarge() {
  return NSError(ZuBoundedDownload::kErrorDomain, ZuBoundedDownload::kErrorTooLarge,
                 "The download is larger than it may be.");
}

NSError notWritten() {
  return NSError(ZuBoundedDownload::kErrorDomain, ZuBoundedDownload::kErrorNotWritten, "The download could not be stored.");
}

}  // namespace

std::shared_ptr<ZuBoundedDownload> ZuBoundedDownload::startInMemory(const NSURLRequest& request,
                                                                    std::uint64_t maximumSize, OnEnd onEnd) {
  auto download = std::make_shared<ZuBoundedDownload>(maximumSize, std::move(onEnd));
  download->start(request);
  return download;
}

std::shared_ptr<ZuBoundedDownload> ZuBoundedDownload::startToFile(const NSURLRequest& request,
                                                                  std::uint64_t maximumSize, const std::string& path,
                                                                  bool durable, OnEnd onEnd) {
  auto download = std::make_shared<ZuBoundedDownload>(maximumSize, std::move(onEnd));
  // A file that could not be opened is not reported here; it shows when append() returns false,
  // which ends the download with kErrorNotWritten.
  download->file_ = std::make_unique<ZuAtomicFile>(path);
  download->durable_ = durable;
  download->start(request);
  return download;
}

bool ZuBoundedDownload::isErrorWithCode(const std::optional<NSError>& error, ErrorCode code) {
  // The same number can mean something else in another domain, so both are compared; no error at
  // all gives false.
  return error && error->domain() == kErrorDomain && error->code() == code;
}

ZuBoundedDownload::ZuBoundedDownload(std::uint64_t maximumSize, OnEnd onEnd)
    : maximumSize_(maximumSize), onEnd_(std::move(onEnd)) {}

// The temporary file of an unfinished download goes with it.
ZuBoundedDownload::~ZuBoundedDownload() = default;

void ZuBoundedDownload::start(const NSURLRequest& request) {
  url_ = request.URL();
  // The callbacks hold this pointer, so the download lives as long as they do, even if the caller
  // drops the one it was given.
  auto self = shared_from_this();
  // Refused for its size before in this run: not fetched to be refused again.
  if (ZuOversizedDownloads::shared()->isLargerThan(url_, maximumSize_)) {
    ZuSystemLog::write("Download refused: " + url_ + " was larger than " + std::to_string(maximumSize_) +
                       " bytes before, not fetched again");
    // Posted rather than called directly, so onEnd cannot run before the caller has received the
    // download.
    NSRunLoop::mainRunLoop()->postTask([self] { self->end(tooLarge()); });
    return;
  }
  auto client = ZuHttpClient::shared();
  client_ = client;
  transfer_ = client->start(
      request, {.onResponse = [self](const NSHTTPURLResponse& response) { self->receiveResponse(response); },
                .onData = [self](const Bytes& chunk) { self->receive(chunk); },
                .onFailure = [self](const NSError& error) { self->end(error); },
                .onFinish = [self] { self->finish(); }});
}

void ZuBoundedDownload::cancel() {
  if (ended_) return;
  // Set before the transfer is cancelled, so a callback that still arrives returns without
  // touching the released state.
  ended_ = true;
  onEnd_ = nullptr;
  // Destroying an uncommitted ZuAtomicFile removes its temporary file.
  file_.reset();
  outcome_.body = Bytes();
  if (auto client = client_.lock()) client->cancel(transfer_);
}

void ZuBoundedDownload::receiveResponse(const NSHTTPURLResponse& response) {
  if (ended_) return;
  outcome_.statusCode = response.statusCode();
  contentType_ = response.contentType();
  // A body announced larger than its bound is refused before it is read.
  const auto announced = response.expectedContentLength();
  // The bound itself is allowed: with a maximum of 1000, an announced 1000 passes and 1001 is
  // refused. A reply without an announced length is left to the count in receive().
  if (isSuccess(outcome_.statusCode) && announced && *announced > maximumSize_) {
    // What the server says of its file holds for the run; a body that only
    // came out longer may come right the next time.
    ZuOversizedDownloads::shared()->remember(url_, *announced);
    refuseAsTooLarge(*announced, "announced");
  }
}

void ZuBoundedDownload::receive(const Bytes& chunk) {
  if (ended_) return;
  // A file is only ever a 2xx body: the rest of a refusal is not waited for.
  if (file_ && !isSuccess(outcome_.statusCode)) return stopWith(noContent());
  received_ += chunk.size();
  // Counted before storing: with a maximum of 1000, chunks of 600 and 500 bring the count to 1100,
  // and the second is never stored.
  if (received_ > maximumSize_) return refuseAsTooLarge(received_, "sent");
  if (!file_) {
    outcome_.body.insert(outcome_.body.end(), chunk.begin(), chunk.end());
    return;
  }
  if (!contentChecked_) {
    // What the head still lacks. The copy below takes no more than that, so head_ cannot outgrow
    // kHeadBytes and this subtraction cannot wrap; a head lacking 3 bytes takes 3 from a chunk of
    // 10.
    const std::size_t wanted = ZuFileContentCheck::kHeadBytes - head_.size();
    head_.insert(head_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, chunk.size())));
    // Chunks too small to fill the head are already in the temporary file by now, which does no
    // harm because nothing is committed before the check has passed.
    if (head_.size() == ZuFileContentCheck::kHeadBytes && !checkContent()) return;
  }
  if (!file_->append(chunk)) {
    ZuSystemLog::write("Download not stored: " + url_ + " could not be written to " + file_->path());
    stopWith(notWritten());
  }
}

void ZuBoundedDownload::finish() {
  // An in-memory download ends without an error whatever its status, so the caller has to read
  // statusCode. If the download has already ended, end() returns at once.
  if (ended_ || !file_) return end(std::nullopt);
  if (!isSuccess(outcome_.statusCode) || received_ == 0) return end(noContent());
  // A body shorter than kHeadBytes never triggered the check in receive(), so it is judged here by
  // all the bytes that came.
  if (!contentChecked_ && !checkContent()) return;
  if (!file_->commit(durable_)) {
    ZuSystemLog::write("Download not stored: " + url_ + " could not be put in place at " + file_->path());
    return end(notWritten());
  }
  end(std::nullopt);
}

bool ZuBoundedDownload::checkContent() {
  // Set before the verdict, so the check runs once per download and head_ can be released below.
  contentChecked_ = true;
  const std::string name = std::filesystem::path(file_->path()).filename().string();
  const bool accepted = ZuFileContentCheck::acceptsFileNameContentTypeHead(name, contentType_, head_);
  head_ = Bytes();
  if (accepted) return true;
  ZuSystemLog::write("Download refused: " + url_ + " sent " + (contentType_.empty() ? "no type" : contentType_) +
                     " and bytes that cannot be the file " + name);
  stopWith(NSError(kErrorDomain, kErrorContentMismatch, "The download is not the file it should be."));
  return false;
}

void ZuBoundedDownload::refuseAsTooLarge(std::uint64_t size, const std::string& how) {
  ZuSystemLog::write("Download refused: " + url_ + " " + how + " " + std::to_string(size) + " bytes or more, at most " +
                     std::to_string(maximumSize_) + " were allowed");
  stopWith(tooLarge());
}

void ZuBoundedDownload::stopWith(const NSError& error) {
  // The client is held weakly; if it is already gone there is no transfer to cancel and only the
  // ending remains.
  if (auto client = client_.lock()) client->cancel(transfer_);
  end(error);
}

void ZuBoundedDownload::end(std::optional<NSError> error) {
  // The first ending wins: a failure or finish that follows a refusal changes nothing and is not
  // reported.
  if (ended_) return;
  ended_ = true;
  // Whatever was not put in place goes now.
  file_.reset();
  if (error) outcome_.body = Bytes();
  outcome_.error = std::move(error);
  // Taken out of the member before the call, so the callback and what it captured are released
  // when this method returns, and a cancel() made from inside it finds ended_ set and does
  // nothing.
  auto onEnd = std::exchange(onEnd_, nullptr);
  if (onEnd) onEnd(outcome_);
}
