/*
 * Answers which versions of a file are on the device from a list of names read once. The
 * constructor splits each name and files its version under the file name; the queries then look in
 * that map without touching the disk. The splitting depends on the format that
 * ZuFileManager::copyName writes, so the two must change together.
 */
#include "files/ZuFileCopies.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "runtime/ZuFiles.h"

ZuFileCopies::ZuFileCopies(const std::vector<std::string>& names) {
  for (const std::string& entry : names) {
    // A version is digits only, so the first "__" ends it.
    const auto separator = entry.find("__");
    if (separator == std::string::npos || separator + 2 >= entry.size()) continue;
    const std::string prefix = entry.substr(0, separator);
    std::int64_t version = -1;
    // The whole prefix must be used: "3x" stops early, and an overflowing number gives an error.
    // "03" parses but is turned away, as to_string gives "3". "12__a__b.pdf" is version 12 of
    // "a__b.pdf".
    const auto [end, error] = std::from_chars(prefix.data(), prefix.data() + prefix.size(), version);
    // Only the name a copy is written under: no sign, no leading zeros.
    const bool copyOfVersion =
        error == std::errc() && end == prefix.data() + prefix.size() && std::to_string(version) == prefix;
    if (copyOfVersion && version >= 0) versionsByName_[entry.substr(separator + 2)].push_back(version);
  }
}

bool ZuFileCopies::hasCopy(const std::string& fileName, std::int64_t fileVersionNumber) const {
  const auto found = versionsByName_.find(fileName);
  return found != versionsByName_.end() &&
         std::find(found->second.begin(), found->second.end(), fileVersionNumber) != found->second.end();
}

bool ZuFileCopies::hasDownloadAvailable(const std::string& fileName, std::int64_t fileVersionNumber) const {
  return !ZuFiles::isUsableName(fileName) || !hasCopy(fileName, fileVersionNumber);
}

bool ZuFileCopies::hasUpdateAvailable(const std::string& fileName, std::int64_t fileVersionNumber) const {
  // With copies of versions 2 and 5, asking for 4 gives true because of 2, while 5 is already
  // there and 1 has nothing lower.
  if (fileVersionNumber < 0 || !ZuFiles::isUsableName(fileName) || hasCopy(fileName, fileVersionNumber)) return false;
  const auto found = versionsByName_.find(fileName);
  return found != versionsByName_.end() && std::any_of(found->second.begin(), found->second.end(),
                                                        [&](std::int64_t version) { return version < fileVersionNumber; });
}
