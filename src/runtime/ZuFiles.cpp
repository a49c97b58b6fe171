/*
 * Stores archived objects and raw bytes as files in one folder, chosen by a name and a directory
 * number. The constructor works out the folder's path and creates it; calls that take a file name
 * then get their path from pathForUsableName, which yields nothing for a bad name or a store
 * without a folder. Writes compare with the stored bytes first and reach the disk through
 * replaceFileAtPath, while deletes go through removeEntry, which asks ZuFileFaults before changing
 * anything. Removing a whole folder at once is a rename into a removals folder, which
 * removeLeftoversInDirectory empties later if the delete did not finish.
 */
#include "runtime/ZuFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSURL.h"
#include "platform/foundation/ZuFileFaults.h"
#include "runtime/NSString.h"

namespace {

// Whether a file system error says that nothing is at the path.
bool isMissing(const std::error_code& error) {
  // The second code means that something above the path is a plain file, so nothing can exist
  // below it.
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// Where removeAllFilesAtOnce moves a folder before deleting it.
constexpr const char* kRemovedFolders = "ZuRemovedFolders";

// An unknown directory number gives the empty path, which marks a store without a folder. The
// temporary directory is joined without a slash, so that case relies on its path ending in one.
std::string folderPath(const std::string& name, int filesDirectory) {
  auto under = [&](NSSearchPathDirectory directory) { return NSSearchPathForDirectoryInUserDomain(directory) + "/" + name; };
  switch (filesDirectory) {
    case 0:
      return under(NSSearchPathDirectory::NSDocumentDirectory);
    case 1:
      return under(NSSearchPathDirectory::NSCachesDirectory);
    case 2:
      return NSTemporaryDirectory() + name;
    case 3:
      return under(NSSearchPathDirectory::NSApplicationDirectory);
    case 4:
      return under(NSSearchPathDirectory::NSApplicationSupportDirectory);
    case 5:
      return under(NSSearchPathDirectory::NSLibraryDirectory);
    default:
      return std::string();
  }
}

// Creates the folder and any missing one above it. Something that is no
// folder standing at its path or above it, within the application home, is
// removed first: the app never writes such a file, and it would refuse every
// write of the store for good.
void makeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return;
  const std::filesystem::path home = std::filesystem::path(NSHomeDirectory()).lexically_normal();
  // Climbs from the folder to the first entry that exists. If Caches is a plain file in
  // Library/Caches/A, A counts as missing, Caches is removed, and create_directories then makes
  // both.
  for (std::filesystem::path above = folder.lexically_normal(); above.has_relative_path() && above != home;
       above = above.parent_path()) {
    const std::filesystem::path inside = above.lexically_relative(home);
    // A relative path that is empty or starts with ".." lies outside the home, where nothing may
    // be removed.
    if (inside.empty() || *inside.begin() == "..") break;
    // Looks at the link itself, so a dangling link counts as standing and is removed below; a link
    // to a folder passes the next test and is kept.
    if (!std::filesystem::exists(std::filesystem::symlink_status(above, error))) continue;
    if (!std::filesystem::is_directory(above, error)) std::filesystem::remove(above, error);
    break;
  }
  std::filesystem::create_directories(folder, error);
}

}  // namespace

bool ZuFiles::isUsableName(std::string_view name) {
  // A slash or ".." could lead out of the folder, and a zero byte would cut the path short in
  // system calls. Dots inside a name, as in "a..b", are fine.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

ZuFiles::ZuFiles(std::string rootFolderName) : ZuFiles(std::move(rootFolderName), 0) {}

// folderPath reads the member, since the parameter has been moved from by then; rootFolderName_
// must therefore stay declared before rootFolderPath_.
ZuFiles::ZuFiles(std::string rootFolderName, int filesDirectory, Keeping keeping)
    : rootFolderName_(std::move(rootFolderName)),
      filesDirectory_(filesDirectory),
      rootFolderPath_(folderPath(rootFolderName_, filesDirectory)),
      keeping_(keeping) {
  if (!rootFolderPath_.empty()) makeFolder(rootFolderPath_);
}

std::string ZuFiles::fullPathForFile(std::string_view fileName) const {
  std::string path = rootFolderPath_;
  path += '/';
  path += fileName;
  return path;
}

std::optional<std::string> ZuFiles::pathForUsableName(std::string_view fileName) const {
  if (rootFolderPath_.empty() || !isUsableName(fileName)) return std::nullopt;
  return fullPathForFile(fileName);
}

// Follows links and counts a folder as well as a file; an error while looking reads as false.
bool ZuFiles::hasFile(std::string_view fileName) const {
  std::optional<std::string> path = pathForUsableName(fileName);
  std::error_code error;
  return path && std::filesystem::exists(*path, error);
}

ZuValue ZuFiles::unarchiveObjectFromFile(std::string_view fileName) const {
  std::optional<std::string> path = pathForUsableName(fileName);
  if (!path) return nullptr;
  std::optional<Bytes> data = NSData::dataWithContentsOfFile(*path);
  if (!data) return nullptr;
  try {
    return NSKeyedUnarchiver::unarchiveObjectWithData(*data);
  } catch (const std::exception&) {
    // A damaged or foreign file reads as an empty cache; its owner fetches
    // again and overwrites it.
    return nullptr;
  }
}

bool ZuFiles::archiveObjectToFile(const ZuValue& object, std::string_view fileName) const {
  return archiveObjectToFileExcludeFromBackups(object, fileName, false);
}

bool ZuFiles::archiveObjectToFileExcludeFromBackups(const ZuValue& object, std::string_view fileName,
                                                    bool excludeFromBackups) const {
  // Checked before archiving, so an unusable name costs no archive work.
  if (!pathForUsableName(fileName)) return false;
  std::optional<Bytes> archive = archiveOf(object);
  return archive && writeArchiveToFile(*archive, fileName, excludeFromBackups);
}

std::optional<Bytes> ZuFiles::archiveOf(const ZuValue& object) {
  try {
    return NSKeyedArchiver::archivedDataWithRootObject(object);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool ZuFiles::writeArchiveToFile(const Bytes& archive, std::string_view fileName, bool excludeFromBackups) const {
  std::optional<std::string> path = pathForUsableName(fileName);
  if (!path) return false;
  // Each file is written once per change of its content: the same archive
  // with the same backup mark leaves the file as it is.
  const std::optional<Bytes> stored = NSData::dataWithContentsOfFile(*path);
  // The mark counts as content: equal bytes stored with the mark are still rewritten when the
  // caller asks for none, because the replacement file starts without it.
  const bool unchanged =
      stored && *stored == archive && NSURL::resourceValueIsExcludedFromBackup(*path) == excludeFromBackups;
  if (!unchanged && !replaceFileAtPath(*path, archive)) return false;
  // Must follow the replace; set earlier, the mark would vanish with the old file.
  if (excludeFromBackups) NSURL::setResourceValueIsExcludedFromBackup(*path);
  return true;
}

bool ZuFiles::writeDataToFile(const Bytes& data, std::string_view fileName) const {
  std::optional<std::string> path = pathForUsableName(fileName);
  if (!path) return false;
  // A missing file compares unequal even to empty data, so writing no bytes still creates an empty
  // file.
  return NSData::dataWithContentsOfFile(*path) == data || replaceFileAtPath(*path, data);
}

bool ZuFiles::replaceFileAtPath(const std::string& path, const Bytes& bytes) const {
  const bool durable = keeping_ == Keeping::kDurable;
  if (NSData::writeToFileAtomically(bytes, path, durable)) return true;
  // A folder where the file belongs, which the store never writes, would
  // refuse every write of that file for good: it goes, and the write again.
  std::error_code error;
  // Only a real folder is cleared away, not a link to one. Any other failure, such as a full disk,
  // returns here with the old file untouched.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) return false;
  return removeEntry(path) && NSData::writeToFileAtomically(bytes, path, durable);
}

bool ZuFiles::removeFile(std::string_view fileName) const {
  std::optional<std::string> path = pathForUsableName(fileName);
  // Nothing can be stored under an unusable name, so nothing is left there.
  if (!path) return true;
  return removeEntry(*path);
}

// Works from a finished list, so deleting does not disturb the iteration. Temporary files are not
// in that list and stay. With a, b and c stored and b kept, the result is a and c.
std::vector<std::string> ZuFiles::removeFilesNotIn(const std::unordered_set<std::string>& kept) const {
  std::vector<std::string> removed;
  for (std::string& name : contentsOfFolder().value_or(std::vector<std::string>{})) {
    if (kept.contains(name)) continue;
    removeFile(name);
    removed.push_back(std::move(name));
  }
  return removed;
}

bool ZuFiles::removeAllFiles() const {
  if (rootFolderPath_.empty()) return true;
  // Every entry, also temporary files a crash left behind.
  std::error_code error;
  // Paths are gathered first because deleting during iteration leaves it unspecified whether the
  // iterator sees the change.
  std::vector<std::filesystem::path> entries;
  for (std::filesystem::directory_iterator it(rootFolderPath_, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  // Any other read error stops here, before the first delete.
  if (error && error != std::errc::no_such_file_or_directory) return false;
  // In name order, so that a fault at the k-th change hits the same entry on every run.
  std::sort(entries.begin(), entries.end());
  bool removed = true;
  // removeEntry stands first in the condition so that one failure does not skip the remaining
  // entries.
  for (const auto& entry : entries) removed = removeEntry(entry.string()) && removed;
  return removed;
}

bool ZuFiles::removeAllFilesAtOnce() const {
  std::error_code error;
  if (rootFolderPath_.empty() || !std::filesystem::exists(std::filesystem::symlink_status(rootFolderPath_, error))) {
    return !error || isMissing(error);
  }
  // Uses the same directory number as the store, which keeps source and target near each other; a
  // rename cannot cross file systems.
  const std::string removals = folderPath(kRemovedFolders, filesDirectory_);
  makeFolder(removals);
  std::string name = rootFolderName_;
  // Flattens a nested name, so "A/B" becomes the single entry "A_B" in the removals folder.
  std::replace(name.begin(), name.end(), '/', '_');
  const std::string target = removals + "/" + name;
  // An earlier removal of the same folder that a crash cut short.
  if (!removeEntry(target)) return false;
  // The rename does not pass through removeEntry, so the fault seam is asked here.
  if (!ZuFileFaults::allowsChangeOf(rootFolderPath_)) return false;
  // The turning point: before it every entry is in place, after it the store is empty whatever
  // happens to the delete below.
  std::filesystem::rename(rootFolderPath_, target, error);
  if (error) return false;
  // The rename changed two parent folders, so both are flushed before the delete starts.
  if (keeping_ == Keeping::kDurable) {
    NSData::flushFolder(std::filesystem::path(rootFolderPath_).parent_path().string());
    NSData::flushFolder(removals);
  }
  // The result is ignored because the entries have already left the store.
  removeEntry(target);
  makeFolder(rootFolderPath_);
  return true;
}

void ZuFiles::removeLeftoversInDirectory(int filesDirectory) {
  const std::string removals = folderPath(kRemovedFolders, filesDirectory);
  // A removals folder that does not exist needs no test: the iterator reports an error and the
  // loop does not run.
  if (removals.empty()) return;
  std::error_code error;
  std::vector<std::string> leftovers;
  for (std::filesystem::directory_iterator it(removals, error), end; !error && it != end; it.increment(error)) {
    leftovers.push_back(it->path().string());
  }
  for (const auto& leftover : leftovers) removeEntry(leftover);
}

bool ZuFiles::removeEntry(const std::string& path) {
  std::error_code error;
  // A path that cannot be examined, for example for lack of permission, also counts as not
  // existing here; the error then tells it apart from a missing one and gives false.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return !error || isMissing(error);
  if (!ZuFileFaults::allowsChangeOf(path)) return false;
  // Deletes a link itself, not what it points to.
  std::filesystem::remove_all(path, error);
  return !error;
}

bool ZuFiles::hasAnyFile() const {
  if (rootFolderPath_.empty()) return false;
  std::error_code error;
  for (std::filesystem::directory_iterator it(rootFolderPath_, error), end; !error && it != end; it.increment(error)) {
    // Stops at the first real entry; a folder holding only unfinished writes counts as empty.
    if (!NSData::isTemporaryFileName(it->path().filename().string())) return true;
  }
  return false;
}

std::optional<std::vector<std::string>> ZuFiles::contentsOfFolder() const {
  if (rootFolderPath_.empty()) return std::nullopt;
  std::error_code error;
  std::filesystem::directory_iterator entries(rootFolderPath_, error);
  if (error) return std::nullopt;
  std::vector<std::string> names;
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::string name = entries->path().filename().string();
    // An unfinished atomic write is no stored object.
    if (!NSData::isTemporaryFileName(name)) names.push_back(std::move(name));
  }
  // A failed increment ends the loop like a normal end, so this test keeps a partial list from
  // passing as complete.
  if (error) return std::nullopt;
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::vector<std::string>> ZuFiles::contentsOfFolderWithExtension(std::string_view extension) const {
  std::optional<std::vector<std::string>> names = contentsOfFolder();
  if (!names || names->empty()) return std::nullopt;
  std::string suffix = NSString::lowercaseString(extension);
  // The added dot makes "trace" match "D1.TRACE" but not "D1trace"; names are returned in their
  // stored case.
  if (suffix.find('.') == std::string::npos) suffix.insert(suffix.begin(), '.');
  std::vector<std::string> matches;
  for (std::string& name : *names) {
    if (NSString::lowercaseString(name).ends_with(suffix)) matches.push_back(std::move(name));
  }
  return matches;
}
