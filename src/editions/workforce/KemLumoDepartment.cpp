/*
 * Turns the nested values of one property value into a department with a name and an id, and
 * archives and restores it. One field table drives all three tasks, so a row added there is
 * filled, encoded and decoded without further code.
 */
#include "editions/workforce/KemLumoDepartment.h"

#include "editions/workforce/internal/KemLumoRecordFields.h"

namespace {

using KemLumoRecordFields::Field;
using KemLumoRecordFields::Reading;

const Field<KemLumoDepartment> kDepartmentFields[] = {
    {"DepartmentName", "departmentName", &KemLumoDepartment::departmentName},
    {"DepartmentId", "departmentId", &KemLumoDepartment::departmentId}};

const NSKeyedUnarchiver::Registration kDepartmentRegistration("KemLumoDepartment", &KemLumoDepartment::initWithCoder);

}  // namespace

KemLumoDepartment::KemLumoDepartment(const Value& value) {
  for (const auto& nested : value.documentPropertyValues()) {
    // Null entries are skipped. A value without nested values gives a department whose two texts
    // are both none, not a null record.
    if (nested) KemLumoRecordFields::fillField<KemLumoDepartment>(*this, *nested, kDepartmentFields);
  }
}

std::shared_ptr<KemLumoDepartment> KemLumoDepartment::departmentWithFolderDocumentObjectPropertyValue(
    const Value& value) {
  return std::make_shared<KemLumoDepartment>(value);
}

void KemLumoDepartment::encodeWithCoder(NSKeyedArchiver& coder) const {
  KemLumoRecordFields::encode<KemLumoDepartment>(*this, coder, kDepartmentFields);
}

std::shared_ptr<KemLumoDepartment> KemLumoDepartment::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<KemLumoDepartment>();
  KemLumoRecordFields::decode<KemLumoDepartment>(*record, coder, kDepartmentFields);
  return record;
}
