#include "platform/foundation/NSKeyedUnarchiver.h"

#include <chrono>
#include <limits>
#include <map>
#include <utility>

#include "platform/foundation/ZuException.h"
#include "platform/foundation/internal/NSKeyedArchiveFormat.h"

namespace {

// Readers call each other once per nested object; this bounds the stack.
constexpr int kMaxDepth = 512;
// Every entry of a sound archive is read about once; readers that read a key
// twice stay far below this.
constexpr std::uint64_t kReadsPerEntry = 8;

const char* const kInvalidArgument = "NSInvalidArgumentException";
const char* const kInvalidUnarchive = "NSInvalidUnarchiveOperationException";

std::map<std::string, NSKeyedUnarchiver::Reader, std::less<>>& readers() {
  static std::map<std::string, NSKeyedUnarchiver::Reader, std::less<>> table;
  return table;
}

[[noreturn]] void damaged(const std::string& reason) {
  ZuException::throwExceptionWithNameReason(kInvalidUnarchive, reason);
}

std::optional<std::uint64_t> uidOf(plist_t node) {
  if (node == nullptr || plist_get_node_type(node) != PLIST_UID) return std::nullopt;
  std::uint64_t uid = 0;
  plist_get_uid_val(node, &uid);
  return uid;
}

// Sets a member for one scope, also when a reader raises and another reader
// catches it.
template <typename T>
class Restore {
 public:
  Restore(T& member, T value) : member_(member), saved_(member) { member_ = value; }
  ~Restore() { member_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& member_;
  T saved_;
};

// The items of a libplist array, walked once: its positional lookup walks
// from the start every time.
std::vector<plist_t> itemsOf(plist_t array) {
  std::vector<plist_t> items;
  items.reserve(plist_array_get_size(array));
  plist_array_iter iter = nullptr;
  plist_array_new_iter(array, &iter);
  for (;;) {
    plist_t item = nullptr;
    plist_array_next_item(array, iter, &item);
    if (item == nullptr) break;
    items.push_back(item);
  }
  std::free(iter);
  return items;
}

std::string bytesOf(plist_t node) {
  std::uint64_t length = 0;
  const char* bytes = plist_get_data_ptr(node, &length);
  return bytes == nullptr ? std::string() : std::string(bytes, length);
}

std::string textOf(plist_t node) {
  std::uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  return text == nullptr ? std::string() : std::string(text, length);
}

}  // namespace

void NSKeyedUnarchiver::setClassForClassName(Reader reader, std::string className) {
  readers().insert_or_assign(std::move(className), std::move(reader));
}

NSKeyedUnarchiver::Registration::Registration(std::string className, Reader reader) {
  setClassForClassName(std::move(reader), std::move(className));
}

NSKeyedUnarchiver::NSKeyedUnarchiver(PlistNode archive) : archive_(std::move(archive)) {}

NSCodingValue NSKeyedUnarchiver::unarchiveObjectWithData(std::span<const std::uint8_t> data) {
  PlistNode archive =
      NSPropertyListSerialization::propertyListWithBinaryData(data, NSKeyedArchiveFormat::kMaxNesting);
  if (!archive || plist_get_node_type(archive.get()) != PLIST_DICT) {
    ZuException::throwExceptionWithNameReason(kInvalidArgument, "incomprehensible archive");
  }
  NSKeyedUnarchiver unarchiver(std::move(archive));
  return unarchiver.decodeRoot();
}

NSCodingValue NSKeyedUnarchiver::decodeRoot() {
  plist_t objects = plist_dict_get_item(archive_.get(), NSKeyedArchiveFormat::kObjectsKey);
  plist_t top = plist_dict_get_item(archive_.get(), NSKeyedArchiveFormat::kTopKey);
  if (objects == nullptr || plist_get_node_type(objects) != PLIST_ARRAY || top == nullptr ||
      plist_get_node_type(top) != PLIST_DICT) {
    ZuException::throwExceptionWithNameReason(kInvalidArgument, "incomprehensible archive");
  }
  entries_ = itemsOf(objects);
  objectsRead_.resize(entries_.size());
  reading_.resize(entries_.size());
  workLeft_ = entries_.size() * kReadsPerEntry;
  return decodeReference(plist_dict_get_item(top, NSKeyedArchiveFormat::kRootKey));
}

NSCodingValue NSKeyedUnarchiver::decodeReference(plist_t reference) {
  std::optional<std::uint64_t> entry = uidOf(reference);
  if (!entry) damaged("expected a reference to an archived object");
  return decodeEntry(*entry);
}

NSCodingValue NSKeyedUnarchiver::decodeEntry(std::uint64_t entry) {
  if (entry == 0) return nullptr;
  if (entry >= entries_.size()) damaged("reference to an object that is not in the archive");
  if (objectsRead_[entry]) return objectsRead_[entry];
  if (reading_[entry]) return nullptr;
  if (workLeft_ == 0) damaged("archive refers to its objects too often");
  --workLeft_;
  plist_t node = entries_[entry];
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value != 0;
    }
    case PLIST_UINT: {
      std::uint64_t value = 0;
      plist_get_uint_val(node, &value);
      return static_cast<std::int64_t>(value);
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return value;
    }
    case PLIST_STRING:
      return textOf(node);
    case PLIST_DATA: {
      std::string bytes = bytesOf(node);
      return Bytes(bytes.begin(), bytes.end());
    }
    case PLIST_DICT: {
      if (depth_ >= kMaxDepth) damaged("archive nests too deep");
      Restore<int> depth(depth_, depth_ + 1);
      return decodeInstance(entry, node);
    }
    default:
      damaged("archive holds an object of unknown kind");
  }
}

std::string NSKeyedUnarchiver::classNameOf(plist_t instance) const {
  std::optional<std::uint64_t> entry = uidOf(plist_dict_get_item(instance, NSKeyedArchiveFormat::kClassKey));
  if (!entry || *entry == 0 || *entry >= entries_.size()) damaged("archived object without a class");
  plist_t description = entries_[*entry];
  plist_t name = plist_get_node_type(description) == PLIST_DICT
                     ? plist_dict_get_item(description, NSKeyedArchiveFormat::kClassNameKey)
                     : nullptr;
  if (name == nullptr || plist_get_node_type(name) != PLIST_STRING) damaged("archived class without a name");
  return textOf(name);
}

NSCodingValue NSKeyedUnarchiver::decodeInstance(std::uint64_t entry, plist_t instance) {
  std::string className = classNameOf(instance);
  auto arrayFor = [&](const char* key) {
    plist_t items = plist_dict_get_item(instance, key);
    if (items == nullptr || plist_get_node_type(items) != PLIST_ARRAY) damaged("archived " + className + " without " + key);
    return items;
  };
  if (className == NSKeyedArchiveFormat::kArrayClass) {
    NSCodingValue::Array list;
    for (plist_t item : itemsOf(arrayFor(NSKeyedArchiveFormat::kItemsKey))) list.push_back(decodeReference(item));
    return list;
  }
  if (className == NSKeyedArchiveFormat::kDictionaryClass) {
    std::vector<plist_t> keys = itemsOf(arrayFor(NSKeyedArchiveFormat::kKeysKey));
    std::vector<plist_t> values = itemsOf(arrayFor(NSKeyedArchiveFormat::kItemsKey));
    if (keys.size() != values.size()) damaged("archived dictionary with unpaired keys");
    NSCodingValue::Dictionary dictionary;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      NSCodingValue key = decodeReference(keys[i]);
      std::string* text = key.getIf<std::string>();
      if (text == nullptr) damaged("archived dictionary with a key that is not a text");
      dictionary.insert_or_assign(std::move(*text), decodeReference(values[i]));
    }
    return dictionary;
  }
  if (className == NSKeyedArchiveFormat::kDateClass) {
    plist_t nanoseconds = plist_dict_get_item(instance, NSKeyedArchiveFormat::kNanosecondsKey);
    if (nanoseconds == nullptr || plist_get_node_type(nanoseconds) != PLIST_UINT) damaged("archived date without time");
    std::uint64_t value = 0;
    plist_get_uint_val(nanoseconds, &value);
    auto sinceEpoch = std::chrono::nanoseconds(static_cast<std::int64_t>(value));
    return NSCodingValue::Date(std::chrono::duration_cast<NSCodingValue::Date::duration>(sinceEpoch));
  }
  if (className == NSKeyedArchiveFormat::kStringClass) {
    plist_t bytes = plist_dict_get_item(instance, NSKeyedArchiveFormat::kBytesKey);
    if (bytes == nullptr || plist_get_node_type(bytes) != PLIST_DATA) damaged("archived text without bytes");
    return bytesOf(bytes);
  }
  auto reader = readers().find(className);
  if (reader == readers().end()) damaged("cannot decode object of class (" + className + ")");
  std::shared_ptr<NSCoding> object;
  {
    Restore<plist_t> current(current_, instance);
    reading_[entry] = true;
    object = reader->second(*this);
    reading_[entry] = false;
  }
  objectsRead_[entry] = object;
  return object;
}

plist_t NSKeyedUnarchiver::valueForKey(std::string_view key) const {
  return plist_dict_get_item(current_, NSKeyedArchiveFormat::escapedKey(key).c_str());
}

bool NSKeyedUnarchiver::containsValueForKey(std::string_view key) const { return valueForKey(key) != nullptr; }

NSCodingValue NSKeyedUnarchiver::decodeObjectForKey(std::string_view key) {
  plist_t node = valueForKey(key);
  if (!uidOf(node)) return nullptr;
  return decodeReference(node);
}

bool NSKeyedUnarchiver::decodeBoolForKey(std::string_view key) const {
  plist_t node = valueForKey(key);
  if (node == nullptr || plist_get_node_type(node) != PLIST_BOOLEAN) return false;
  std::uint8_t value = 0;
  plist_get_bool_val(node, &value);
  return value != 0;
}

std::optional<std::int64_t> NSKeyedUnarchiver::integerForKey(std::string_view key) const {
  plist_t node = valueForKey(key);
  if (node == nullptr || plist_get_node_type(node) != PLIST_UINT) return std::nullopt;
  std::uint64_t value = 0;
  plist_get_uint_val(node, &value);
  return static_cast<std::int64_t>(value);
}

std::int32_t NSKeyedUnarchiver::decodeInt32ForKey(std::string_view key) const {
  std::int64_t value = integerForKey(key).value_or(0);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(value);
}

std::int64_t NSKeyedUnarchiver::decodeInt64ForKey(std::string_view key) const { return integerForKey(key).value_or(0); }

double NSKeyedUnarchiver::decodeDoubleForKey(std::string_view key) const {
  if (std::optional<std::int64_t> integer = integerForKey(key)) return static_cast<double>(*integer);
  plist_t node = valueForKey(key);
  if (node == nullptr || plist_get_node_type(node) != PLIST_REAL) return 0;
  double value = 0;
  plist_get_real_val(node, &value);
  return value;
}
