#pragma once
// NSKeyedUnarchiver: reads an object graph back from a keyed archive.
//
//   ZuValue root = NSKeyedUnarchiver::unarchiveObjectWithData(bytes);
//   auto document = root.objectOfClass<ZuDocument>();
//
// Objects are rebuilt by the reader registered for their class name (see
// NSCoding.h); inside it the unarchiver hands out the object's keys:
//
//   auto name = coder.decodeObjectOfClassForKey<std::string>("Name");   // optional
//   auto topics = coder.decodeArrayOfObjectsOfClassForKey<ZuTopic>("_topics");
//   std::int32_t count = coder.decodeInt32ForKey("_count");
//
// A key that is absent, or holds another kind of value, reads as the type's
// default: 0, NO, null or an empty list. An object met again reads as the
// same object; a reference back to an object whose reader is still running
// reads as null, since a reader builds its object only once all its keys are
// read.
//
// The archive is outside input: bytes that are not a keyed archive raise
// "NSInvalidArgumentException"; an archive that names an unknown class,
// refers to entries it does not have, nests deeper than 512 objects or makes
// its readers work far beyond its size raises
// "NSInvalidUnarchiveOperationException". Nothing else is raised, except what
// readers raise themselves.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/NSCoding.h"
#include "platform/foundation/ZuValue.h"

class NSKeyedUnarchiver {
 public:
  // Builds an object from the unarchiver positioned on its keys; may return
  // an empty pointer, which reads as null.
  using Reader = std::function<std::shared_ptr<NSCoding>(NSKeyedUnarchiver& coder)>;

  // Registers `reader` for archives of class `className`, replacing an
  // earlier one. Registration happens while the program starts (see
  // Registration); readers are looked up from any thread afterwards.
  static void setClassForClassName(Reader reader, std::string className);

  // Registers a reader as a static object in the class's source file:
  //   const NSKeyedUnarchiver::Registration kZuNote("ZuNote", &ZuNote::initWithCoder);
  struct Registration {
    Registration(std::string className, Reader reader);
  };

  // The root of the archive in `data`. Raises as the header says.
  static ZuValue unarchiveObjectWithData(std::span<const std::uint8_t> data);

  NSKeyedUnarchiver(const NSKeyedUnarchiver&) = delete;
  NSKeyedUnarchiver& operator=(const NSKeyedUnarchiver&) = delete;

  // Whether the object being read has `key`.
  bool containsValueForKey(std::string_view key) const;

  ZuValue decodeObjectForKey(std::string_view key);
  bool decodeBoolForKey(std::string_view key) const;
  // An integer that does not fit 32 bits reads as 0.
  std::int32_t decodeInt32ForKey(std::string_view key) const;
  std::int64_t decodeInt64ForKey(std::string_view key) const;
  // Integers read as doubles too.
  double decodeDoubleForKey(std::string_view key) const;

  // The value under `key` when it is a T: for an archivable class a
  // std::shared_ptr<T> (empty otherwise), for a value kind of ZuValue
  // (std::string, Bytes, Date, Array, Dictionary, ...) a std::optional<T>.
  template <typename T>
  auto decodeObjectOfClassForKey(std::string_view key) {
    ZuValue value = decodeObjectForKey(key);
    if constexpr (std::is_base_of_v<NSCoding, T>) {
      return value.objectOfClass<T>();
    } else {
      T* typed = value.getIf<T>();
      return typed == nullptr ? std::optional<T>() : std::optional<T>(std::move(*typed));
    }
  }

  // The objects of class T in the list under `key`, in order; null items and
  // items of other kinds are left out. Empty when the key holds no list.
  template <std::derived_from<NSCoding> T>
  std::vector<std::shared_ptr<T>> decodeArrayOfObjectsOfClassForKey(std::string_view key) {
    std::vector<std::shared_ptr<T>> objects;
    ZuValue value = decodeObjectForKey(key);
    if (const ZuValue::Array* items = value.getIf<ZuValue::Array>()) {
      for (const ZuValue& item : *items) {
        if (auto object = item.objectOfClass<T>()) objects.push_back(std::move(object));
      }
    }
    return objects;
  }

 private:
  NSKeyedUnarchiver() = default;

  ZuValue decodeRoot(const ZuValue& archive);
  // The value of table entry `entry`.
  ZuValue decodeEntry(std::uint64_t entry);
  ZuValue decodeInstance(std::uint64_t entry, const ZuValue::Dictionary& instance);
  ZuValue decodeReference(const ZuValue* reference);
  std::string classNameOf(const ZuValue::Dictionary& instance) const;
  const ZuValue* valueForKey(std::string_view key) const;

  // The entries of "$objects".
  const ZuValue::Array* entries_ = nullptr;
  // The dictionary of the object whose reader is running.
  const ZuValue::Dictionary* current_ = nullptr;
  // Objects already read, by entry; entries whose reader is running.
  std::vector<std::shared_ptr<NSCoding>> objectsRead_;
  std::vector<bool> reading_;
  int depth_ = 0;
  std::uint64_t workLeft_ = 0;
};
