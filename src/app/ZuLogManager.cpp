/*
 * Turns each trace into an archived file whose name carries its time and type, and answers queries
 * by walking those names. Adding stores the entry, trims the folder and then calls the handlers,
 * so a handler that queries at once already works on the new folder contents. Queries sift by the
 * name's ending first, unarchive just the files that pass, and test code and source on the entry
 * itself.
 */
#include "app/ZuLogManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/foundation/NSRunLoop.h"
#include "runtime/ZuLocalTime.h"

namespace {

// The type's word in file names; the entry types differ from the filters.
std::string typeWord(std::int32_t type) {
  switch (type) {
    case 0: return "info";
    case 1: return "warning";
    case 2: return "error";
    case 3: return "crash";
    default: return "";
  }
}

// The numbers run differently from the entry types: filter 2 lists errors, stored as type 2, but
// filter 1 lists crashes, stored as type 3.
std::string filterWord(std::int32_t filter) {
  switch (filter) {
    case 1: return "crash";
    case 2: return "error";
    case 3: return "info";
    case 4: return "warning";
    default: return "";
  }
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool passes(const std::string& filter, const std::string& value) {
  return filter.empty() || lowered(value).find(lowered(filter)) != std::string::npos;
}

}  // namespace

ZuLogManager::ZuLogManager() : logStore_("ZuLogs") {}

void ZuLogManager::addTraceLogWithCodeSourceTextType(const std::string& code, const std::string& source,
                                                     const std::string& text, std::int32_t type) {
  const auto now = NSRunLoop::mainRunLoop()->wallNow();
  auto log = std::make_shared<ZuLog>(code, source, text, type, now);
  const ZuLocalTime utc = ZuLocalTime::utcFromDate(now);
  char name[64];
  std::snprintf(name, sizeof name, "%04d-%02d-%02d %02d:%02d:%02d +0000.", utc.year, utc.month, utc.day, utc.hour,
                utc.minute, utc.second);
  logStore_.archiveObjectToFile(log, std::string(name) + typeWord(type));

  auto names = logStore_.contentsOfFolder();
  // One removal is enough, since a call adds at most one file: at 151 names the first goes and 150
  // stay.
  if (names && names->size() > static_cast<std::size_t>(kLogStoreCount)) logStore_.removeFile(names->front());

  if (!updates_) return;
  for (const auto& handler : updateHandlers_.handlers()) handler->onLogUpdate(log);
}

std::vector<std::shared_ptr<ZuLog>> ZuLogManager::getLogs() const {
  std::vector<std::shared_ptr<ZuLog>> logs;
  auto names = logStore_.contentsOfFolder();
  if (!names) return logs;
  // An unknown filter gives the bare suffix ".", which matches names that end right after the
  // point.
  const std::string suffix = "." + filterWord(type_);
  for (auto name = names->rbegin(); name != names->rend(); ++name) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge limit.
    if (logs.size() >= static_cast<std::size_t>(std::max(showCount_, 0))) break;
    if (type_ != 0 && !lowered(*name).ends_with(suffix)) continue;
    // A file that holds something else gives null here and is left out without using up the count.
    auto log = logStore_.unarchiveObjectFromFile(*name).objectOfClass<ZuLog>();
    if (log && passes(code_, log->code()) && passes(source_, log->source())) logs.push_back(log);
  }
  return logs;
}

void ZuLogManager::registerUpdateHandler(const std::shared_ptr<ZuLogUpdateHandler>& handler) {
  updateHandlers_.add(handler);
}

void ZuLogManager::unregisterUpdateHandler(const std::shared_ptr<ZuLogUpdateHandler>& handler) {
  updateHandlers_.remove(handler);
}
