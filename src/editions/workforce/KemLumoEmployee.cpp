/*
 * Fills an employee from a list of property values and archives and restores it through the same
 * field table. Unlike the records built from one value, the constructor takes the list itself, so
 * a caller holding a single employee value must pass that value's nested values.
 */
#include "editions/workforce/KemLumoEmployee.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// The rows mix optional texts with two bool members, and the member pointer in each row tells the
// shared helpers which type they handle. A member without a row would be neither filled nor
// archived.
const Field<KemLumoEmployee> kEmployeeFields[] = {
    {"EmployeeId", "employeeId", &KemLumoEmployee::employeeId},
    {"EmployeeName", "employeeName", &KemLumoEmployee::employeeName},
    {"EmployeeFirstName", "employeeFirstName", &KemLumoEmployee::employeeFirstName},
    {"EmployeeLastName", "employeeLastName", &KemLumoEmployee::employeeLastName},
    {"EmployeeNickName", "employeeNickName", &KemLumoEmployee::employeeNickName},
    {"EmployeeImage", "employeeImage", &KemLumoEmployee::employeeImage},
    {"EmployeeEmailAddress", "employeeEmailAddress", &KemLumoEmployee::employeeEmailAddress},
    {"EmployeePhoneNumber", "employeePhoneNumber", &KemLumoEmployee::employeePhoneNumber},
    {"EmployeeMobilePhoneNumber", "employeeMobilePhoneNumber", &KemLumoEmployee::employeeMobilePhoneNumber},
    {"EmployeeBusinessPhoneNumber", "employeeBusinessPhoneNumber", &KemLumoEmployee::employeeBusinessPhoneNumber},
    {"EmployeeSharePhoto", "employeeSharePhoto", &KemLumoEmployee::employeeSharePhoto},
    {"EmployeeShareContactInfo", "employeeShareContactInfo", &KemLumoEmployee::employeeShareContactInfo}};

const NSKeyedUnarchiver::Registration kEmployeeRegistration("KemLumoEmployee", &KemLumoEmployee::initWithCoder);

}  // namespace

KemLumoEmployee::KemLumoEmployee(const Values& values) {
  for (const auto& value : values) {
    // Only null entries are filtered here; matching a code to its row is left to fillField.
    if (value) KemLumoRecordFields::fillField<KemLumoEmployee>(*this, *value, kEmployeeFields);
  }
}

std::shared_ptr<KemLumoEmployee> KemLumoEmployee::employeeWithFolderDocumentObjectPropertyValues(const Values& values) {
  return std::make_shared<KemLumoEmployee>(values);
}

void KemLumoEmployee::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoEmployee>(*this, coder, kEmployeeFields);
}

std::shared_ptr<KemLumoEmployee> KemLumoEmployee::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoEmployee>();
  KemLumoRecordFields::decode<KemLumoEmployee>(*record, coder, kEmployeeFields);
  return record;
}
