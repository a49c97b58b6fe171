#pragma once
// ZuTestBundle: the main bundle's information dictionary, set key by key for
// one test.
//
// Every change installs a new main bundle with the dictionary so far in the
// current environment, so make it a member after the task environment. It
// holds only what the test set: every other key reads as absent, and the
// defaults are those of the code under test.
//
//   ZuTaskEnvironment env_;
//   ZuTestBundle bundle_;
//   bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "VXB");
//   bundle_.setVapraSetting({"GeneralSettings", "MaximumBadgeCount"}, 9);
//   bundle_.setLocalizedString("Success", "Gelukt", "nl");
//
// Localised texts are written as strings tables into a temporary bundle
// folder, made on first use and removed with the test bundle.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/foundation/ZuValue.h"

class ZuTestBundle {
 public:
  // Installs an empty dictionary.
  ZuTestBundle();
  ~ZuTestBundle();
  ZuTestBundle(const ZuTestBundle&) = delete;
  ZuTestBundle& operator=(const ZuTestBundle&) = delete;

  // Sets a top-level key; the null marker removes it.
  void setObjectForInfoDictionaryKey(const std::string& key, ZuValue value);
  // Sets the key at the end of `path` inside "ZU-VapraSettings", making the
  // dictionaries on the way; the null marker removes it.
  void setVapraSetting(std::initializer_list<std::string> path, ZuValue value);
  // Sets the text of `key` in the default strings table of `language`.
  void setLocalizedString(const std::string& key, const std::string& text, const std::string& language = "en");

 private:
  void install() const;

  ZuValue::Dictionary info_;
  std::map<std::string, std::map<std::string, std::string>> strings_;  // by language
  std::filesystem::path folder_;
};
