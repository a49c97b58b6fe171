#pragma once
// ZuValue: any value of parsed JSON or a property list.
//
// A value is the null marker (the placeholder these formats use for null), a
// boolean, an integer, a real number, a text, a list or a dictionary. It has
// the platform's description text, which is how such values become texts.
//
//   ZuValue value = ZuValue::Dictionary{{"count", 5}, {"name", ZuValue()}};
//   value.isNull();                 // false; the "name" entry is the marker
//   ZuValue(5).description();       // "5"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

class ZuValue {
 public:
  struct Null {
    bool operator==(const Null&) const = default;
  };
  using Array = std::vector<ZuValue>;
  using Dictionary = std::map<std::string, ZuValue, std::less<>>;
  using Storage = std::variant<Null, bool, std::int64_t, double, std::string, Array, Dictionary>;

  ZuValue() = default;  // the null marker
  ZuValue(bool value) : storage_(value) {}
  ZuValue(int value) : storage_(std::int64_t{value}) {}
  ZuValue(std::int64_t value) : storage_(value) {}
  ZuValue(double value) : storage_(value) {}
  ZuValue(const char* value) : storage_(std::string(value)) {}
  ZuValue(std::string value) : storage_(std::move(value)) {}
  ZuValue(Array value) : storage_(std::move(value)) {}
  ZuValue(Dictionary value) : storage_(std::move(value)) {}

  bool isNull() const { return std::holds_alternative<Null>(storage_); }
  const Storage& storage() const { return storage_; }

  // The platform's description: "<null>", booleans as 1 and 0, numbers in
  // the C locale, a text as itself, lists as "(\n    a,\n    b\n)" and
  // dictionaries as "{\n    key = value;\n}", nested ones indented further.
  std::string description() const;

  bool operator==(const ZuValue&) const = default;

 private:
  void appendDescription(std::string& out, int depth) const;

  Storage storage_;
};
