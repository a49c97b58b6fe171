#pragma once
// The names and keys of the keyed archive layout, shared by the archiver and
// the unarchiver.

#include <string>
#include <string_view>

namespace NSKeyedArchiveFormat {

inline constexpr const char* kArchiverKey = "$archiver";
inline constexpr const char* kArchiverName = "NSKeyedArchiver";
inline constexpr const char* kVersionKey = "$version";
inline constexpr unsigned kVersion = 100000;
inline constexpr const char* kTopKey = "$top";
inline constexpr const char* kRootKey = "root";
inline constexpr const char* kObjectsKey = "$objects";
inline constexpr const char* kNull = "$null";
inline constexpr const char* kClassKey = "$class";
inline constexpr const char* kClassNameKey = "$classname";

// Built-in classes: a list ("NS.objects": item entries), a dictionary
// ("NS.keys": text entries, "NS.objects": value entries), a date
// ("NS.nanoseconds": nanoseconds since 1970-01-01 00:00:00 UTC) and a text
// that a property list string cannot hold ("NS.bytes": its bytes).
inline constexpr const char* kArrayClass = "NSArray";
inline constexpr const char* kDictionaryClass = "NSDictionary";
inline constexpr const char* kDateClass = "NSDate";
inline constexpr const char* kStringClass = "NSString";
inline constexpr const char* kItemsKey = "NS.objects";
inline constexpr const char* kKeysKey = "NS.keys";
inline constexpr const char* kNanosecondsKey = "NS.nanoseconds";
inline constexpr const char* kBytesKey = "NS.bytes";

// The deepest nesting of containers in an archive: the archive dictionary,
// "$objects", a list's or dictionary's entry, its "NS.objects".
inline constexpr int kMaxNesting = 4;

// An object's own keys that start with "$" get one more, so they never meet
// the layout's keys.
inline std::string escapedKey(std::string_view key) {
  std::string escaped;
  if (!key.empty() && key.front() == '$') escaped += '$';
  escaped += key;
  return escaped;
}

}  // namespace NSKeyedArchiveFormat
