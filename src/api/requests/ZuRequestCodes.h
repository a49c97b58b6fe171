#pragma once
// ZuRequestCodes: the codes that the document store, the folder store and the
// record manager write first into every request they send, so that all three
// follow one rule.
//
//   auto message = connection->FolderDocumentObjectControlInterface()->createGetInfoMessage();
//   ZuRequestCodes::setCodes(*message, library.applicationCode(), library.deviceIdentifier());
//   message->setFolderDocumentObjectId(id);
//   ZuRequestCodes::setOrganisationCode(*message, organisationCode, ZuRequestCodes::Organisation::kUnlessEmpty);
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
  // attribute (the document store, and the record manager's Create, Get,
  // GetInfo, Set, Query and ObtainUserDocumentObjects).
  kUnlessEmpty,
  // Only a present, non-empty code (the folder store, and the record
  // manager's GetUserPropertySheet, SetUserPropertySheet and QueryByRule).
  kWhenPresent,
  // Never (the record manager's Delete, Refresh and search operations).
  kNever,
};

// Sets ApplicationCode and DeviceCode, in that order.
void setCodes(ZuClass& request, const std::string& applicationCode, const std::string& deviceCode);

// Sets OrganisationCode when `rule` asks for it; else leaves the request
// without the field.
void setOrganisationCode(ZuClass& request, const std::optional<std::string>& organisationCode, Organisation rule);

}  // namespace ZuRequestCodes
