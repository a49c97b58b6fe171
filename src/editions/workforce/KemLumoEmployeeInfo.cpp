/*
 * Fills one employee's details from the top-level values of a reply, and archives and restores
 * them through the same field table. No list or item level is opened on the way: the values passed
 * in are the fields themselves. An empty list therefore still gives a record, with its texts none
 * and its switches false.
 */
#include "editions/workforce/KemLumoEmployeeInfo.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// Many codes are the same as in the KemLumoEmployee table, but the sets differ: this one has the
// customer's id and name and the mute switch, and lacks the first, last and nick names. A change
// to a shared code has to be made in both tables.
const Field<KemLumoEmployeeInfo> kEmployeeInfoFields[] = {
    {"EmployeeId", "employeeId", &KemLumoEmployeeInfo::employeeId},
    {"EmployeeName", "employeeName", &KemLumoEmployeeInfo::employeeName},
    {"CustomerId", "customerId", &KemLumoEmployeeInfo::customerId},
    {"CustomerName", "customerName", &KemLumoEmployeeInfo::customerName},
    {"EmployeeImage", "employeeImage", &KemLumoEmployeeInfo::employeeImage},
    {"EmployeeEmailAddress", "employeeEmailAddress", &KemLumoEmployeeInfo::employeeEmailAddress},
    {"EmployeePhoneNumber", "employeePhoneNumber", &KemLumoEmployeeInfo::employeePhoneNumber},
    {"EmployeeMobilePhoneNumber", "employeeMobilePhoneNumber", &KemLumoEmployeeInfo::employeeMobilePhoneNumber},
    {"EmployeeBusinessPhoneNumber", "employeeBusinessPhoneNumber", &KemLumoEmployeeInfo::employeeBusinessPhoneNumber},
    {"EmployeeSharePhoto", "employeeSharePhoto", &KemLumoEmployeeInfo::employeeSharePhoto},
    {"EmployeeShareContactInfo", "employeeShareContactInfo", &KemLumoEmployeeInfo::employeeShareContactInfo},
    {"EmployeeMuteNotifications", "employeeMuteNotifications", &KemLumoEmployeeInfo::employeeMuteNotifications}};

const NSKeyedUnarchiver::Registration kEmployeeInfoRegistration("KemLumoEmployeeInfo",
                                                                &KemLumoEmployeeInfo::initWithCoder);

}  // namespace

KemLumoEmployeeInfo::KemLumoEmployeeInfo(const Values& values) {
  for (const auto& value : values) {
    if (value) KemLumoRecordFields::fillField<KemLumoEmployeeInfo>(*this, *value, kEmployeeInfoFields);
  }
}

std::shared_ptr<KemLumoEmployeeInfo> KemLumoEmployeeInfo::employeeInfoWithFolderDocumentObjectPropertyValues(
    const Values& values) {
  return std::make_shared<KemLumoEmployeeInfo>(values);
}

void KemLumoEmployeeInfo::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoEmployeeInfo>(*this, coder, kEmployeeInfoFields);
}

std::shared_ptr<KemLumoEmployeeInfo> KemLumoEmployeeInfo::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoEmployeeInfo>();
  KemLumoRecordFields::decode<KemLumoEmployeeInfo>(*record, coder, kEmployeeInfoFields);
  return record;
}
