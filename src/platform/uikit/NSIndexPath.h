#pragma once
// NSIndexPath: a row (or item) in a section of a table or collection view.

#include <compare>
#include <cstdint>
#include <string>

struct NSIndexPath {
  std::int64_t section = 0;
  std::int64_t row = 0;

  static NSIndexPath indexPathForRowInSection(std::int64_t row, std::int64_t section) { return {section, row}; }
  static NSIndexPath indexPathForItemInSection(std::int64_t item, std::int64_t section) { return {section, item}; }
  // Collection views call the row an item.
  std::int64_t item() const { return row; }

  auto operator<=>(const NSIndexPath&) const = default;
  // "[section, row]".
  std::string description() const { return "[" + std::to_string(section) + ", " + std::to_string(row) + "]"; }
};
