/*
 * Keeps folder entries as a list and as a keyed archive and makes the lacking form on demand, each
 * guarded by a once flag that the constructor given that form uses up.
 */
#include "files/ZuFolderEntries.h"

#include <exception>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

ZuFolderEntries::ZuFolderEntries(Files files) : files_(std::move(files)) {
  std::call_once(filesMade_, [] {});
}

ZuFolderEntries::ZuFolderEntries(FromArchive, Bytes archive) : archive_(std::move(archive)) {
  // Otherwise archive() would encode the list, empty until files() has run, over the stored bytes.
  std::call_once(archiveMade_, [] {});
}

std::shared_ptr<ZuFolderEntries> ZuFolderEntries::withArchive(Bytes archive) {
  return std::make_shared<ZuFolderEntries>(FromArchive{}, std::move(archive));
}

const ZuFolderEntries::Files& ZuFolderEntries::files() const {
  // Errors are caught inside the lambda: a throw leaving it would keep the flag unset, and the
  // next call would append to a half-filled list.
  std::call_once(filesMade_, [this] {
    try {
      const ZuValue root = NSKeyedUnarchiver::unarchiveObjectWithData(archive_);
      if (const ZuValue::Array* items = root.getIf<ZuValue::Array>()) {
        for (const ZuValue& item : *items) {
          if (auto file = item.objectOfClass<ZuFile>()) files_.push_back(std::move(file));
        }
      }
    } catch (const std::exception&) {
      // A damaged archive is a record without entries.
      files_.clear();
    }
  });
  return files_;
}

const Bytes& ZuFolderEntries::archive() const {
  std::call_once(archiveMade_, [this] { archive_ = NSKeyedArchiver::archivedDataWithRootObject(ZuValue(files_)); });
  return archive_;
}
