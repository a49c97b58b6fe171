#pragma once
// ZuFileCopies: the versioned copies of downloaded files ("<version>__<name>"
// in the documents directory) as read in one listing, so that a screen of
// thousands of files reads the folder once rather than once per row.
//
//   auto copies = fileManager->copiesOnDevice();
//   if (copies.hasUpdateAvailable(file.fileName(), file.fileVersionNumber())) ...
//
// The listing does not follow later downloads: take a new one after them.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ZuFileCopies {
 public:
  // The names of the folder's entries; those that are not copies are passed over.
  explicit ZuFileCopies(const std::vector<std::string>& names);

  // YES when there is no copy of that version (always for a name that is
  // not usable as a file name).
  bool hasDownloadAvailable(const std::string& fileName, std::int64_t fileVersionNumber) const;
  // YES when there is no copy of that version but one of a lower version;
  // NO for a negative version.
  bool hasUpdateAvailable(const std::string& fileName, std::int64_t fileVersionNumber) const;

 private:
  bool hasCopy(const std::string& fileName, std::int64_t fileVersionNumber) const;

  // The versions on the device of each file name.
  std::unordered_map<std::string, std::vector<std::int64_t>> versionsByName_;
};
