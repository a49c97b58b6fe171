/*
 * Keeps an information dictionary and strings tables for one test and publishes them as a new main
 * bundle after every change. Dictionary changes go through setAt(), which edits info_ in place.
 * Localised texts are kept in strings_, written to a file in a temporary folder, and reach the
 * bundle through that folder's path. Each setter ends in install().
 */
#include "testing/ZuTestBundle.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/foundation/NSBundle.h"

namespace {

// Sets `value` at `path` (not empty) below `dictionary`; a value on the way
// that is no dictionary is replaced by one.
void setAt(ZuValue::Dictionary& dictionary, const std::string* path, std::size_t count, ZuValue value) {
  // At the last key the value is stored or, when null, the key is erased.
  if (count == 1) {
    if (value.isNull()) {
      dictionary.erase(*path);
    } else {
      dictionary[*path] = std::move(value);
    }
    return;
  }
  // Each level is copied, changed and written back, so sibling keys survive. Setting
  // GeneralSettings, MaximumBadgeCount recurses with counts 3, 2 and 1, since setVapraSetting()
  // puts its own key in front.
  ZuValue::Dictionary inner;
  auto found = dictionary.find(*path);
  if (found != dictionary.end()) {
    if (const auto* existing = std::get_if<ZuValue::Dictionary>(&found->second.storage())) inner = *existing;
  }
  setAt(inner, path + 1, count - 1, std::move(value));
  dictionary[*path] = std::move(inner);
}

// Quotes need no escape, because the texts stand between tags and not in attributes.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

ZuTestBundle::ZuTestBundle() { install(); }

ZuTestBundle::~ZuTestBundle() {
  if (folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ZuTestBundle::setLocalizedString(const std::string& key, const std::string& text, const std::string& language) {
  if (folder_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zu-bundle-XXXXXX").string();
    // mkdtemp() writes the name it chose into pattern, so folder_ is set only once the folder
    // exists.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a test bundle");
    folder_ = pattern;
  }
  auto& table = strings_[language];
  table[key] = text;
  std::filesystem::create_directories(folder_ / (language + ".lproj"));
  // Opening the file empties it, so the language's whole table is written again, not just the new
  // key.
  std::ofstream file(folder_ / (language + ".lproj") / "Localizable.strings");
  file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
  for (const auto& [name, value] : table) file << "<key>" << escaped(name) << "</key><string>" << escaped(value) << "</string>";
  file << "</dict></plist>\n";
  // Closed before install(), so that the full text is in the file when the new bundle is made.
  file.close();
  install();
}

void ZuTestBundle::setObjectForInfoDictionaryKey(const std::string& key, ZuValue value) {
  setAt(info_, &key, 1, std::move(value));
  install();
}

void ZuTestBundle::setVapraSetting(std::initializer_list<std::string> path, ZuValue value) {
  std::vector<std::string> keys{"ZU-VapraSettings"};
  keys.insert(keys.end(), path);
  setAt(info_, keys.data(), keys.size(), std::move(value));
  install();
}

void ZuTestBundle::install() const { NSBundle::setMainBundle(std::make_shared<NSBundle>(info_, folder_)); }
