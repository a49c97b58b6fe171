/*
 * Flattens a graph of values into one table of entries that refer to each other by number.
 * encodeValue adds a value to the table and calls itself for items; for an object it calls
 * encodeWithCoder, whose encode calls come back here and write into the dictionary that current_
 * names. Entry numbers are positions in the table, so entries are only ever appended. The finished
 * table and the root's number are then wrapped in the archive's outer dictionary.
 */
#include "platform/foundation/NSKeyedArchiver.h"

#include <chrono>

#include "platform/foundation/internal/NSKeyedArchiveFormat.h"

// The null text must be the first entry, because encodeValue returns 0 for null without adding
// anything.
NSKeyedArchiver::NSKeyedArchiver() : objects_(writer_.addArray()) {
  appendEntry(writer_.addString(NSKeyedArchiveFormat::kNull));
}

Bytes NSKeyedArchiver::archivedDataWithRootObject(const ZuValue& root) {
  NSKeyedArchiver archiver;
  ZuPropertyListWriter& writer = archiver.writer_;
  // This fills the whole table; what follows only builds the frame around it.
  std::uint64_t rootEntry = archiver.encodeValue(root);
  Ref archive = writer.addDictionary();
  writer.setValueForKey(archive, NSKeyedArchiveFormat::kArchiverKey,
                        writer.addString(NSKeyedArchiveFormat::kArchiverName));
  writer.setValueForKey(archive, NSKeyedArchiveFormat::kVersionKey, writer.addInteger(NSKeyedArchiveFormat::kVersion));
  Ref top = writer.addDictionary();
  writer.setValueForKey(top, NSKeyedArchiveFormat::kRootKey, writer.addUid(rootEntry));
  writer.setValueForKey(archive, NSKeyedArchiveFormat::kTopKey, top);
  writer.setValueForKey(archive, NSKeyedArchiveFormat::kObjectsKey, archiver.objects_);
  return writer.dataWithTop(archive);
}

void NSKeyedArchiver::encodeObjectForKey(const ZuValue& object, std::string_view key) {
  // The value is encoded first, and that may move current_ to a nested object. It is back at this
  // object by the time setForKey uses it.
  std::uint64_t entry = encodeValue(object);
  setForKey(writer_.addUid(entry), key);
}

void NSKeyedArchiver::encodeBoolForKey(bool value, std::string_view key) { setForKey(writer_.addBool(value), key); }

void NSKeyedArchiver::encodeInt32ForKey(std::int32_t value, std::string_view key) { encodeInt64ForKey(value, key); }

void NSKeyedArchiver::encodeInt64ForKey(std::int64_t value, std::string_view key) {
  setForKey(writer_.addInteger(value), key);
}

void NSKeyedArchiver::encodeDoubleForKey(double value, std::string_view key) { setForKey(writer_.addReal(value), key); }

void NSKeyedArchiver::setForKey(Ref value, std::string_view key) {
  // Escaping keeps a field's key apart from the archive's own keys, such as the class reference
  // that newInstance puts into the same dictionary.
  std::string escaped = NSKeyedArchiveFormat::escapedKey(key);
  // Keys are the program's own texts; one that a property list cannot hold
  // is left out.
  if (!ZuPropertyListWriter::canHoldText(escaped)) return;
  writer_.setValueForKey(current_, escaped, value);
}

std::uint64_t NSKeyedArchiver::appendEntry(Ref object) {
  writer_.appendItem(objects_, object);
  // Returns the number before the increase: the first entry is 0, the next one 1.
  return count_++;
}

std::uint64_t NSKeyedArchiver::appendText(const std::string& text) {
  if (ZuPropertyListWriter::canHoldText(text)) return appendEntry(writer_.addString(text));
  // libplist cuts a text at a zero byte and garbles invalid UTF-8, so such a
  // text goes as its bytes.
  Ref wrapped = newInstance(NSKeyedArchiveFormat::kStringClass);
  writer_.setValueForKey(wrapped, NSKeyedArchiveFormat::kBytesKey,
                         writer_.addData({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
  // The wrapper is appended last, since newInstance may have added a class description before it.
  return appendEntry(wrapped);
}

// Each class is described once and shared by all its instances. The first instance of a class adds
// the description to the table; later ones find its number in classEntries_. The instance itself
// is not an entry until the caller appends it.
NSKeyedArchiver::Ref NSKeyedArchiver::newInstance(const std::string& className) {
  auto found = classEntries_.find(className);
  std::uint64_t classEntry = 0;
  if (found != classEntries_.end()) {
    classEntry = found->second;
  } else {
    Ref description = writer_.addDictionary();
    writer_.setValueForKey(description, NSKeyedArchiveFormat::kClassNameKey, writer_.addString(className));
    classEntry = appendEntry(description);
    classEntries_.emplace(className, classEntry);
  }
  Ref instance = writer_.addDictionary();
  writer_.setValueForKey(instance, NSKeyedArchiveFormat::kClassKey, writer_.addUid(classEntry));
  return instance;
}

std::uint64_t NSKeyedArchiver::encodeValue(const ZuValue& value) {
  // All nulls share entry 0. Other plain values get a new entry each time, even when equal.
  if (value.isNull()) return 0;
  if (const bool* v = value.getIf<bool>()) return appendEntry(writer_.addBool(*v));
  if (const std::int64_t* v = value.getIf<std::int64_t>()) return appendEntry(writer_.addInteger(*v));
  if (const double* v = value.getIf<double>()) return appendEntry(writer_.addReal(*v));
  if (const std::string* v = value.getIf<std::string>()) return appendText(*v);
  if (const Bytes* v = value.getIf<Bytes>()) return appendEntry(writer_.addData(*v));
  if (const ZuValue::Date* v = value.getIf<ZuValue::Date>()) {
    Ref date = newInstance(NSKeyedArchiveFormat::kDateClass);
    // Counted from the clock's epoch, so a date before 1970 gives a negative number.
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(v->time_since_epoch()).count();
    writer_.setValueForKey(date, NSKeyedArchiveFormat::kNanosecondsKey, writer_.addInteger(nanoseconds));
    return appendEntry(date);
  }
  if (const ZuValue::Array* v = value.getIf<ZuValue::Array>()) {
    // Entry numbers of the items come after the list's own.
    Ref list = newInstance(NSKeyedArchiveFormat::kArrayClass);
    std::uint64_t entry = appendEntry(list);
    Ref items = writer_.addArray();
    writer_.setValueForKey(list, NSKeyedArchiveFormat::kItemsKey, items);
    // For the list {"a", 1} as root, the class description is entry 1, the list 2, "a" 3 and the
    // number 4. The list then holds references to 3 and 4.
    for (const auto& item : *v) writer_.appendItem(items, writer_.addUid(encodeValue(item)));
    return entry;
  }
  if (const ZuValue::Dictionary* v = value.getIf<ZuValue::Dictionary>()) {
    Ref dictionary = newInstance(NSKeyedArchiveFormat::kDictionaryClass);
    std::uint64_t entry = appendEntry(dictionary);
    Ref keys = writer_.addArray();
    writer_.setValueForKey(dictionary, NSKeyedArchiveFormat::kKeysKey, keys);
    Ref values = writer_.addArray();
    writer_.setValueForKey(dictionary, NSKeyedArchiveFormat::kItemsKey, values);
    // Key and value stand at the same position in the two lists. Keys are entries of their own, so
    // they need no escaping and may hold texts that a property list cannot.
    for (const auto& [key, item] : *v) {
      writer_.appendItem(keys, writer_.addUid(appendText(key)));
      writer_.appendItem(values, writer_.addUid(encodeValue(item)));
    }
    return entry;
  }
  // Every other kind must have returned above, because the pointer is dereferenced unchecked.
  const ZuValue::Object& held = *value.getIf<ZuValue::Object>();
  const NSCoding* object = held.get();
  auto found = objectEntries_.find(object);
  if (found != objectEntries_.end()) return found->second.second;
  // The entry is known before the fields are written, so a field that leads
  // back to the object refers to it instead of writing it again.
  Ref instance = newInstance(object->className());
  std::uint64_t entry = appendEntry(instance);
  objectEntries_.emplace(object, std::make_pair(held, entry));
  // Objects nest, so the outer dictionary is put back afterwards. Otherwise the outer object's
  // remaining fields would land in the inner one.
  Ref outer = current_;
  current_ = instance;
  object->encodeWithCoder(*this);
  current_ = outer;
  return entry;
}
