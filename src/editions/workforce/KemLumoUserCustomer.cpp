/*
 * Reads the link between a customer and an employee from a nested server value and carries it
 * through a keyed archive. All five members are optional texts in one field table, which the
 * constructor, encodeWithCoder and initWithCoder share, so none of them names a member itself.
 */
#include "editions/workforce/KemLumoUserCustomer.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

// The first string is matched against the server's code, the second is the archive key. Keep the
// keys unchanged so that stored records stay readable.
const Field<KemLumoUserCustomer> kUserCustomerFields[] = {
    {"CustomerId", "customerId", &KemLumoUserCustomer::customerId},
    {"CustomerName", "customerName", &KemLumoUserCustomer::customerName},
    {"CustomerShortName", "customerShortName", &KemLumoUserCustomer::customerShortName},
    {"EmployeeId", "employeeId", &KemLumoUserCustomer::employeeId},
    {"EmployeeNickName", "employeeNickName", &KemLumoUserCustomer::employeeNickName}};

// Must carry the same name as className(), since decoding starts from it.
const NSKeyedUnarchiver::Registration kUserCustomerRegistration("KemLumoUserCustomer",
                                                                &KemLumoUserCustomer::initWithCoder);

}  // namespace

KemLumoUserCustomer::KemLumoUserCustomer(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    // The null check comes first because the entry is dereferenced for the call.
    if (nested) KemLumoRecordFields::fillField<KemLumoUserCustomer>(*this, *nested, kUserCustomerFields);
  }
}

std::shared_ptr<KemLumoUserCustomer> KemLumoUserCustomer::userCustomerWithFolderDocumentObjectPropertyValue(
    const Value& value) {
  return std::make_shared<KemLumoUserCustomer>(value);
}

void KemLumoUserCustomer::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoUserCustomer>(*this, coder, kUserCustomerFields);
}

std::shared_ptr<KemLumoUserCustomer> KemLumoUserCustomer::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoUserCustomer>();
  KemLumoRecordFields::decode<KemLumoUserCustomer>(*record, coder, kUserCustomerFields);
  return record;
}
