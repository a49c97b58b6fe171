#pragma once
// KemLumoDepartment: a department of a customer.
//
//   auto record = KemLumoDepartment::departmentWithFolderDocumentObjectPropertyValue(value);   // its nested values
//   fill the fields
//
// A code outside the record's fields is passed over; when a code comes
// twice the later value wins. Building never fails: an unreadable text
// leaves its field none, 0 or false.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class NSKeyedUnarchiver;

class KemLumoDepartment : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoDepartment() = default;
  explicit KemLumoDepartment(const Value& value);
  static std::shared_ptr<KemLumoDepartment> departmentWithFolderDocumentObjectPropertyValue(const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoDepartment"; }
  static std::shared_ptr<KemLumoDepartment> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> departmentName;
  std::optional<std::string> departmentId;
};
