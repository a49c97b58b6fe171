#pragma once
// KemLumoRecordFields: the one way every workforce record reads its fields
// from the server's values and keeps them in a keyed archive. A record type
// lists its fields once (wire code, archive key, member, reading); building,
// encoding and decoding walk that list, so the thirteen record types differ
// only in their tables and their nested lists.
//
//   static constexpr KemLumoRecordFields::Field<KemLumoDepartment> kFields[] = {
//       {"DepartmentName", "departmentName", &KemLumoDepartment::departmentName},
//       {"DepartmentId", "departmentId", &KemLumoDepartment::departmentId}};
//   for (const auto& value : values) KemLumoRecordFields::fillField(record, *value, kFields);
//
// Readings of a value's text: text unchanged; date-time and date as the
// wire forms read them; booleans and integers as the platform reads texts;
// hours as a single-precision number widened to a double.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuValue.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"

namespace KemLumoRecordFields {

using time_point = std::chrono::system_clock::time_point;
using Value = ZuFolderDocumentObjectPropertyValue;
using Values = ZuFolderDocumentObjectPropertyValue::Values;
using Text = std::optional<std::string>;
using Date = std::optional<time_point>;

// Dates read as a day only ("yyyy/MM/dd"); integers read as 32 bits, or as
// 64 bits where the field is that wide.
enum class Reading { kNatural, kDayOnly, kInteger32 };

template <class R>
using Member = std::variant<Text R::*, Date R::*, bool R::*, std::int32_t R::*, std::int64_t R::*, double R::*>;

template <class R>
struct Field {
  // Empty: no value fills the field.
  std::string_view code;
  std::string_view key;
  Member<R> member;
  Reading reading = Reading::kNatural;
  bool archived = true;
};

// The hours reading: single precision, as the server's numbers are kept.
inline double hours(std::string_view text) { return static_cast<double>(NSString::floatValue(text)); }

// Sets the field whose code the value bears; false when none does.
template <class R>
bool fillField(R& record, const Value& value, std::span<const Field<R>> fields) {
  const std::string& code = value.documentPropertyCode();
  const std::string text = value.documentPropertyValue().value_or("");
  for (const Field<R>& field : fields) {
    if (field.code.empty() || field.code != code) continue;
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(record.*member)>;
          if constexpr (std::is_same_v<T, Text>) {
            record.*member = text;
          } else if constexpr (std::is_same_v<T, Date>) {
            record.*member = field.reading == Reading::kDayOnly ? NSString::toDate(text) : NSString::toDateTime(text);
          } else if constexpr (std::is_same_v<T, bool>) {
            record.*member = NSString::boolValue(text);
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            record.*member = NSString::intValue(text);
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            record.*member =
                field.reading == Reading::kInteger32 ? NSString::intValue(text) : ZuValue(text).integerValue();
          } else {
            record.*member = hours(text);
          }
        },
        field.member);
    return true;
  }
  return false;
}

template <class R>
void encode(const R& record, NSKeyedArchiver& coder, std::span<const Field<R>> fields) {
  for (const Field<R>& field : fields) {
    if (!field.archived) continue;
    std::visit(
        [&](auto member) {
          const auto& held = record.*member;
          using T = std::remove_cvref_t<decltype(held)>;
          if constexpr (std::is_same_v<T, Text> || std::is_same_v<T, Date>) {
            if (held) coder.encodeObjectForKey(ZuValue(*held), field.key);
          } else if constexpr (std::is_same_v<T, bool>) {
            coder.encodeBoolForKey(held, field.key);
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            coder.encodeInt32ForKey(held, field.key);
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            coder.encodeInt64ForKey(held, field.key);
          } else {
            coder.encodeDoubleForKey(static_cast<double>(static_cast<float>(held)), field.key);
          }
        },
        field.member);
  }
}

template <class R>
void decode(R& record, NSKeyedUnarchiver& coder, std::span<const Field<R>> fields) {
  for (const Field<R>& field : fields) {
    if (!field.archived) continue;
    std::visit(
        [&](auto member) {
          auto& held = record.*member;
          using T = std::remove_cvref_t<decltype(held)>;
          if constexpr (std::is_same_v<T, Text>) {
            held = coder.decodeObjectOfClassForKey<std::string>(field.key);
          } else if constexpr (std::is_same_v<T, Date>) {
            held = coder.decodeObjectOfClassForKey<ZuValue::Date>(field.key);
          } else if constexpr (std::is_same_v<T, bool>) {
            held = coder.decodeBoolForKey(field.key);
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            held = coder.decodeInt32ForKey(field.key);
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            held = coder.decodeInt64ForKey(field.key);
          } else {
            held = static_cast<double>(static_cast<float>(coder.decodeDoubleForKey(field.key)));
          }
        },
        field.member);
  }
}

// One record of type T for each nested value of `list` with the code
// `itemCode`, in order, built by `make`.
template <class T, class Make>
std::vector<std::shared_ptr<T>> listOf(const Value& list, std::string_view itemCode, Make make) {
  std::vector<std::shared_ptr<T>> items;
  for (const auto& nested : list.documentPropertyValues()) {
    if (nested && nested->documentPropertyCode() == itemCode) items.push_back(make(*nested));
  }
  return items;
}

// A nested list is archived only when present, so that none reads back as none.
template <class T>
void encodeList(const std::optional<std::vector<std::shared_ptr<T>>>& list, NSKeyedArchiver& coder,
                std::string_view key) {
  if (list) coder.encodeObjectForKey(ZuValue(*list), key);
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> decodeList(NSKeyedUnarchiver& coder, std::string_view key) {
  if (!coder.containsValueForKey(key)) return std::nullopt;
  return coder.decodeArrayOfObjectsOfClassForKey<T>(key);
}

}  // namespace KemLumoRecordFields
