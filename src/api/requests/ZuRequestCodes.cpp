/*
 * Hands optional codes to ZuFieldValue as text under fixed field names; only the organisation's
 * code is tested against a rule first.
 */
#include "api/requests/ZuRequestCodes.h"

#include "api/data/ZuFieldValue.h"
#include "runtime/ZuClass.h"

namespace ZuRequestCodes {

void setCodes(ZuClass& request, const std::optional<std::string>& applicationCode,
              const std::optional<std::string>& deviceCode) {
  setApplicationCode(request, applicationCode);
  ZuFieldValue::setText(request, "DeviceCode", deviceCode);
}

void setApplicationCode(ZuClass& request, const std::optional<std::string>& applicationCode) {
  ZuFieldValue::setText(request, "ApplicationCode", applicationCode);
}

void setOrganisationCode(ZuClass& request, const std::optional<std::string>& organisationCode, Organisation rule) {
  // A missing code is neither empty nor present: kUnlessEmpty still writes it, kWhenPresent skips
  // it, and kNever matches neither half of the test below.
  const bool empty = organisationCode && organisationCode->empty();
  const bool present = organisationCode && !organisationCode->empty();
  if ((rule == Organisation::kUnlessEmpty && !empty) || (rule == Organisation::kWhenPresent && present)) {
    ZuFieldValue::setText(request, "OrganisationCode", organisationCode);
  }
}

}  // namespace ZuRequestCodes
