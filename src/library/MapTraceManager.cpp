/*
 * Stores trace entries as files and uploads them in batches. Log calls end in store, which writes
 * one file named by its time and trims the store to its limit. uploadTracesWithDeviceCode lists
 * the files and sendNextBatch sends some of them; a reply deletes that batch and asks for the
 * next, while a failure ends the upload and keeps its files. uploadFiles_ holds the batch in
 * flight and so marks an upload as running.
 */
#include "library/MapTraceManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapConnectionManager.h"
#include "library/MapTrace.h"
#include "library/MapUpdateManager.h"
#include "runtime/ZuMessage.h"

namespace {

constexpr const char* kLogTraces = "logTraces";
constexpr const char* kExtension = ".trace";

// "1765676123.000042", the seconds since 1970 with six decimals.
std::string timestampName(std::chrono::system_clock::time_point when) {
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count();
  char text[48];
  // For 1765676123000042 microseconds the division gives 1765676123 and the remainder 42, padded
  // to "000042". Without the padding, names within one second would not sort by time.
  std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(micros / 1000000),
                static_cast<long long>(micros % 1000000));
  return text;
}

}  // namespace

MapTraceManager::MapTraceManager(std::weak_ptr<MapConnectionManager> connection,
                                 std::optional<std::string> applicationCode)
    : applicationCode_(std::move(applicationCode)), traceStore_("Traces", 4), connection_(std::move(connection)) {}

void MapTraceManager::setUpdateManager(std::weak_ptr<MapUpdateManager> updateManager) {
  std::lock_guard lock(mutex_);
  updateManager_ = std::move(updateManager);
}

void MapTraceManager::resetUpdateManager() { setUpdateManager({}); }

void MapTraceManager::setLimits(std::size_t maximumStoredTraces, std::size_t uploadBatchSize) {
  std::lock_guard lock(mutex_);
  // Zero is raised to 1: a limit of 0 would make store delete the trace it has just written, and a
  // batch size of 0 would end each upload before sending.
  maximumStoredTraces_ = maximumStoredTraces > 0 ? maximumStoredTraces : 1;
  uploadBatchSize_ = uploadBatchSize > 0 ? uploadBatchSize : 1;
}

void MapTraceManager::logTraceWithCodeSourceTextType(const std::optional<std::string>& code,
                                                     const std::string& source, const std::string& text,
                                                     std::int32_t type) {
  const std::string& shown = text.empty() ? std::string("No text") : text;
  std::shared_ptr<MapUpdateManager> updates;
  {
    std::lock_guard lock(mutex_);
    // Takes a strong reference under the lock and uses it after the lock is released, so the
    // update manager is called without mutex_ held.
    updates = updateManager_.lock();
  }
  if (updates) updates->fireTraceWithCodeSourceTextType(code.value_or(""), source, shown, type);
  store(code, source, shown, type);
}

void MapTraceManager::logTraceWithSourceTextType(const std::string& source, const std::string& text,
                                                 std::int32_t type) {
  logTraceWithCodeSourceTextType(std::nullopt, source, text, type);
}

void MapTraceManager::logExceptionSource(const ZuException& exception, const std::string& source) {
  // Goes straight to store, so the update manager is not told of exceptions logged this way.
  store(std::nullopt, source, exception.name() + ": " + ZuMessage::describeFailure(exception), MapTrace::kError);
}

void MapTraceManager::store(const std::optional<std::string>& code, const std::string& source,
                            const std::string& text, std::int32_t type) {
  auto trace = std::make_shared<MapTrace>(code, source, text, type);
  std::string stem = timestampName(trace->timestamp());
  std::lock_guard lock(mutex_);
  // "_" sorts after ".", so a later trace of the same instant lists later.
  // The count goes on past names freed meanwhile, which would list first.
  int n = stem == lastStem_ ? lastSuffix_ + 1 : 0;
  // The first trace of an instant gets "1765676123.000042.trace", the next
  // "1765676123.000042_0001.trace". Names already in the store are skipped.
  std::string name;
  for (;; ++n) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%04d", n);
    name = stem + (n == 0 ? "" : suffix) + kExtension;
    if (!traceStore_.hasFile(name)) break;
  }
  lastStem_ = stem;
  lastSuffix_ = n;
  traceStore_.archiveObjectToFile(trace, name);
  auto names = traceStore_.contentsOfFolderWithExtension(kExtension);
  if (names && names->size() > maximumStoredTraces_) {
    // With a limit of 100 and 103 files, the three names listed first are removed.
    for (std::size_t i = 0; i < names->size() - maximumStoredTraces_; ++i) traceStore_.removeFile((*names)[i]);
  }
}

void MapTraceManager::uploadTracesWithDeviceCode(const std::optional<std::string>& deviceCode) {
  {
    std::lock_guard lock(mutex_);
    // One upload runs at a time. The names are taken once, so traces logged after this wait for a
    // later upload.
    if (uploadFiles_) return;
    auto names = traceStore_.contentsOfFolderWithExtension(kExtension);
    if (!names || names->empty()) return;
    pendingFiles_ = std::move(*names);
    deviceCode_ = deviceCode;
  }
  // Called after the block has released mutex_, which sendNextBatch locks itself.
  sendNextBatch();
}

void MapTraceManager::sendNextBatch() {
  std::vector<std::string> files;
  auto manager = connection_.lock();
  {
    std::lock_guard lock(mutex_);
    // Files dropped by the limit since the upload started are left out.
    while (files.size() < uploadBatchSize_ && !pendingFiles_.empty()) {
      if (traceStore_.hasFile(pendingFiles_.front())) files.push_back(pendingFiles_.front());
      pendingFiles_.erase(pendingFiles_.begin());
    }
    // Ends the upload when no files are left or the connection manager is gone; files not yet sent
    // stay in the store. With a batch size of 50, 120 files go out as 50, 50 and 20, and the
    // fourth call ends here.
    if (files.empty() || !manager) {
      uploadFiles_.reset();
      pendingFiles_.clear();
      return;
    }
    uploadFiles_ = files;
  }
  auto message = manager->getConnection()->TraceControlInterface()->createLogMessage();
  ZuRequestCodes::setCodes(*message, applicationCode_, deviceCode_);
  auto records = message->Traces();
  for (const std::string& file : files) {
    auto trace = traceStore_.unarchiveObjectFromFile(file).objectOfClass<MapTrace>();
    LoggingGenericTraceClass record = records.append();
    if (!trace) {
      // Unreadable: sent empty, and deleted with the others.
      record.setTraceType(0);
      continue;
    }
    // Stripped again because initWithCoder restores the strings without removing braces.
    if (trace->code()) record.setTraceCode(MapTrace::stringByStrippingBraces(*trace->code()));
    record.setTraceSource(MapTrace::stringByStrippingBraces(trace->source()));
    record.setTraceText(MapTrace::stringByStrippingBraces(trace->text()));
    record.setTraceTimestamp(trace->timestamp());
    record.setTraceType(trace->type());
  }
  // shared_from_this needs this object to be owned by a shared_ptr. The transaction name comes
  // back with the reply and is checked there.
  message->asyncSendWithAsyncDelegate(kLogTraces, shared_from_this());
}

void MapTraceManager::removeAllTraces() {
  std::lock_guard lock(mutex_);
  // A running upload copes with this, since sendNextBatch passes over names whose files are gone.
  traceStore_.removeAllFiles();
}

bool MapTraceManager::uploadInProgress() const {
  std::lock_guard lock(mutex_);
  return uploadFiles_.has_value();
}

void MapTraceManager::onLogInformationWithCodeSourceText(const std::string& code, const std::string& source,
                                                         const std::string& text) {
  logTraceWithCodeSourceTextType(code, source, text, MapTrace::kInformation);
}

void MapTraceManager::onLogExceptionWithCodeSourceText(const std::string& code, const std::string& source,
                                                       const std::string& text) {
  logTraceWithCodeSourceTextType(code, source, text, MapTrace::kError);
}

void MapTraceManager::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                              const std::shared_ptr<ZuMessage>&) {
  // An absent id also compares unequal and is ignored.
  if (transactionId != kLogTraces) return;
  {
    std::lock_guard lock(mutex_);
    if (uploadFiles_) {
      // Files are deleted only now that the reply has arrived, so a failed batch can be sent
      // again.
      for (const std::string& file : *uploadFiles_) traceStore_.removeFile(file);
    }
  }
  sendNextBatch();
}

void MapTraceManager::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                    const ZuException& exception) {
  if (transactionId != kLogTraces) return;
  {
    std::lock_guard lock(mutex_);
    uploadFiles_.reset();
    pendingFiles_.clear();
  }
  // Runs after the lock is released, because store takes mutex_. The failure becomes a stored
  // trace itself and goes out with a later upload.
  logExceptionSource(exception, "MapTraceManager");
}
