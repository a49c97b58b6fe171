#pragma once
// KemLumoEmployeeInfo: an employee's contact details and sharing settings, read from the
// values of a reply themselves.
//
//   auto record = KemLumoEmployeeInfo::employeeInfoWithFolderDocumentObjectPropertyValues(reply);   // each value fills
//   the field of its code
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

class KemLumoEmployeeInfo : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoEmployeeInfo() = default;
  explicit KemLumoEmployeeInfo(const Values& values);
  static std::shared_ptr<KemLumoEmployeeInfo> employeeInfoWithFolderDocumentObjectPropertyValues(const Values& values);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoEmployeeInfo"; }
  static std::shared_ptr<KemLumoEmployeeInfo> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> employeeId;
  std::optional<std::string> employeeName;
  std::optional<std::string> customerId;
  std::optional<std::string> customerName;
  std::optional<std::string> employeeImage;
  std::optional<std::string> employeeEmailAddress;
  std::optional<std::string> employeePhoneNumber;
  std::optional<std::string> employeeMobilePhoneNumber;
  std::optional<std::string> employeeBusinessPhoneNumber;
  bool employeeSharePhoto = false;
  bool employeeShareContactInfo = false;
  bool employeeMuteNotifications = false;
};
