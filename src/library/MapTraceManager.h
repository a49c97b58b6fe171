#pragma once
// MapTraceManager: the library's trace log: one small archived file per
// trace in the folder "Traces" of application support, every trace also
// handed to the update handlers, and the stored traces sent to the server
// (TraceControl Log) and deleted once it has them.
//
//   auto traces = std::make_shared<MapTraceManager>(connectionManager, "Demo");
//   traces->setUpdateManager(updates);
//   traces->logTraceWithCodeSourceTextType("obtainGateways", "MapConnectionManager", "Started", 0);
//   traces->uploadTracesWithDeviceCode(deviceIdentifier);
//
// Files are named by the trace's time, seconds since 1970 with six decimals
// and ".trace", so that the folder's order is the traces' order; a second
// trace of the same instant gets a suffix instead of replacing the first. The
// log keeps at most maximumStoredTraces() traces, dropping the oldest, and
// uploads them uploadBatchSize() at a time, each batch after the reply to the
// one before; traces written meanwhile wait for the next upload. A failed
// upload keeps every trace and records one more.
//
// Traces may be written from any thread: a lock guards the store and the
// upload's file list, and is never held while handlers run or a request is
// built and sent. Uploads start and finish on the main loop.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ZuFiles.h"
#include "runtime/ZuMessageDelegate.h"
#include "platform/corelocation/ZuLocationTraceHandler.h"
#include "runtime/ZuMessagingTraceHandler.h"

class MapConnectionManager;
class MapUpdateManager;

class MapTraceManager : public ZuMessagingTraceHandler,
                        public ZuLocationTraceHandler,
                        public ZuMessageReplyDelegate,
                        public std::enable_shared_from_this<MapTraceManager> {
 public:
  static constexpr std::size_t kMaximumStoredTraces = 1000;
  static constexpr std::size_t kUploadBatchSize = 100;

  MapTraceManager(std::weak_ptr<MapConnectionManager> connection, std::optional<std::string> applicationCode);

  // From here on traces also go to the handlers; reset stops that.
  void setUpdateManager(std::weak_ptr<MapUpdateManager> updateManager);
  void resetUpdateManager();

  // Records a trace; an empty text becomes "No text". The handlers get code,
  // source and text as given, braces and all.
  void logTraceWithCodeSourceTextType(const std::optional<std::string>& code, const std::string& source,
                                      const std::string& text, std::int32_t type);
  // The same without code; the handlers get an empty code.
  void logTraceWithSourceTextType(const std::string& source, const std::string& text, std::int32_t type);
  // Records an error trace of the failure, without code; not for handlers.
  void logExceptionSource(const ZuException& exception, const std::string& source);

  // Sends the stored traces, unless an upload is in flight.
  void uploadTracesWithDeviceCode(const std::optional<std::string>& deviceCode);
  void removeAllTraces();
  bool uploadInProgress() const;

  // Limits of the store and of one request; the defaults above.
  std::size_t maximumStoredTraces() const { return maximumStoredTraces_; }
  std::size_t uploadBatchSize() const { return uploadBatchSize_; }
  void setLimits(std::size_t maximumStoredTraces, std::size_t uploadBatchSize);

  const ZuFiles& traceStore() const { return traceStore_; }

  // The connection's trace texts: information as type 0, failures as type 2.
  void onLogInformationWithCodeSourceText(const std::string& code, const std::string& source,
                                          const std::string& text) override;
  void onLogExceptionWithCodeSourceText(const std::string& code, const std::string& source,
                                        const std::string& text) override;

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;

 private:
  // Archives the trace under a name of its own and drops the oldest traces
  // beyond the limit.
  void store(const std::optional<std::string>& code, const std::string& source, const std::string& text,
             std::int32_t type);
  // Sends the next batch of the upload; ends the upload when none is left.
  void sendNextBatch();

  std::optional<std::string> applicationCode_;
  ZuFiles traceStore_;
  std::weak_ptr<MapConnectionManager> connection_;
  std::weak_ptr<MapUpdateManager> updateManager_;

  mutable std::mutex mutex_;
  // The files of the batch in flight; none while no upload is.
  std::optional<std::vector<std::string>> uploadFiles_;
  // The files of this upload still to send, and for which device.
  std::vector<std::string> pendingFiles_;
  std::optional<std::string> deviceCode_;
  std::size_t maximumStoredTraces_ = kMaximumStoredTraces;
  std::size_t uploadBatchSize_ = kUploadBatchSize;
  // The time part and suffix of the last name given.
  std::string lastStem_;
  int lastSuffix_ = 0;
};
