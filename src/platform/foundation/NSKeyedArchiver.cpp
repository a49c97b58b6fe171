#include "platform/foundation/NSKeyedArchiver.h"

#include <chrono>
#include <type_traits>

#include "platform/foundation/internal/NSKeyedArchiveFormat.h"

namespace {

// Whether `text` is UTF-8 without a zero byte, the texts that libplist keeps
// whole: it cuts a text at a zero byte and garbles invalid sequences.
bool isPropertyListText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0) return false;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    if (length == 0 || byte > 0xF4 || i + length > text.size()) return false;
    std::uint32_t code = byte & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

NSKeyedArchiver::NSKeyedArchiver() : objects_(plist_new_array()) {
  appendObject(plist_new_string(NSKeyedArchiveFormat::kNull));
}

Bytes NSKeyedArchiver::archivedDataWithRootObject(const NSCodingValue& root) {
  NSKeyedArchiver archiver;
  std::uint64_t rootEntry = archiver.encodeValue(root);
  PlistNode archive(plist_new_dict());
  plist_dict_set_item(archive.get(), NSKeyedArchiveFormat::kArchiverKey,
                      plist_new_string(NSKeyedArchiveFormat::kArchiverName));
  plist_dict_set_item(archive.get(), NSKeyedArchiveFormat::kVersionKey,
                      plist_new_uint(NSKeyedArchiveFormat::kVersion));
  plist_t top = plist_new_dict();
  plist_dict_set_item(top, NSKeyedArchiveFormat::kRootKey, plist_new_uid(rootEntry));
  plist_dict_set_item(archive.get(), NSKeyedArchiveFormat::kTopKey, top);
  plist_dict_set_item(archive.get(), NSKeyedArchiveFormat::kObjectsKey, archiver.objects_.release());
  return NSPropertyListSerialization::dataWithPropertyList(archive.get());
}

void NSKeyedArchiver::encodeObjectForKey(const NSCodingValue& object, std::string_view key) {
  std::uint64_t entry = encodeValue(object);
  setForKey(plist_new_uid(entry), key);
}

void NSKeyedArchiver::encodeBoolForKey(bool value, std::string_view key) { setForKey(plist_new_bool(value), key); }

void NSKeyedArchiver::encodeInt32ForKey(std::int32_t value, std::string_view key) { encodeInt64ForKey(value, key); }

void NSKeyedArchiver::encodeInt64ForKey(std::int64_t value, std::string_view key) {
  setForKey(plist_new_uint(static_cast<std::uint64_t>(value)), key);
}

void NSKeyedArchiver::encodeDoubleForKey(double value, std::string_view key) { setForKey(plist_new_real(value), key); }

void NSKeyedArchiver::setForKey(plist_t node, std::string_view key) {
  plist_dict_set_item(current_, NSKeyedArchiveFormat::escapedKey(key).c_str(), node);
}

std::uint64_t NSKeyedArchiver::appendObject(plist_t node) {
  plist_array_append_item(objects_.get(), node);
  return count_++;
}

std::uint64_t NSKeyedArchiver::appendText(const std::string& text) {
  if (isPropertyListText(text)) return appendObject(plist_new_string(text.c_str()));
  plist_t wrapped = newInstance(NSKeyedArchiveFormat::kStringClass);
  plist_dict_set_item(wrapped, NSKeyedArchiveFormat::kBytesKey, plist_new_data(text.data(), text.size()));
  return appendObject(wrapped);
}

plist_t NSKeyedArchiver::newInstance(const std::string& className) {
  auto found = classEntries_.find(className);
  std::uint64_t classEntry = 0;
  if (found != classEntries_.end()) {
    classEntry = found->second;
  } else {
    plist_t description = plist_new_dict();
    plist_dict_set_item(description, NSKeyedArchiveFormat::kClassNameKey, plist_new_string(className.c_str()));
    classEntry = appendObject(description);
    classEntries_.emplace(className, classEntry);
  }
  plist_t instance = plist_new_dict();
  plist_dict_set_item(instance, NSKeyedArchiveFormat::kClassKey, plist_new_uid(classEntry));
  return instance;
}

std::uint64_t NSKeyedArchiver::encodeValue(const NSCodingValue& value) {
  if (value.isNull()) return 0;
  if (const bool* v = value.getIf<bool>()) return appendObject(plist_new_bool(*v));
  if (const std::int64_t* v = value.getIf<std::int64_t>()) {
    return appendObject(plist_new_uint(static_cast<std::uint64_t>(*v)));
  }
  if (const double* v = value.getIf<double>()) return appendObject(plist_new_real(*v));
  if (const std::string* v = value.getIf<std::string>()) return appendText(*v);
  if (const Bytes* v = value.getIf<Bytes>()) {
    return appendObject(plist_new_data(reinterpret_cast<const char*>(v->data()), v->size()));
  }
  if (const NSCodingValue::Date* v = value.getIf<NSCodingValue::Date>()) {
    plist_t date = newInstance(NSKeyedArchiveFormat::kDateClass);
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(v->time_since_epoch()).count();
    plist_dict_set_item(date, NSKeyedArchiveFormat::kNanosecondsKey,
                        plist_new_uint(static_cast<std::uint64_t>(nanoseconds)));
    return appendObject(date);
  }
  if (const NSCodingValue::Array* v = value.getIf<NSCodingValue::Array>()) {
    // Entry numbers of the items come after the list's own.
    plist_t list = newInstance(NSKeyedArchiveFormat::kArrayClass);
    std::uint64_t entry = appendObject(list);
    plist_t items = plist_new_array();
    plist_dict_set_item(list, NSKeyedArchiveFormat::kItemsKey, items);
    for (const auto& item : *v) plist_array_append_item(items, plist_new_uid(encodeValue(item)));
    return entry;
  }
  if (const NSCodingValue::Dictionary* v = value.getIf<NSCodingValue::Dictionary>()) {
    plist_t dictionary = newInstance(NSKeyedArchiveFormat::kDictionaryClass);
    std::uint64_t entry = appendObject(dictionary);
    plist_t keys = plist_new_array();
    plist_dict_set_item(dictionary, NSKeyedArchiveFormat::kKeysKey, keys);
    plist_t values = plist_new_array();
    plist_dict_set_item(dictionary, NSKeyedArchiveFormat::kItemsKey, values);
    for (const auto& [key, item] : *v) {
      plist_array_append_item(keys, plist_new_uid(appendText(key)));
      plist_array_append_item(values, plist_new_uid(encodeValue(item)));
    }
    return entry;
  }
  const NSCoding* object = value.getIf<NSCodingValue::Object>()->get();
  auto found = objectEntries_.find(object);
  if (found != objectEntries_.end()) return found->second;
  // The entry is known before the fields are written, so a field that leads
  // back to the object refers to it instead of writing it again.
  plist_t instance = newInstance(object->className());
  std::uint64_t entry = appendObject(instance);
  objectEntries_.emplace(object, entry);
  plist_t outer = current_;
  current_ = instance;
  object->encodeWithCoder(*this);
  current_ = outer;
  return entry;
}
