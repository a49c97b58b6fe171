#include "platform/foundation/NSUserDefaults.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSPropertyListSerialization.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuPropertyListWriter.h"

namespace {

// The defaults file is one dictionary of values; a text a property list
// string cannot hold (a zero byte, invalid UTF-8) is a dictionary holding its
// bytes under "NS.bytes", as in keyed archives.
constexpr int kMaxDefaultsNesting = 2;
constexpr const char* kTextBytesKey = "NS.bytes";

// Whether defaults keep a value of this kind.
bool isPlainSetting(const ZuValue& value) {
  return value.getIf<bool>() || value.getIf<std::int64_t>() || value.getIf<double>() ||
         value.getIf<std::string>() || value.getIf<Bytes>() || value.getIf<ZuValue::Date>();
}

// A dictionary of plain settings is kept too, one level deep; its texts must
// be ones a property list string holds, and it cannot pass for a wrapped text.
bool isSettingsDictionary(const ZuValue::Dictionary& entries) {
  if (entries.count(kTextBytesKey)) return false;
  for (const auto& [key, value] : entries) {
    const std::string* text = value.getIf<std::string>();
    if (!ZuPropertyListWriter::canHoldText(key) || !isPlainSetting(value) ||
        (text && !ZuPropertyListWriter::canHoldText(*text))) {
      return false;
    }
  }
  return true;
}

bool isSetting(const ZuValue& value) {
  const auto* entries = value.getIf<ZuValue::Dictionary>();
  return entries ? isSettingsDictionary(*entries) : isPlainSetting(value);
}

// The setting a value of the file stands for, or null.
ZuValue settingOf(const ZuValue& value) {
  if (const auto* wrapped = value.getIf<ZuValue::Dictionary>()) {
    if (isSettingsDictionary(*wrapped)) return value;
    auto bytes = wrapped->find(kTextBytesKey);
    const Bytes* text = bytes == wrapped->end() ? nullptr : bytes->second.getIf<Bytes>();
    return text == nullptr ? ZuValue() : ZuValue(std::string(text->begin(), text->end()));
  }
  return isSetting(value) ? value : ZuValue();
}

ZuPropertyListWriter::Ref refOf(ZuPropertyListWriter& writer, const ZuValue& value) {
  if (const auto* v = value.getIf<bool>()) return writer.addBool(*v);
  if (const auto* v = value.getIf<std::int64_t>()) return writer.addInteger(*v);
  if (const auto* v = value.getIf<double>()) return writer.addReal(*v);
  if (const auto* v = value.getIf<Bytes>()) return writer.addData(*v);
  if (const auto* v = value.getIf<ZuValue::Date>()) return writer.addDate(*v);
  if (const auto* entries = value.getIf<ZuValue::Dictionary>()) {
    ZuPropertyListWriter::Ref dictionary = writer.addDictionary();
    for (const auto& [key, entry] : *entries) writer.setValueForKey(dictionary, key, refOf(writer, entry));
    return dictionary;
  }
  const std::string& text = *value.getIf<std::string>();
  if (ZuPropertyListWriter::canHoldText(text)) return writer.addString(text);
  ZuPropertyListWriter::Ref wrapped = writer.addDictionary();
  writer.setValueForKey(wrapped, kTextBytesKey,
                        writer.addData({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
  return wrapped;
}

}  // namespace

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
  std::filesystem::path file = std::filesystem::path(NSSearchPathForDirectoryInUserDomain(
                                   NSSearchPathDirectory::NSLibraryDirectory)) /
                               "Preferences" / "org.zu.client.plist";
  return ZuEnvironment::current()->userDefaults.getOrRemake(
      [&](const NSUserDefaults& defaults) { return defaults.file() == file; },
      [&] { return std::make_shared<NSUserDefaults>(file); });
}

NSUserDefaults::NSUserDefaults(std::filesystem::path file) : file_(std::move(file)) {
  // Made now, while the home is there: a write pending when the home is gone
  // (a test's) must not make it again.
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  load();
}

NSUserDefaults::~NSUserDefaults() { synchronize(); }

bool NSUserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  return !pending_ || saveLocked();
}

void NSUserDefaults::changedLocked() {
  if (pending_) return;
  pending_ = true;
  std::weak_ptr<NSUserDefaults> weak = weak_from_this();
  std::shared_ptr<NSRunLoop> loop = ZuEnvironment::current()->mainRunLoop.get();
  if (weak.expired() || !loop) {
    saveLocked();
    return;
  }
  loop->postTask([weak] {
    if (auto defaults = weak.lock()) defaults->synchronize();
  });
}

std::optional<ZuValue> NSUserDefaults::objectForKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool NSUserDefaults::boolForKey(std::string_view key) const {
  auto value = objectForKey(key);
  return value && value->boolValue();
}

std::int64_t NSUserDefaults::integerForKey(std::string_view key) const {
  auto value = objectForKey(key);
  return value ? value->integerValue() : 0;
}

double NSUserDefaults::doubleForKey(std::string_view key) const {
  auto value = objectForKey(key);
  if (!value) return 0;
  if (auto* b = value->getIf<bool>()) return *b ? 1 : 0;
  if (auto* i = value->getIf<std::int64_t>()) return static_cast<double>(*i);
  if (auto* d = value->getIf<double>()) return *d;
  if (auto* s = value->getIf<std::string>()) return std::strtod(s->c_str(), nullptr);
  return 0;
}

std::optional<std::string> NSUserDefaults::stringForKey(std::string_view key) const {
  auto value = objectForKey(key);
  if (!value) return std::nullopt;
  if (auto* s = value->getIf<std::string>()) return *s;
  if (auto* b = value->getIf<bool>()) return *b ? "1" : "0";
  if (auto* i = value->getIf<std::int64_t>()) return std::to_string(*i);
  return std::nullopt;
}

void NSUserDefaults::setObjectForKey(ZuValue value, std::string_view key) {
  if (value.isNull()) return removeObjectForKey(key);
  if (!isSetting(value)) return;
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), std::move(value));
  changedLocked();
}

void NSUserDefaults::setBoolForKey(bool value, std::string_view key) { setObjectForKey(value, key); }

void NSUserDefaults::setIntegerForKey(std::int64_t value, std::string_view key) { setObjectForKey(value, key); }

void NSUserDefaults::setDoubleForKey(double value, std::string_view key) { setObjectForKey(value, key); }

void NSUserDefaults::removeObjectForKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  changedLocked();
}

void NSUserDefaults::load() {
  std::optional<Bytes> bytes = NSData::dataWithContentsOfFile(file_.string());
  if (!bytes) return;
  std::optional<ZuValue> root = NSPropertyListSerialization::propertyListWithData(*bytes, kMaxDefaultsNesting);
  const auto* entries = root ? root->getIf<ZuValue::Dictionary>() : nullptr;
  if (entries == nullptr) {
    // Kept for a person to look at; the next change writes a fresh file.
    std::error_code error;
    std::filesystem::rename(file_, file_.string() + kDamagedSuffix, error);
    return;
  }
  for (const auto& [key, value] : *entries) {
    ZuValue setting = settingOf(value);
    if (!setting.isNull()) values_.insert_or_assign(key, std::move(setting));
  }
}

bool NSUserDefaults::saveLocked() {
  pending_ = false;
  ZuPropertyListWriter writer;
  ZuPropertyListWriter::Ref top = writer.addDictionary();
  for (const auto& [key, value] : values_) {
    // Keys are the program's own texts; one that a property list cannot hold
    // stays in memory only.
    if (ZuPropertyListWriter::canHoldText(key)) writer.setValueForKey(top, key, refOf(writer, value));
  }
  Bytes data = writer.dataWithTop(top);

  // A defaults file that cannot be written leaves the values in memory only.
  return NSData::writeToFileAtomically(data, file_.string());
}
