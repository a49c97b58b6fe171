/*
 * Rebuilds an object graph from a property list in which a table of entries refer to one another
 * by index. The bytes are parsed into a tree, decodeRoot sets up the per-entry state, and then
 * decodeReference, decodeEntry and decodeInstance call one another down the graph. For a class
 * with a registered reader, current_ is pointed at that object's dictionary while the reader runs,
 * so its decode calls look up keys there and may recurse into further entries. depth_ and
 * workLeft_ bound that recursion and the number of reads.
 */
#include "platform/foundation/NSKeyedUnarchiver.h"

#include <chrono>
#include <limits>
#include <map>
#include <utility>

#include "platform/foundation/NSPropertyListSerialization.h"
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

// The table is built on first use, so Registration objects in other source files can add to it
// during static initialization, in whatever order those files are initialized.
std::map<std::string, NSKeyedUnarchiver::Reader, std::less<>>& readers() {
  static std::map<std::string, NSKeyedUnarchiver::Reader, std::less<>> table;
  return table;
}

[[noreturn]] void damaged(const std::string& reason) {
  ZuException::throwExceptionWithNameReason(kInvalidUnarchive, reason);
}

// Accepts null, so the result of find can be passed straight in; an absent value and one of
// another kind both give nullopt.
std::optional<std::uint64_t> uidOf(const ZuValue* value) {
  const ZuValue::Uid* uid = value == nullptr ? nullptr : value->getIf<ZuValue::Uid>();
  if (uid == nullptr) return std::nullopt;
  return uid->entry;
}

const ZuValue* find(const ZuValue::Dictionary& dictionary, std::string_view key) {
  auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &found->second;
}

template <typename T>
const T* findOf(const ZuValue::Dictionary& dictionary, std::string_view key) {
  const ZuValue* value = find(dictionary, key);
  return value == nullptr ? nullptr : value->getIf<T>();
}

// Sets a member for one scope, also when a reader raises and another reader
// catches it.
template <typename T>
class Restore {
 public:
  // saved_ copies the old value before the body overwrites the member. The destructor puts it
  // back, so nested scopes unwind in reverse order.
  Restore(T& member, T value) : member_(member), saved_(member) { member_ = value; }
  ~Restore() { member_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& member_;
  T saved_;
};

}  // namespace

void NSKeyedUnarchiver::setClassForClassName(Reader reader, std::string className) {
  readers().insert_or_assign(std::move(className), std::move(reader));
}

// The object holds no state: destroying it leaves the reader registered.
NSKeyedUnarchiver::Registration::Registration(std::string className, Reader reader) {
  setClassForClassName(std::move(reader), std::move(className));
}

ZuValue NSKeyedUnarchiver::unarchiveObjectWithData(std::span<const std::uint8_t> data) {
  std::optional<ZuValue> archive =
      NSPropertyListSerialization::propertyListWithData(data, NSKeyedArchiveFormat::kMaxNesting);
  if (!archive || !archive->getIf<ZuValue::Dictionary>()) {
    ZuException::throwExceptionWithNameReason(kInvalidArgument, "incomprehensible archive");
  }
  // The unarchiver keeps pointers into archive, which therefore has to stay alive and unchanged
  // until decodeRoot returns.
  NSKeyedUnarchiver unarchiver;
  return unarchiver.decodeRoot(*archive);
}

ZuValue NSKeyedUnarchiver::decodeRoot(const ZuValue& archive) {
  const auto& dictionary = *archive.getIf<ZuValue::Dictionary>();
  entries_ = findOf<ZuValue::Array>(dictionary, NSKeyedArchiveFormat::kObjectsKey);
  const auto* top = findOf<ZuValue::Dictionary>(dictionary, NSKeyedArchiveFormat::kTopKey);
  if (entries_ == nullptr || top == nullptr) {
    ZuException::throwExceptionWithNameReason(kInvalidArgument, "incomprehensible archive");
  }
  // Both vectors run parallel to the entry table, so an index checked against entries_ is valid in
  // them too.
  objectsRead_.resize(entries_->size());
  reading_.resize(entries_->size());
  // The budget grows with the table: 10 entries allow 80 reads. It stops a small archive whose
  // lists refer to shared lists over and over from expanding exponentially.
  workLeft_ = entries_->size() * kReadsPerEntry;
  return decodeReference(find(*top, NSKeyedArchiveFormat::kRootKey));
}

// Raises on an absent or non-reference value, which makes the root and the items of lists and
// dictionaries mandatory references. decodeObjectForKey tests for a reference first to get null
// instead.
ZuValue NSKeyedUnarchiver::decodeReference(const ZuValue* reference) {
  std::optional<std::uint64_t> entry = uidOf(reference);
  if (!entry) damaged("expected a reference to an archived object");
  return decodeEntry(*entry);
}

ZuValue NSKeyedUnarchiver::decodeEntry(std::uint64_t entry) {
  // Entry 0 stands for null. It is answered before the budget is touched, as are finished objects
  // and those still being read.
  if (entry == 0) return nullptr;
  if (entry >= entries_->size()) damaged("reference to an object that is not in the archive");
  if (objectsRead_[entry]) return objectsRead_[entry];
  // Breaks cycles: if the reader of entry 3 decodes entry 5, whose reader refers back to 3, that
  // inner reference gives null and both readers can finish.
  if (reading_[entry]) return nullptr;
  if (workLeft_ == 0) damaged("archive refers to its objects too often");
  --workLeft_;
  const ZuValue& value = (*entries_)[entry];
  if (const auto* instance = value.getIf<ZuValue::Dictionary>()) {
    // The root object starts at depth 0, so 512 nested instances pass and the 513th raises. Plain
    // values such as numbers and texts do not count.
    if (depth_ >= kMaxDepth) damaged("archive nests too deep");
    Restore<int> depth(depth_, depth_ + 1);
    return decodeInstance(entry, *instance);
  }
  if (value.getIf<bool>() || value.getIf<std::int64_t>() || value.getIf<double>() || value.getIf<std::string>() ||
      value.getIf<Bytes>()) {
    return value;
  }
  damaged("archive holds an object of unknown kind");
}

std::string NSKeyedUnarchiver::classNameOf(const ZuValue::Dictionary& instance) const {
  std::optional<std::uint64_t> entry = uidOf(find(instance, NSKeyedArchiveFormat::kClassKey));
  // A class is itself a table entry. Index 0 is refused because it means null, and the range check
  // must come before the table is indexed.
  if (!entry || *entry == 0 || *entry >= entries_->size()) damaged("archived object without a class");
  const auto* description = (*entries_)[*entry].getIf<ZuValue::Dictionary>();
  const auto* name =
      description == nullptr ? nullptr : findOf<std::string>(*description, NSKeyedArchiveFormat::kClassNameKey);
  if (name == nullptr) damaged("archived class without a name");
  return *name;
}

ZuValue NSKeyedUnarchiver::decodeInstance(std::uint64_t entry, const ZuValue::Dictionary& instance) {
  std::string className = classNameOf(instance);
  auto arrayFor = [&](const char* key) -> const ZuValue::Array& {
    const auto* items = findOf<ZuValue::Array>(instance, key);
    if (items == nullptr) damaged("archived " + className + " without " + key);
    return *items;
  };
  // The built-in kinds are matched before the reader table, so a reader registered under one of
  // their names is not called. Their results are not kept in objectsRead_: a list referred to
  // twice is decoded twice, and one that contains itself ends at the depth or work limit.
  if (className == NSKeyedArchiveFormat::kArrayClass) {
    ZuValue::Array list;
    const ZuValue::Array& items = arrayFor(NSKeyedArchiveFormat::kItemsKey);
    list.reserve(items.size());
    for (const ZuValue& item : items) list.push_back(decodeReference(&item));
    return list;
  }
  if (className == NSKeyedArchiveFormat::kDictionaryClass) {
    const ZuValue::Array& keys = arrayFor(NSKeyedArchiveFormat::kKeysKey);
    const ZuValue::Array& values = arrayFor(NSKeyedArchiveFormat::kItemsKey);
    // The loop indexes both lists with one counter, so equal lengths must be established first.
    if (keys.size() != values.size()) damaged("archived dictionary with unpaired keys");
    ZuValue::Dictionary dictionary;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      ZuValue key = decodeReference(&keys[i]);
      std::string* text = key.getIf<std::string>();
      if (text == nullptr) damaged("archived dictionary with a key that is not a text");
      // When a key occurs twice, the later pair wins.
      dictionary.insert_or_assign(std::move(*text), decodeReference(&values[i]));
    }
    return dictionary;
  }
  if (className == NSKeyedArchiveFormat::kDateClass) {
    const auto* nanoseconds = findOf<std::int64_t>(instance, NSKeyedArchiveFormat::kNanosecondsKey);
    if (nanoseconds == nullptr) damaged("archived date without time");
    // duration_cast drops any fraction finer than the date's own resolution, rounding toward zero.
    return ZuValue::Date(std::chrono::duration_cast<ZuValue::Date::duration>(std::chrono::nanoseconds(*nanoseconds)));
  }
  if (className == NSKeyedArchiveFormat::kStringClass) {
    const auto* bytes = findOf<Bytes>(instance, NSKeyedArchiveFormat::kBytesKey);
    if (bytes == nullptr) damaged("archived text without bytes");
    return std::string(bytes->begin(), bytes->end());
  }
  auto reader = readers().find(className);
  if (reader == readers().end()) damaged("cannot decode object of class (" + className + ")");
  std::shared_ptr<NSCoding> object;
  {
    // A nested object's reader moves current_ to its own dictionary; restoring it lets the outer
    // reader go on with its remaining keys.
    Restore<const ZuValue::Dictionary*> current(current_, &instance);
    reading_[entry] = true;
    object = reader->second(*this);
    reading_[entry] = false;
  }
  // Stored once the reader is done, so later references share this pointer. An empty result looks
  // like an unread entry, and a later reference runs the reader again.
  objectsRead_[entry] = object;
  return object;
}

// Works only while a reader is running, since current_ is null before that. Keys asked for by
// readers go through escapedKey, whereas the format's own keys, such as the class key, are looked
// up as they are.
const ZuValue* NSKeyedUnarchiver::valueForKey(std::string_view key) const {
  return find(*current_, NSKeyedArchiveFormat::escapedKey(key));
}

bool NSKeyedUnarchiver::containsValueForKey(std::string_view key) const { return valueForKey(key) != nullptr; }

ZuValue NSKeyedUnarchiver::decodeObjectForKey(std::string_view key) {
  const ZuValue* value = valueForKey(key);
  if (!uidOf(value)) return nullptr;
  return decodeReference(value);
}

bool NSKeyedUnarchiver::decodeBoolForKey(std::string_view key) const {
  const ZuValue* value = valueForKey(key);
  const bool* flag = value == nullptr ? nullptr : value->getIf<bool>();
  return flag != nullptr && *flag;
}

std::int32_t NSKeyedUnarchiver::decodeInt32ForKey(std::string_view key) const {
  std::int64_t value = decodeInt64ForKey(key);
  // The range is tested before the cast: 2147483647 passes, while 2147483648 gives 0 rather than a
  // wrapped negative number.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(value);
}

std::int64_t NSKeyedUnarchiver::decodeInt64ForKey(std::string_view key) const {
  const ZuValue* value = valueForKey(key);
  const std::int64_t* integer = value == nullptr ? nullptr : value->getIf<std::int64_t>();
  return integer == nullptr ? 0 : *integer;
}

double NSKeyedUnarchiver::decodeDoubleForKey(std::string_view key) const {
  const ZuValue* value = valueForKey(key);
  if (value == nullptr) return 0;
  // Integers are tried first because getIf matches the stored kind exactly; beyond 2^53 the
  // conversion may round.
  if (const std::int64_t* integer = value->getIf<std::int64_t>()) return static_cast<double>(*integer);
  const double* real = value->getIf<double>();
  return real == nullptr ? 0 : *real;
}
