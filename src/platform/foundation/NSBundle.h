#pragma once
// NSBundle: the app's bundle and its information dictionary, the XML
// property list "Info.plist" in the bundle's folder, which carries every
// edition's configuration.
//
// The main bundle is the folder named by the environment variable ZU_BUNDLE;
// without it, or when its Info.plist cannot be read, the bundle has an empty
// dictionary and every configuration key reads as absent. The environment
// (ZuEnvironment.h) holds it; a test sets the configuration it needs in its
// fresh environment:
//
//   NSBundle::setMainBundle(std::make_shared<NSBundle>(ZuValue::Dictionary{
//       {"ZU-VapraSettings", ZuValue::Dictionary{...}}}));

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/foundation/ZuValue.h"

class NSBundle {
 public:
  explicit NSBundle(ZuValue::Dictionary infoDictionary);

  // The bundle in `folder`, or empty when its Info.plist is missing, is no
  // property list with a dictionary at its root, or nests deeper than 32.
  static std::shared_ptr<NSBundle> bundleWithPath(const std::filesystem::path& folder);

  // The environment's main bundle; read from ZU_BUNDLE on first use.
  static std::shared_ptr<NSBundle> mainBundle();
  // Replaces the main bundle; an empty pointer goes back to ZU_BUNDLE's.
  static void setMainBundle(std::shared_ptr<NSBundle> bundle);

  const ZuValue::Dictionary& infoDictionary() const { return infoDictionary_; }

  // The top-level value of that key, or nullopt when absent.
  std::optional<ZuValue> objectForInfoDictionaryKey(std::string_view key) const;

 private:
  ZuValue::Dictionary infoDictionary_;
};
