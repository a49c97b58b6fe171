#pragma once
// ZuPropertyListWriter: builds a binary property list object by object.
//
// The list is kept as its object table, in the order objects are added, and
// written in one pass; building and writing take time in proportion to the
// list's size (libplist's own nodes and writer slow down sharply on lists of
// tens of thousands of objects, the size of a cached reply).
//
//   ZuPropertyListWriter writer;
//   auto top = writer.addDictionary();
//   writer.setValueForKey(top, "count", writer.addInteger(3));
//   Bytes bytes = writer.dataWithTop(top);     // "bplist00..."
//
// Texts and references are stored once however often they are added.

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Bytes.h"

class ZuPropertyListWriter {
 public:
  // An object's number in the table.
  using Ref = std::uint32_t;

  // Property list dates count seconds from 2001-01-01 00:00:00 UTC, this many
  // seconds after 1970-01-01.
  static constexpr std::int64_t kReferenceDateSince1970 = 978307200;

  // Whether a property list text can hold `text` unchanged: UTF-8 without a
  // zero byte.
  static bool canHoldText(std::string_view text);

  Ref addBool(bool value);
  Ref addInteger(std::int64_t value);
  Ref addReal(double value);
  // Only valid for texts that canHoldText accepts.
  Ref addString(std::string_view text);
  Ref addData(std::span<const std::uint8_t> bytes);
  Ref addDate(std::chrono::system_clock::time_point when);
  // A keyed archive's reference to its entry `entry`.
  Ref addUid(std::uint64_t entry);
  // An empty list; items go in with appendItem.
  Ref addArray();
  void appendItem(Ref array, Ref item);
  // An empty dictionary; entries go in with setValueForKey, in order; a later
  // value for the same key replaces the earlier one. Only valid for keys
  // that canHoldText accepts.
  Ref addDictionary();
  void setValueForKey(Ref dictionary, std::string_view key, Ref value);

  // The binary property list whose root is `top`.
  Bytes dataWithTop(Ref top) const;

 private:
  struct Uid {
    std::uint64_t value;
  };
  struct Date {
    // Seconds since 2001-01-01 00:00:00 UTC, as property lists count.
    double sinceReference;
  };
  struct Array {
    std::vector<Ref> items;
  };
  struct Dictionary {
    std::vector<std::pair<Ref, Ref>> entries;
  };
  using Object = std::variant<bool, std::int64_t, double, std::string, Bytes, Uid, Date, Array, Dictionary>;

  template <typename Kind, typename... Args>
  Ref add(Args&&... args);

  std::vector<Object> objects_;
  std::unordered_map<std::string, Ref> strings_;
  std::unordered_map<std::uint64_t, Ref> uids_;
};
