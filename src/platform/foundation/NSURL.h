#pragma once
// Resource values of files, as the platform keeps them on file URLs.
//
// The excluded-from-backup flag is an extended attribute of the file, so it
// belongs to that file: a file replaced by an atomic write starts without it.
//
//   NSURL::setResourceValueIsExcludedFromBackup(path);

#include <string>

namespace NSURL {

// Marks the file at `path` excluded from backups. Returns false when the file
// system refuses (a missing file, no extended attributes).
bool setResourceValueIsExcludedFromBackup(const std::string& path);

// Whether the file at `path` carries the mark.
bool resourceValueIsExcludedFromBackup(const std::string& path);

}  // namespace NSURL
