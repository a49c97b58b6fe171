#pragma once
// KemLumoUserCustomer: a customer (employer) of the signed-in user, with the user's employee identity there.
//
//   auto record = KemLumoUserCustomer::userCustomerWithFolderDocumentObjectPropertyValue(value);   // its nested values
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

class KemLumoUserCustomer : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Value = ZuFolderDocumentObjectPropertyValue;
  using Values = ZuFolderDocumentObjectPropertyValue::Values;

  KemLumoUserCustomer() = default;
  explicit KemLumoUserCustomer(const Value& value);
  static std::shared_ptr<KemLumoUserCustomer> userCustomerWithFolderDocumentObjectPropertyValue(const Value& value);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "KemLumoUserCustomer"; }
  static std::shared_ptr<KemLumoUserCustomer> initWithCoder(NSKeyedUnarchiver& coder);

  std::optional<std::string> customerId;
  std::optional<std::string> customerName;
  std::optional<std::string> customerShortName;
  std::optional<std::string> employeeId;
  std::optional<std::string> employeeNickName;
};
