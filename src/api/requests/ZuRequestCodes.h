#pragma once
// ZuRequestCodes: the codes that every request writes first (the
// application's code, most often the device's, and for the stores the
// organisation's), so that every sender follows one rule.
//
//   auto message = connection->FolderDocumentObjectControlInterface()->createGetInfoMessage();
//   ZuRequestCodes::setCodes(*message, library.applicationCode(), library.deviceIdentifier());
//   message->setFolderDocumentObjectId(id);
//   ZuRequestCodes::setOrganisationCode(*message, organisationCode, ZuRequestCodes::Organisation::kWhenPresent);
//
// The fields of a request go out in the order they were first touched:
// ApplicationCode and DeviceCode first, the organisation code wherever its
// sender sets it.

#include <optional>
#include <string>

class ZuClass;

namespace ZuRequestCodes {

// When a request carries OrganisationCode.
enum class Organisation {
  // Unless the code is the empty text; a missing code goes as a null
  // attribute.
  kUnlessEmpty,
  // Only a present, non-empty code (what every store sends today: the
  // document, folder, record, file and thread stores).
  kWhenPresent,
  // Never (the record manager's Delete, Refresh and search operations).
  kNever,
};

// Sets ApplicationCode and DeviceCode, in that order.
void setCodes(ZuClass& request, const std::optional<std::string>& applicationCode,
              const std::optional<std::string>& deviceCode);

// Sets ApplicationCode alone, for a request that carries no DeviceCode or
// carries it after other fields.
void setApplicationCode(ZuClass& request, const std::optional<std::string>& applicationCode);

// Sets OrganisationCode when `rule` asks for it; else leaves the request
// without the field.
void setOrganisationCode(ZuClass& request, const std::optional<std::string>& organisationCode, Organisation rule);

}  // namespace ZuRequestCodes
