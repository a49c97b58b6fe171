#pragma once
// ZuLogManager: the device log: the newest 150 trace entries of the
// connection library, one archived ZuLog per file in the documents folder
// "ZuLogs", with filtered newest-first queries and handlers told of every
// new entry.
//
//   logManager->addTraceLogWithCodeSourceTextType("E1", "Sync", "Timed out", 2);
//   logManager->setType(2);                                      // errors only
//   std::vector<std::shared_ptr<ZuLog>> newest = logManager->getLogs();
//
// A file is named after the entry's time in UTC, "yyyy-MM-dd HH:mm:ss +0000",
// a point and the type's word ("info", "warning", "error", "crash", none for
// other types), so names sort oldest first. A later entry of the same type in
// the same second replaces the earlier one. Filters and settings live in
// memory only. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ZuLog.h"
#include "platform/foundation/ZuHandlerList.h"
#include "runtime/ZuFiles.h"

class ZuLogUpdateHandler {
 public:
  virtual ~ZuLogUpdateHandler() = default;
  // A new entry was stored while updates are on.
  virtual void onLogUpdate(const std::shared_ptr<ZuLog>& /*log*/) {}
};

class ZuLogManager {
 public:
  static constexpr std::int32_t kLogStoreCount = 150;

  ZuLogManager();

  // Stores the entry with the main loop's current time, removes the oldest
  // file when more than 150 are kept, and tells the handlers when updates
  // are on.
  void addTraceLogWithCodeSourceTextType(const std::string& code, const std::string& source, const std::string& text,
                                         std::int32_t type);

  // The entries that pass the filters, newest first, at most showCount.
  std::vector<std::shared_ptr<ZuLog>> getLogs() const;

  // Raises "ZuLogUpdateHandlerRequired" for no handler; a handler is kept
  // once, strongly.
  void registerUpdateHandler(const std::shared_ptr<ZuLogUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuLogUpdateHandler>& handler);

  // Case-insensitive containment in the entry's code and source; empty
  // filters pass everything.
  const std::string& code() const { return code_; }
  void setCode(std::string code) { code_ = std::move(code); }
  const std::string& source() const { return source_; }
  void setSource(std::string source) { source_ = std::move(source); }
  // 0 all, 1 crash, 2 error, 3 information, 4 warning; other values list
  // only entries of types without a word.
  std::int32_t type() const { return type_; }
  void setType(std::int32_t type) { type_ = type; }
  bool updates() const { return updates_; }
  void setUpdates(bool updates) { updates_ = updates; }
  std::int32_t showCount() const { return showCount_; }
  void setShowCount(std::int32_t showCount) { showCount_ = showCount; }

  const ZuFiles& logStore() const { return logStore_; }

 private:
  ZuFiles logStore_;
  std::string code_;
  std::string source_;
  std::int32_t type_ = 0;
  bool updates_ = true;
  std::int32_t showCount_ = 100;
  ZuHandlerList<ZuLogUpdateHandler> updateHandlers_{"ZuLogUpdateHandlerRequired", "ZuLogUpdateHandler"};
};
