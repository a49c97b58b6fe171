#include "platform/foundation/NSUserDefaults.h"

#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSPropertyListSerialization.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuPropertyListWriter.h"

namespace {

// The defaults file is one dictionary of values; a text a property list
// string cannot hold (a zero byte, invalid UTF-8) is a dictionary holding its
// bytes under "NS.bytes", as in keyed archives.
constexpr int kMaxNesting = 2;
constexpr const char* kTextBytesKey = "NS.bytes";

std::optional<NSUserDefaults::Value> valueOf(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return NSUserDefaults::Value(value != 0);
    }
    case PLIST_UINT: {
      std::uint64_t value = 0;
      plist_get_uint_val(node, &value);
      return NSUserDefaults::Value(static_cast<std::int64_t>(value));
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return NSUserDefaults::Value(value);
    }
    case PLIST_STRING: {
      char* value = nullptr;
      plist_get_string_val(node, &value);
      if (value == nullptr) return std::nullopt;
      std::string text(value);
      std::free(value);
      return NSUserDefaults::Value(std::move(text));
    }
    case PLIST_DATA: {
      char* value = nullptr;
      std::uint64_t length = 0;
      plist_get_data_val(node, &value, &length);
      Bytes bytes(value, value + (value != nullptr ? length : 0));
      std::free(value);
      return NSUserDefaults::Value(std::move(bytes));
    }
    case PLIST_DICT: {
      plist_t bytes = plist_dict_get_item(node, kTextBytesKey);
      if (bytes == nullptr || plist_get_node_type(bytes) != PLIST_DATA) return std::nullopt;
      std::uint64_t length = 0;
      const char* text = plist_get_data_ptr(bytes, &length);
      return NSUserDefaults::Value(text == nullptr ? std::string() : std::string(text, length));
    }
    case PLIST_DATE: {
      std::int32_t sec = 0;
      std::int32_t usec = 0;
      plist_get_date_val(node, &sec, &usec);
      auto since1970 =
          std::chrono::seconds(ZuPropertyListWriter::kReferenceDateSince1970 + sec) + std::chrono::microseconds(usec);
      return NSUserDefaults::Value(
          std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since1970)));
    }
    default:
      return std::nullopt;
  }
}

ZuPropertyListWriter::Ref refOf(ZuPropertyListWriter& writer, const NSUserDefaults::Value& value) {
  struct Visitor {
    ZuPropertyListWriter& writer;
    ZuPropertyListWriter::Ref operator()(bool v) const { return writer.addBool(v); }
    ZuPropertyListWriter::Ref operator()(std::int64_t v) const { return writer.addInteger(v); }
    ZuPropertyListWriter::Ref operator()(double v) const { return writer.addReal(v); }
    ZuPropertyListWriter::Ref operator()(const std::string& v) const {
      if (ZuPropertyListWriter::canHoldText(v)) return writer.addString(v);
      ZuPropertyListWriter::Ref wrapped = writer.addDictionary();
      writer.setValueForKey(wrapped, kTextBytesKey,
                            writer.addData({reinterpret_cast<const std::uint8_t*>(v.data()), v.size()}));
      return wrapped;
    }
    ZuPropertyListWriter::Ref operator()(const Bytes& v) const { return writer.addData(v); }
    ZuPropertyListWriter::Ref operator()(std::chrono::system_clock::time_point v) const { return writer.addDate(v); }
  };
  return std::visit(Visitor{writer}, value);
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

NSUserDefaults::NSUserDefaults(std::filesystem::path file) : file_(std::move(file)) { load(); }

std::optional<NSUserDefaults::Value> NSUserDefaults::objectForKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool NSUserDefaults::boolForKey(std::string_view key) const {
  auto value = objectForKey(key);
  if (!value) return false;
  if (auto* b = std::get_if<bool>(&*value)) return *b;
  if (auto* i = std::get_if<std::int64_t>(&*value)) return *i != 0;
  if (auto* d = std::get_if<double>(&*value)) return *d != 0;
  if (auto* s = std::get_if<std::string>(&*value)) return NSString::boolValue(*s);
  return false;
}

std::int64_t NSUserDefaults::integerForKey(std::string_view key) const {
  auto value = objectForKey(key);
  if (!value) return 0;
  if (auto* b = std::get_if<bool>(&*value)) return *b ? 1 : 0;
  if (auto* i = std::get_if<std::int64_t>(&*value)) return *i;
  if (auto* d = std::get_if<double>(&*value)) {
    return std::isfinite(*d) && std::fabs(*d) < 9.2e18 ? static_cast<std::int64_t>(*d) : 0;
  }
  if (auto* s = std::get_if<std::string>(&*value)) return std::strtoll(s->c_str(), nullptr, 10);
  return 0;
}

double NSUserDefaults::doubleForKey(std::string_view key) const {
  auto value = objectForKey(key);
  if (!value) return 0;
  if (auto* b = std::get_if<bool>(&*value)) return *b ? 1 : 0;
  if (auto* i = std::get_if<std::int64_t>(&*value)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&*value)) return *d;
  if (auto* s = std::get_if<std::string>(&*value)) return std::strtod(s->c_str(), nullptr);
  return 0;
}

std::optional<std::string> NSUserDefaults::stringForKey(std::string_view key) const {
  auto value = objectForKey(key);
  if (!value) return std::nullopt;
  if (auto* s = std::get_if<std::string>(&*value)) return *s;
  if (auto* b = std::get_if<bool>(&*value)) return *b ? "1" : "0";
  if (auto* i = std::get_if<std::int64_t>(&*value)) return std::to_string(*i);
  return std::nullopt;
}

void NSUserDefaults::setObjectForKey(Value value, std::string_view key) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), std::move(value));
  saveLocked();
}

void NSUserDefaults::setBoolForKey(bool value, std::string_view key) { setObjectForKey(value, key); }

void NSUserDefaults::setIntegerForKey(std::int64_t value, std::string_view key) { setObjectForKey(value, key); }

void NSUserDefaults::setDoubleForKey(double value, std::string_view key) { setObjectForKey(value, key); }

void NSUserDefaults::removeObjectForKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  saveLocked();
}

void NSUserDefaults::load() {
  std::optional<Bytes> bytes = NSData::dataWithContentsOfFile(file_.string());
  if (!bytes) return;
  PlistNode root = NSPropertyListSerialization::propertyListWithBinaryData(*bytes, kMaxNesting);
  if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return;
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(root.get(), &iter);
  for (;;) {
    char* key = nullptr;
    plist_t node = nullptr;
    plist_dict_next_item(root.get(), iter, &key, &node);
    if (key == nullptr) break;
    std::string name(key);
    std::free(key);
    if (auto value = valueOf(node)) values_.insert_or_assign(std::move(name), std::move(*value));
  }
  std::free(iter);
}

void NSUserDefaults::saveLocked() const {
  ZuPropertyListWriter writer;
  ZuPropertyListWriter::Ref top = writer.addDictionary();
  for (const auto& [key, value] : values_) {
    // Keys are the program's own texts; one that a property list cannot hold
    // stays in memory only.
    if (ZuPropertyListWriter::canHoldText(key)) writer.setValueForKey(top, key, refOf(writer, value));
  }
  Bytes data = writer.dataWithTop(top);

  // A defaults file that cannot be written leaves the values in memory only.
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  NSData::writeToFileAtomically(data, file_.string());
}
