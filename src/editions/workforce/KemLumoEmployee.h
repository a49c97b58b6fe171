#pragma once
// KemLumoEmployee: an employee of a customer, as the employee list of a customer reads it.
//
//   auto record = KemLumoEmployee::employeeWithFolderDocumentObjectPropertyValues(reply);   // each value fills the
//   field of its code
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

class KemLumoEmployee : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoEmployee() = default;
  explicit KemLumoEmployee(const Values& values);
  static std::shared_ptr<KemLumoEmployee> employeeWithFolderDocumentObjectPropertyValues(const Values& values);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoEmployee"; }
  static std::shared_ptr<KemLumoEmployee> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> employeeId;
  std::optional<std::string> employeeName;
  std::optional<std::string> employeeFirstName;
  std::optional<std::string> employeeLastName;
  std::optional<std::string> employeeNickName;
  std::optional<std::string> employeeImage;
  std::optional<std::string> employeeEmailAddress;
  std::optional<std::string> employeePhoneNumber;
  std::optional<std::string> employeeMobilePhoneNumber;
  std::optional<std::string> employeeBusinessPhoneNumber;
  bool employeeSharePhoto = false;
  bool employeeShareContactInfo = false;
};
