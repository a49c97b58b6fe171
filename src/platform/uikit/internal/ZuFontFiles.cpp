/*
 * Searches an ordered list of folders, read from the environment on each call, for two font files
 * by exact name. Each folder's tree is walked until the first match, and the files are returned
 * only when both are found. They are searched for separately, so they may come from different
 * folders.
 */
#include "platform/uikit/internal/ZuFontFiles.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kRegularFile = "LiberationSans-Regular.ttf";
constexpr const char* kBoldFile = "LiberationSans-Bold.ttf";

std::vector<std::filesystem::path> fontFolders() {
  std::vector<std::filesystem::path> folders;
  // Searched first and taken as it is, without "fonts" added; the XDG folders still follow when a
  // file is not there.
  if (const char* dir = std::getenv("ZU_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
  const char* data = std::getenv("XDG_DATA_DIRS");
  std::istringstream list(data && *data ? data : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(list, dir, ':');) {
    if (!dir.empty()) folders.push_back(std::filesystem::path(dir) / "fonts");
  }
  return folders;
}

// The first file of that name below one of the folders, or empty.
std::string findFontFile(const std::string& name) {
  for (const auto& folder : fontFolders()) {
    std::error_code error;
    // With an error code a folder that is missing or unreadable is passed over instead of
    // throwing.
    if (!std::filesystem::is_directory(folder, error)) continue;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     error);
    // An error ends the walk of this folder only, and the search goes on with the next one.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->path().filename() == name && it->is_regular_file(error)) return it->path().string();
    }
  }
  return {};
}

}  // namespace

std::optional<ZuFontFiles> ZuFontFiles::find() {
  ZuFontFiles files{findFontFile(kRegularFile), findFontFile(kBoldFile)};
  if (files.regular.empty() || files.bold.empty()) return std::nullopt;
  return files;
}

std::string ZuFontFiles::wanted() {
  return std::string(kRegularFile) + " and " + kBoldFile + " under ZU_FONT_DIR or the XDG data folders' fonts";
}
