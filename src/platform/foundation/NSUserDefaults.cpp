#include "platform/foundation/NSUserDefaults.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSPropertyListSerialization.h"

namespace {

// Dates in property lists count seconds from 2001-01-01 00:00:00 UTC.
constexpr std::int64_t kPlistEpoch = 978307200;

// The defaults file is one dictionary of values.
constexpr int kMaxNesting = 1;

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
    case PLIST_DATE: {
      std::int32_t sec = 0;
      std::int32_t usec = 0;
      plist_get_date_val(node, &sec, &usec);
      auto since1970 = std::chrono::seconds(kPlistEpoch + sec) + std::chrono::microseconds(usec);
      return NSUserDefaults::Value(
          std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since1970)));
    }
    default:
      return std::nullopt;
  }
}

plist_t nodeOf(const NSUserDefaults::Value& value) {
  struct Visitor {
    plist_t operator()(bool v) const { return plist_new_bool(v ? 1 : 0); }
    plist_t operator()(std::int64_t v) const { return plist_new_uint(static_cast<std::uint64_t>(v)); }
    plist_t operator()(double v) const { return plist_new_real(v); }
    plist_t operator()(const std::string& v) const { return plist_new_string(v.c_str()); }
    plist_t operator()(const Bytes& v) const {
      return plist_new_data(reinterpret_cast<const char*>(v.data()), v.size());
    }
    plist_t operator()(std::chrono::system_clock::time_point v) const {
      auto micros = std::chrono::duration_cast<std::chrono::microseconds>(v.time_since_epoch()).count();
      std::int64_t seconds = micros / 1000000 - kPlistEpoch;
      std::int64_t rest = micros % 1000000;
      if (rest < 0) {
        rest += 1000000;
        seconds -= 1;
      }
      return plist_new_date(static_cast<std::int32_t>(seconds), static_cast<std::int32_t>(rest));
    }
  };
  return std::visit(Visitor{}, value);
}

bool textIsYes(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i == text.size()) return false;
  char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
  static std::mutex mutex;
  static std::shared_ptr<NSUserDefaults> standard;
  std::filesystem::path file = std::filesystem::path(NSSearchPathForDirectoryInUserDomain(
                                   NSSearchPathDirectory::NSLibraryDirectory)) /
                               "Preferences" / "org.zu.client.plist";
  std::lock_guard lock(mutex);
  if (!standard || standard->file() != file) standard = std::make_shared<NSUserDefaults>(file);
  return standard;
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
  if (auto* s = std::get_if<std::string>(&*value)) return textIsYes(*s);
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
  PlistNode root(plist_new_dict());
  for (const auto& [key, value] : values_) plist_dict_set_item(root.get(), key.c_str(), nodeOf(value));
  Bytes data = NSPropertyListSerialization::dataWithPropertyList(root.get());

  // A defaults file that cannot be written leaves the values in memory only.
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  NSData::writeToFileAtomically(data, file_.string());
}
