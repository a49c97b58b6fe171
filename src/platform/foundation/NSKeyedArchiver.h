#pragma once
// NSKeyedArchiver: writes an object graph as a keyed archive.
//
// The archive is a binary property list laid out like the platform's: a
// table of objects ("$objects", entry 0 standing for null), the root's entry
// under "$top", and for every archived object a dictionary of its keys with a
// reference to its class name. Each object is written once however often it
// is reached, so shared objects and cycles come back as they were.
//
//   Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(document);
//   ZuValue back = NSKeyedUnarchiver::unarchiveObjectWithData(archive);
//
// An archiver exists only while `archivedDataWithRootObject` runs; objects
// meet it in `encodeWithCoder`.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSCoding.h"
#include "platform/foundation/ZuValue.h"
#include "platform/foundation/ZuPropertyListWriter.h"

class NSKeyedArchiver {
 public:
  // The archive of the graph under `root`.
  static Bytes archivedDataWithRootObject(const ZuValue& root);

  NSKeyedArchiver(const NSKeyedArchiver&) = delete;
  NSKeyedArchiver& operator=(const NSKeyedArchiver&) = delete;

  // Write a value under `key` of the object being encoded; a later write of
  // the same key replaces the earlier one.
  void encodeObjectForKey(const ZuValue& object, std::string_view key);
  void encodeBoolForKey(bool value, std::string_view key);
  void encodeInt32ForKey(std::int32_t value, std::string_view key);
  void encodeInt64ForKey(std::int64_t value, std::string_view key);
  void encodeDoubleForKey(double value, std::string_view key);

 private:
  using Ref = ZuPropertyListWriter::Ref;

  NSKeyedArchiver();

  // Adds `value` to the table of entries (objects only once) and returns its
  // entry number.
  std::uint64_t encodeValue(const ZuValue& value);
  std::uint64_t appendEntry(Ref object);
  std::uint64_t appendText(const std::string& text);
  // A new dictionary for an entry of class `className`.
  Ref newInstance(const std::string& className);
  void setForKey(Ref value, std::string_view key);

  ZuPropertyListWriter writer_;
  // The "$objects" list and its length.
  Ref objects_;
  std::uint64_t count_ = 0;
  // The dictionary of the object whose keys are being written.
  Ref current_ = 0;
  // Objects written, each held until the archive is done: an object made
  // only to be written could otherwise free its address for the next one,
  // which would then read as the same object.
  std::unordered_map<const NSCoding*, std::pair<std::shared_ptr<const NSCoding>, std::uint64_t>> objectEntries_;
  std::map<std::string, std::uint64_t, std::less<>> classEntries_;
};
