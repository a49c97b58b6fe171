#pragma once
// NSCodingValue: one value of a keyed archive.
//
// A value is null, a boolean, an integer, a double, a text, bytes, a date, a
// list of values, a dictionary from texts to values, or an archivable object
// (NSCoding). It is the root of an archive and what an object writes under a
// key; lists, dictionaries and objects nest, so whole object graphs travel in
// one value. Objects are held by shared pointer: an object reached twice is
// archived once and read back as one object.
//
//   NSCodingValue root = NSCodingValue::Array{"text", std::int64_t{5}, note, nullptr};
//   if (const std::string* text = value.getIf<std::string>()) ...
//   std::shared_ptr<ZuNote> back = value.objectOfClass<ZuNote>();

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
#include "platform/foundation/NSCoding.h"

class NSCodingValue {
 public:
  using Array = std::vector<NSCodingValue>;
  using Dictionary = std::map<std::string, NSCodingValue>;
  using Date = std::chrono::system_clock::time_point;
  using Object = std::shared_ptr<NSCoding>;

  NSCodingValue() = default;
  NSCodingValue(std::nullptr_t) {}
  NSCodingValue(bool value) : storage_(value) {}
  template <std::integral Integer>
    requires(!std::same_as<Integer, bool>)
  NSCodingValue(Integer value) : storage_(static_cast<std::int64_t>(value)) {}
  NSCodingValue(double value) : storage_(value) {}
  NSCodingValue(std::string value) : storage_(std::move(value)) {}
  NSCodingValue(const char* value) : storage_(std::string(value)) {}
  NSCodingValue(Bytes value) : storage_(std::move(value)) {}
  NSCodingValue(Date value) : storage_(value) {}
  NSCodingValue(Array value) : storage_(std::move(value)) {}
  NSCodingValue(Dictionary value) : storage_(std::move(value)) {}

  // An empty pointer is null.
  template <std::derived_from<NSCoding> T>
  NSCodingValue(std::shared_ptr<T> object) {
    if (object) storage_ = Object(std::move(object));
  }

  // A list of objects; empty pointers become null items.
  template <std::derived_from<NSCoding> T>
  NSCodingValue(const std::vector<std::shared_ptr<T>>& objects) : storage_(Array(objects.begin(), objects.end())) {}

  // Null when empty.
  template <typename T>
    requires std::constructible_from<NSCodingValue, const T&>
  NSCodingValue(const std::optional<T>& value) {
    if (value) *this = NSCodingValue(*value);
  }

  bool isNull() const { return std::holds_alternative<std::monostate>(storage_); }

  // The value as one of the kinds bool, std::int64_t, double, std::string,
  // Bytes, Date, Array, Dictionary or Object; null when it is another kind.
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

  // Equal kinds and values; objects are equal when they are the same object.
  bool operator==(const NSCodingValue& other) const = default;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, Date, Array, Dictionary, Object> storage_;
};
