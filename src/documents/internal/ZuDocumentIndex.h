#pragma once
// ZuDocumentIndex: the loaded-documents folder with a small index of what
// each of its files holds (type code, language, version), so that a look-up
// by type or a version check reads the index instead of decoding every
// stored document. Every write and removal of the folder goes through it.
//
//   ZuDocumentIndex loaded(ZuFiles("DocumentsLoadedDocuments", 1, ZuFiles::Keeping::kCache),
//                          ZuFiles("DocumentsLoadedDocumentsIndex", 1, ZuFiles::Keeping::kCache));
//   loaded.writeArchiveToFile(*document, archive, document->folderDocumentId());
//   loaded.fileNamesOfType("news");             // names in file-name order
//   loaded.storedVersionOf("{D1}");             // none without a stored file
//
// The index is a snapshot ("Entries") and a journal of changes since
// ("Journal"), both in the index folder; both hold one line per record. A
// change writes "?" and the name to the journal, changes the file, then
// writes the file's entry: a name left with "?" by a crash is read from its
// file at the next load. Without a snapshot (a folder written before the
// index was, or an index lost) the whole folder is read once. A file that
// others remove reads as absent: its entry names a file that is not there.
// The journal folds into the snapshot when it outgrows it. The index loads
// on first use; safe from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/ZuFiles.h"

class ZuDocument;

class ZuDocumentIndex {
 public:
  using Ids = std::vector<std::string>;

  // What the index keeps of a stored document.
  struct Entry {
    std::string lowerTypeCode;
    std::int32_t language = 0;
    std::int32_t version = 0;
    bool operator==(const Entry&) const = default;
  };

  ZuDocumentIndex(ZuFiles documents, ZuFiles index);

  // The folder, for reads.
  const ZuFiles& files() const { return documents_; }

  // Replaces the file `name` with the document's archive and notes it.
  bool writeArchiveToFile(const ZuDocument& document, const Bytes& archive, const std::string& name);
  bool archiveDocumentToFile(const std::shared_ptr<ZuDocument>& document, const std::string& name);
  bool removeFile(const std::string& name);
  bool removeAllFiles();

  // Every indexed name, in file-name order.
  Ids fileNames() const;
  // The names whose document is of the type (lower-cased), in file-name order.
  Ids fileNamesOfType(const std::string& lowerTypeCode) const;
  // Those of `names`, in their order.
  Ids fileNamesOfTypeAmong(const std::string& lowerTypeCode, const Ids& names) const;
  std::optional<Entry> entryOf(const std::string& name) const;
  // The version of the document stored under `name`; none when the index
  // has no entry or the file is gone.
  std::optional<std::int32_t> storedVersionOf(const std::string& name) const;

 private:
  using Entries = std::map<std::string, Entry>;

  static Entry entryOfDocument(const ZuDocument& document);
  // Loads the snapshot and the journal once, then mends what they leave
  // uncertain. Called with mutex_ held.
  void loadLocked() const;
  // Reads the file `name` into the index, or drops its entry.
  void readFileLocked(const std::string& name) const;
  void appendLocked(const std::string& line) const;
  void writeSnapshotLocked() const;

  ZuFiles documents_;
  ZuFiles index_;
  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable Entries entries_;
  // Names whose file is being written now.
  std::multiset<std::string> pending_;
  mutable std::size_t journalLines_ = 0;
};
