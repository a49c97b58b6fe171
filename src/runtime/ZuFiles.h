#pragma once
// ZuFiles: a folder of keyed archives, one file per stored object.
//
// A store names a folder under one of the application's directories and
// reads and writes whole objects by file name. Store objects are cheap and
// hold no state but the folder's name and path: open one whenever a folder is
// needed; two stores on the same name and directory see the same files.
//
//   ZuFiles outbox("OutboxDocuments", 1);                 // in the caches directory
//   outbox.archiveObjectToFile(document, "D1");
//   auto back = outbox.unarchiveObjectFromFile("D1").objectOfClass<ZuDocument>();
//   if (auto names = outbox.contentsOfFolderWithExtension("trace")) ...
//
// Directory numbers: 0 documents, 1 caches, 2 temporary, 3 applications, 4
// application support, 5 library (see NSPathUtilities.h).
//
// Nothing here raises: a missing folder, a missing or
// damaged file, anything that is not a regular file (a FIFO is not waited
// on), a file beyond NSData::kMaxFileSize (refused unread) and an unusable
// name read as null, false or nothing, and a
// failed write or delete leaves what was there. A file name is usable when it
// is not empty, not "." or "..", and holds no "/" and no zero byte; every
// other name is treated like an absent one. Writes replace a file atomically,
// and only when its content changes.
// A durable store also waits until the file and its folder are on the disk;
// a cache of server data, which can be fetched again, does not.
//
// No locks: a folder shared between threads is guarded by its owner. Every
// call goes to the file system; nothing is cached.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuValue.h"

class ZuFiles {
 public:
  // What a write owes a crash: kDurable for what cannot be fetched again
  // (answers, the outbox, history, the library's identity and configuration),
  // kCache for copies of server data.
  enum class Keeping { kDurable, kCache };

  // The folder `rootFolderName` in the documents directory.
  explicit ZuFiles(std::string rootFolderName);

  // The folder `rootFolderName` in directory `filesDirectory`; creates it (and
  // any missing folder above it) when it is not there, first removing
  // anything else that stands at its path or above it within the
  // application home (a file where the caches folder belongs). A directory
  // number outside 0 to 5 gives a store without a folder: its path is empty
  // and it holds nothing.
  ZuFiles(std::string rootFolderName, int filesDirectory, Keeping keeping = Keeping::kDurable);

  // Whether a name stays inside the folder and names something in it: not
  // empty, not "." or "..", no "/" and no zero byte.
  static bool isUsableName(std::string_view name);

  const std::string& rootFolderName() const { return rootFolderName_; }
  const std::string& rootFolderPath() const { return rootFolderPath_; }
  Keeping keeping() const { return keeping_; }

  // The folder path, "/" and `fileName`, whatever the name.
  std::string fullPathForFile(std::string_view fileName) const;

  bool hasFile(std::string_view fileName) const;

  // The object archived in the file, or null when there is none or it is not
  // a readable archive (the file is then left in place).
  ZuValue unarchiveObjectFromFile(std::string_view fileName) const;

  // Replaces the file with the archive of `object`; a folder that stands
  // where the file belongs is replaced too. False when the object cannot be
  // archived, the name is unusable or the write fails; the file is then as
  // it was.
  bool archiveObjectToFile(const ZuValue& object, std::string_view fileName) const;
  // The same; with `excludeFromBackups` the new file is then marked excluded
  // from backups (the mark belongs to the file, so every write sets it anew).
  bool archiveObjectToFileExcludeFromBackups(const ZuValue& object, std::string_view fileName,
                                             bool excludeFromBackups) const;
  // The keyed archive of `object`, as those writes make it; none when it
  // cannot be archived. An object kept in several files is archived once.
  static std::optional<Bytes> archiveOf(const ZuValue& object);
  // Replaces the file with `archive` (from archiveOf), as
  // archiveObjectToFileExcludeFromBackups does with the object.
  bool writeArchiveToFile(const Bytes& archive, std::string_view fileName, bool excludeFromBackups = false) const;

  // Replaces the file with the bytes as they are (a medium other programs
  // read), as archiveObjectToFile does.
  bool writeDataToFile(const Bytes& data, std::string_view fileName) const;

  // Deletes the entry of that name, a folder with its contents. True when
  // nothing is left at the name (nothing was there, or the name is unusable).
  bool removeFile(std::string_view fileName) const;
  // Deletes every entry whose name is not in `kept`, each name looked up
  // once, so the work is linear in the folder and the set; the names of
  // those entries, sorted, whether or not their delete went.
  std::vector<std::string> removeFilesNotIn(const std::unordered_set<std::string>& kept) const;
  // Deletes every entry of the folder; the folder stays. True when every
  // entry went (a missing folder has none).
  bool removeAllFiles() const;

  // Deletes every entry of the folder as one step: the folder is first
  // renamed into its directory's folder of removals, so that a crash leaves
  // all of it or none; the folder then stands again, empty. True when the
  // rename went (what it could not delete after that goes with the next
  // removeLeftoversInDirectory); false leaves every entry in place.
  bool removeAllFilesAtOnce() const;
  // Deletes what removals in directory `filesDirectory` left behind when the
  // process ended before they were done. Start-up calls it.
  static void removeLeftoversInDirectory(int filesDirectory);

  // Whether the folder holds an entry, without listing it all.
  bool hasAnyFile() const;

  // The names of the folder's entries (files and folders, not recursive),
  // sorted by plain byte comparison; null when the folder cannot be read.
  std::optional<std::vector<std::string>> contentsOfFolder() const;

  // The entries whose name, every letter lower-cased, ends with `extension`,
  // lower-cased likewise and given a leading "." when it has none; sorted.
  // Null when the folder cannot be read or is empty, an empty list when
  // nothing matches.
  std::optional<std::vector<std::string>> contentsOfFolderWithExtension(std::string_view extension) const;

 private:
  // The full path of a usable name in a store with a folder; null otherwise.
  std::optional<std::string> pathForUsableName(std::string_view fileName) const;
  // Writes `bytes` at `path` atomically, replacing a folder that stands there.
  bool replaceFileAtPath(const std::string& path, const Bytes& bytes) const;
  // Removes what is at `path`, after asking the fault seam (ZuFileFaults.h).
  static bool removeEntry(const std::string& path);

  std::string rootFolderName_;
  int filesDirectory_ = 0;
  std::string rootFolderPath_;
  Keeping keeping_ = Keeping::kDurable;
};
