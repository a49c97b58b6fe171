#pragma once
// NSUserDefaults: small typed settings that persist across launches.
//
// A key is either absent or holds one value: a boolean, an integer, a double,
// a text, bytes or a date. The standard defaults live in a binary property
// list under the application home (ZU_HOME), written to a temporary file
// renamed into place, so a crash never leaves half a file. Changes are
// written once per turn of the main run loop, as the platform coalesces them:
// a task posted on the first change writes them all (defaults not held by a
// shared pointer, or made where no main loop is installed, write through at
// once); synchronize() and the destructor write what is pending. A missing file, or anything at its path that is not a regular file
// of at most NSData::kMaxFileSize, counts as empty defaults. A file that is
// no property list dictionary counts as empty too and is set aside for
// inspection: renamed to its name with kDamagedSuffix, replacing an earlier
// one. A text that a property list string cannot hold (a zero byte, invalid
// UTF-8) is stored as its bytes and reads back as the same text.
//
//   auto defaults = NSUserDefaults::standardUserDefaults();
//   defaults->setBoolForKey(true, "ZuUseHTTPS");
//   if (defaults->objectForKey("ZuUseHTTPS") && defaults->boolForKey("ZuUseHTTPS")) ...
//
// Safe to use from any thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/ZuValue.h"

class NSUserDefaults : public std::enable_shared_from_this<NSUserDefaults> {
 public:
  // Appended to the name of a damaged defaults file set aside.
  static constexpr const char* kDamagedSuffix = ".damaged";

  // The environment's defaults (ZuEnvironment.h), those of the current
  // application home. A new home (a test's fresh ZU_HOME) gets its own.
  static std::shared_ptr<NSUserDefaults> standardUserDefaults();

  // Defaults kept in `file`; reads it now when it exists.
  explicit NSUserDefaults(std::filesystem::path file);
  // Writes the changes still pending.
  ~NSUserDefaults();
  NSUserDefaults(const NSUserDefaults&) = delete;
  NSUserDefaults& operator=(const NSUserDefaults&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // The value, or empty when the key is absent.
  std::optional<ZuValue> objectForKey(std::string_view key) const;

  // Conversions as on the platform; absent keys give NO, 0 and null. A text
  // reads as NSString::boolValue reads it.
  bool boolForKey(std::string_view key) const;
  std::int64_t integerForKey(std::string_view key) const;
  double doubleForKey(std::string_view key) const;
  // Texts as they are, numbers as their decimal text; null for other kinds.
  std::optional<std::string> stringForKey(std::string_view key) const;

  // Null removes the key. A dictionary is kept when each of its values is of
  // a kind kept at the top (texts a property list string holds); lists,
  // deeper dictionaries, references and objects are not kept: the defaults
  // stay as they were.
  void setObjectForKey(ZuValue value, std::string_view key);
  void setBoolForKey(bool value, std::string_view key);
  void setIntegerForKey(std::int64_t value, std::string_view key);
  void setDoubleForKey(double value, std::string_view key);
  void removeObjectForKey(std::string_view key);

  // Writes pending changes now. NO when the file could not be written.
  bool synchronize();

 private:
  void load();
  // Writes now, or on the main loop's next turn with every change made until then.
  void changedLocked();
  bool saveLocked();

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  ZuValue::Dictionary values_;
  bool pending_ = false;
};
