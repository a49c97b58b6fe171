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

#include <initializer_list>
#include <string>

#include "platform/foundation/ZuValue.h"

class ZuTestBundle {
 public:
  // Installs an empty dictionary.
  ZuTestBundle();

  // Sets a top-level key; the null marker removes it.
  void setObjectForInfoDictionaryKey(const std::string& key, ZuValue value);
  // Sets the key at the end of `path` inside "ZU-VapraSettings", making the
  // dictionaries on the way; the null marker removes it.
  void setVapraSetting(std::initializer_list<std::string> path, ZuValue value);

 private:
  void install() const;

  ZuValue::Dictionary info_;
};
