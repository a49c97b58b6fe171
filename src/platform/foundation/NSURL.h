#pragma once
// Resource values of files, as the platform keeps them on file URLs; and
// the parts of a URL text, as the platform's URL reads them.
//
// The excluded-from-backup flag is an extended attribute of the file, so it
// belongs to that file: a file replaced by an atomic write starts without it.
//
//   NSURL::setResourceValueIsExcludedFromBackup(path);
//   NSURL::pathComponents("https://host/a/b%20c")   // {"/", "a", "b c"}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NSURL {

// Marks the file at `path` excluded from backups. Returns false when the file
// system refuses (a missing file, no extended attributes).
bool setResourceValueIsExcludedFromBackup(const std::string& path);

// Whether the file at `path` carries the mark.
bool resourceValueIsExcludedFromBackup(const std::string& path);

// The host of a URL with any scheme, lower-cased; none when the text is no
// URL or names no host.
std::optional<std::string> host(std::string_view url);

// "/" for a path from the root, then each non-empty segment with its percent
// escapes decoded (a segment that does not decode is kept as written); empty
// when the text is no URL.
std::vector<std::string> pathComponents(std::string_view url);

}  // namespace NSURL
