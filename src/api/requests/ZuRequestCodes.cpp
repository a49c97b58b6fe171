#include "api/requests/ZuRequestCodes.h"

#include "api/data/ZuFieldValue.h"
#include "runtime/ZuClass.h"

namespace ZuRequestCodes {

void setCodes(ZuClass& request, const std::string& applicationCode, const std::string& deviceCode) {
  ZuFieldValue::setText(request, "ApplicationCode", applicationCode);
  ZuFieldValue::setText(request, "DeviceCode", deviceCode);
}

void setOrganisationCode(ZuClass& request, const std::optional<std::string>& organisationCode, Organisation rule) {
  const bool empty = organisationCode && organisationCode->empty();
  const bool present = organisationCode && !organisationCode->empty();
  if ((rule == Organisation::kUnlessEmpty && !empty) || (rule == Organisation::kWhenPresent && present)) {
    ZuFieldValue::setText(request, "OrganisationCode", organisationCode);
  }
}

}  // namespace ZuRequestCodes
