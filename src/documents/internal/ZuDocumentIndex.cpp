#include "documents/internal/ZuDocumentIndex.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <string_view>
#include <utility>

#include "documents/ZuDocument.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/ZuFileFaults.h"
#include "runtime/NSString.h"

namespace {

constexpr const char* kSnapshot = "Entries";
constexpr const char* kJournal = "Journal";
// A journal shorter than this is never folded, so a small folder is not
// rewritten at every change.
constexpr std::size_t kJournalFloor = 64;

// Fields are separated by tabs and records end with a newline, so both are
// escaped inside a field, as is the escape itself.
void appendField(std::string& line, std::string_view field) {
  line += '\t';
  for (const char c : field) {
    if (c == '\\') {
      line += "\\\\";
    } else if (c == '\t') {
      line += "\\t";
    } else if (c == '\n') {
      line += "\\n";
    } else {
      line += c;
    }
  }
}

// Splits a record into at most `kMaxFields` fields, unescaped; a record
// with more reads as none.
constexpr std::size_t kMaxFields = 5;
struct Fields {
  std::array<std::string, kMaxFields> values;
  std::size_t count = 0;
};

bool fieldsOf(std::string_view line, Fields& fields) {
  fields.count = 1;
  fields.values[0].clear();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      if (fields.count == kMaxFields) return false;
      fields.values[fields.count++].clear();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      fields.values[fields.count - 1] += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    } else {
      fields.values[fields.count - 1] += c;
    }
  }
  return true;
}

std::optional<std::int32_t> numberOf(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string entryLine(const std::string& name, const ZuDocumentIndex::Entry& entry) {
  std::string line = "+";
  appendField(line, name);
  appendField(line, entry.lowerTypeCode);
  appendField(line, std::to_string(entry.language));
  appendField(line, std::to_string(entry.version));
  return line + '\n';
}

std::string markLine(char mark, const std::string& name) {
  std::string line(1, mark);
  appendField(line, name);
  return line + '\n';
}

}  // namespace

ZuDocumentIndex::ZuDocumentIndex(ZuFiles documents, ZuFiles index)
    : documents_(std::move(documents)), index_(std::move(index)) {}

ZuDocumentIndex::Entry ZuDocumentIndex::entryOfDocument(const ZuDocument& document) {
  return {NSString::lowercaseString(document.documentTypeCode()), document.documentLanguage(),
          document.documentVersionNumber()};
}

// ---- Writes

bool ZuDocumentIndex::writeArchiveToFile(const ZuDocument& document, const Bytes& archive, const std::string& name) {
  if (!ZuFiles::isUsableName(name)) return false;
  {
    std::lock_guard lock(mutex_);
    loadLocked();
    pending_.insert(name);
    appendLocked(markLine('?', name));
  }
  const bool written = documents_.writeArchiveToFile(archive, name);
  std::lock_guard lock(mutex_);
  pending_.erase(pending_.find(name));
  // A failed write leaves the file as it was, and the mark has it read again.
  if (written) {
    const Entry entry = entryOfDocument(document);
    entries_[name] = entry;
    appendLocked(entryLine(name, entry));
  }
  return written;
}

bool ZuDocumentIndex::archiveDocumentToFile(const std::shared_ptr<ZuDocument>& document, const std::string& name) {
  if (!document) return false;
  const auto archive = ZuFiles::archiveOf(document);
  return archive && writeArchiveToFile(*document, *archive, name);
}

bool ZuDocumentIndex::removeFile(const std::string& name) {
  std::lock_guard lock(mutex_);
  loadLocked();
  if (!entries_.contains(name)) return documents_.removeFile(name);
  appendLocked(markLine('?', name));
  const bool removed = documents_.removeFile(name);
  if (removed) {
    entries_.erase(name);
    appendLocked(markLine('-', name));
  }
  return removed;
}

bool ZuDocumentIndex::removeAllFiles() {
  std::lock_guard lock(mutex_);
  // The files go first: an index naming files that are gone reads as absent,
  // one missing files that are there would hide them.
  const bool removed = documents_.removeAllFiles();
  entries_.clear();
  loaded_ = false;
  index_.removeAllFiles();
  return removed;
}

// ---- Reads

ZuDocumentIndex::Ids ZuDocumentIndex::fileNames() const {
  std::lock_guard lock(mutex_);
  loadLocked();
  Ids names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

ZuDocumentIndex::Ids ZuDocumentIndex::fileNamesOfType(const std::string& lowerTypeCode) const {
  std::lock_guard lock(mutex_);
  loadLocked();
  Ids names;
  for (const auto& [name, entry] : entries_) {
    if (entry.lowerTypeCode == lowerTypeCode) names.push_back(name);
  }
  return names;
}

ZuDocumentIndex::Ids ZuDocumentIndex::fileNamesOfTypeAmong(const std::string& lowerTypeCode, const Ids& names) const {
  std::lock_guard lock(mutex_);
  loadLocked();
  Ids found;
  for (const std::string& name : names) {
    const auto entry = entries_.find(name);
    if (entry != entries_.end() && entry->second.lowerTypeCode == lowerTypeCode) found.push_back(name);
  }
  return found;
}

std::optional<ZuDocumentIndex::Entry> ZuDocumentIndex::entryOf(const std::string& name) const {
  std::lock_guard lock(mutex_);
  loadLocked();
  const auto found = entries_.find(name);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::int32_t> ZuDocumentIndex::storedVersionOf(const std::string& name) const {
  const auto entry = entryOf(name);
  // Others may remove a file of the folder without telling the index.
  if (!entry || !documents_.hasFile(name)) return std::nullopt;
  return entry->version;
}

// ---- Loading and keeping the index

void ZuDocumentIndex::loadLocked() const {
  if (loaded_) return;
  loaded_ = true;
  entries_.clear();
  journalLines_ = 0;
  std::set<std::string> uncertain;
  Fields fields;
  const auto replay = [&](const std::string& fileName, bool journal) {
    const auto bytes = NSData::dataWithContentsOfFile(index_.fullPathForFile(fileName));
    if (!bytes) return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::size_t start = 0;
    // A line without its newline was cut short by a crash: it and what
    // follows are not read.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         start = end + 1, end = text.find('\n', start)) {
      if (journal) ++journalLines_;
      if (!fieldsOf(text.substr(start, end - start), fields) || fields.count < 2 || fields.values[1].empty()) continue;
      const std::string& name = fields.values[1];
      const std::string& kind = fields.values[0];
      const auto language = fields.count == 5 ? numberOf(fields.values[3]) : std::nullopt;
      const auto version = fields.count == 5 ? numberOf(fields.values[4]) : std::nullopt;
      if (kind == "-" && fields.count == 2) {
        entries_.erase(name);
        uncertain.erase(name);
      } else if (kind == "+" && language && version) {
        Entry& entry = entries_[name];
        entry.lowerTypeCode = fields.values[2];
        entry.language = *language;
        entry.version = *version;
        uncertain.erase(name);
      } else {
        // "?", or a record this run cannot read.
        uncertain.insert(name);
      }
    }
    return true;
  };
  bool changed = false;
  if (replay(kSnapshot, false)) {
    replay(kJournal, true);
  } else {
    // No index yet (or it was lost): the folder is read once, whole.
    changed = true;
    for (const std::string& name : documents_.contentsOfFolder().value_or(Ids{})) uncertain.insert(name);
  }
  for (const std::string& name : uncertain) readFileLocked(name);
  changed = changed || !uncertain.empty();
  if (changed || journalLines_ > std::max(kJournalFloor, entries_.size())) writeSnapshotLocked();
}

void ZuDocumentIndex::readFileLocked(const std::string& name) const {
  if (auto document = documents_.unarchiveObjectFromFile(name).objectOfClass<ZuDocument>()) {
    entries_[name] = entryOfDocument(*document);
  } else {
    entries_.erase(name);
  }
}

void ZuDocumentIndex::appendLocked(const std::string& line) const {
  const std::string path = index_.fullPathForFile(kJournal);
  if (index_.rootFolderPath().empty() || !ZuFileFaults::allowsChangeOf(path)) return;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // One write per record: a crash leaves a record whole or without its newline.
  const bool whole = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  ::close(fd);
  if (whole) ++journalLines_;
  if (journalLines_ > std::max(kJournalFloor, entries_.size())) writeSnapshotLocked();
}

void ZuDocumentIndex::writeSnapshotLocked() const {
  std::string text;
  for (const auto& [name, entry] : entries_) text += entryLine(name, entry);
  // Writes under way keep their marks.
  for (const std::string& name : pending_) text += markLine('?', name);
  // The journal goes only once the snapshot holds what it said; a crash in
  // between replays a journal the snapshot already holds, which changes nothing.
  if (!index_.writeDataToFile(Bytes(text.begin(), text.end()), kSnapshot)) return;
  if (index_.removeFile(kJournal)) journalLines_ = 0;
}
