#pragma once
// ZuValue: one value of a property list, JSON, user defaults or a keyed
// archive.
//
// A value is null, a boolean, an integer, a real number, a text, bytes, a
// date, a list, a dictionary from texts to values, a keyed archive's
// reference to one of its entries, or an archivable object (NSCoding). JSON
// and configuration use the first kinds and lists and dictionaries; property
// lists add bytes, dates and references; objects are what keyed archives
// write and read back. Objects are held by shared pointer: an object reached
// twice is archived once and read back as one object. A value has the
// platform's description text, which is how such values become texts.
//
//   ZuValue value = ZuValue::Dictionary{{"count", 5}, {"name", ZuValue()}};
//   value.isNull();                          // false; the "name" entry is null
//   ZuValue(5).description();                // "5"
//   if (const std::string* text = value.getIf<std::string>()) ...
//   std::shared_ptr<ZuNote> note = value.objectOfClass<ZuNote>();

#include <chrono>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Bytes.h"

class NSCoding;

class ZuValue {
 public:
  struct Null {
    bool operator==(const Null&) const = default;
  };
  // A keyed archive's reference to its entry `entry`.
  struct Uid {
    std::uint64_t entry = 0;
    bool operator==(const Uid&) const = default;
  };
  using Array = std::vector<ZuValue>;
  using Dictionary = std::map<std::string, ZuValue, std::less<>>;
  using Date = std::chrono::system_clock::time_point;
  using Object = std::shared_ptr<NSCoding>;
  using Storage =
      std::variant<Null, bool, std::int64_t, double, std::string, Bytes, Date, Array, Dictionary, Uid, Object>;

  ZuValue() = default;  // null
  ZuValue(std::nullptr_t) {}
  ZuValue(bool value) : storage_(value) {}
  template <std::integral Integer>
    requires(!std::same_as<Integer, bool>)
  ZuValue(Integer value) : storage_(static_cast<std::int64_t>(value)) {}
  ZuValue(double value) : storage_(value) {}
  ZuValue(const char* value) : storage_(std::string(value)) {}
  ZuValue(std::string value) : storage_(std::move(value)) {}
  ZuValue(Bytes value) : storage_(std::move(value)) {}
  ZuValue(Date value) : storage_(value) {}
  ZuValue(Array value) : storage_(std::move(value)) {}
  ZuValue(Dictionary value) : storage_(std::move(value)) {}
  ZuValue(Uid value) : storage_(value) {}

  // An empty pointer is null.
  template <std::derived_from<NSCoding> T>
  ZuValue(std::shared_ptr<T> object) {
    if (object) storage_ = Object(std::move(object));
  }

  // A list of objects; empty pointers become null items.
  template <std::derived_from<NSCoding> T>
  ZuValue(const std::vector<std::shared_ptr<T>>& objects) : storage_(Array(objects.begin(), objects.end())) {}

  // Null when empty.
  template <typename T>
    requires std::constructible_from<ZuValue, const T&>
  ZuValue(const std::optional<T>& value) {
    if (value) *this = ZuValue(*value);
  }

  bool isNull() const { return std::holds_alternative<Null>(storage_); }
  const Storage& storage() const { return storage_; }

  // The value as one of the kinds of Storage; null when it is another kind.
  template <typename T>
  const T* getIf() const {
    return std::get_if<T>(&storage_);
  }
  template <typename T>
  T* getIf() {
    return std::get_if<T>(&storage_);
  }

  // The object when it is a T; empty otherwise.
  template <std::derived_from<NSCoding> T>
  std::shared_ptr<T> objectOfClass() const {
    const Object* object = getIf<Object>();
    return object == nullptr ? nullptr : std::dynamic_pointer_cast<T>(*object);
  }

  // The value read as a boolean: a number is YES when not zero, a text by
  // NSString::boolValue; NO for every other kind.
  bool boolValue() const;

  // The value read as an integer: a real cut towards zero (0 when it is not
  // finite or does not fit), a boolean as 1 or 0, a text by its leading
  // decimal digits; 0 for every other kind.
  std::int64_t integerValue() const;

  // The platform's description: "<null>", booleans as 1 and 0, numbers in
  // the C locale, a text as itself, bytes in hex as "<0a0b0c0d 0e>", dates as
  // "2001-01-01 00:00:00 +0000", lists as "(\n    a,\n    b\n)" and
  // dictionaries as "{\n    key = value;\n}", nested ones indented further.
  std::string description() const;

  // Equal kinds and values; objects are equal when they are the same object.
  bool operator==(const ZuValue&) const = default;

 private:
  void appendDescription(std::string& out, int depth) const;

  Storage storage_;
};
