/*
 * Turns the user type, a match state, name parts and a picture id into the rule code, request
 * property and texts an overview needs. Nothing is kept between calls; apart from the user type,
 * results follow from the arguments.
 */
#include "editions/ostra/ZuOstraMatch.h"

#include "library/ZuDocumentServices.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"
#include "ui/ZuAppServices.h"

std::string ZuOstraMatch::userType() {
  auto services = ZuAppServices::installed();
  // Without services the type is "", which counts as the company side, so the rule becomes
  // "QueryEmployees".
  return services ? services->persistedDocumentConfigValue("UserType") : "";
}

std::string ZuOstraMatch::ruleCodeForUserType(const std::string& userType) {
  return isEmployeeSide(userType) ? "QueryVacancies" : "QueryEmployees";
}

std::shared_ptr<ZuFolderDocumentObjectPropertyValue> ZuOstraMatch::statePropertyValue(std::int32_t state) {
  return ZuFolderDocumentObjectPropertyValue::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(
      "SearchProperty", "state:" + std::to_string(state));
}

std::string ZuOstraMatch::fullName(const std::string& givenName, const std::string& insertions,
                                   const std::string& familyName) {
  // Later parts bring their own leading blank, so empty insertions leave no double blank between
  // given and family name.
  std::string name = givenName;
  if (!insertions.empty()) name += " " + insertions;
  if (!familyName.empty()) name += " " + familyName;
  return name;
}

std::string ZuOstraMatch::userPictureAddress(const std::optional<std::string>& pictureId) {
  if (!pictureId || pictureId->empty()) return "";
  return ZuDocumentServices::urlWithServiceParameters("Documents",
                                                      {{"UserPictureId", NSString::stringByStrippingBrackets(*pictureId)}});
}
