#pragma once
// ZuOstraMatch: what both overviews of the matching edition read of a match
// record and of the user: the side the user is on, the rule that lists the
// matches, the request property of a match state, the other party's full
// name and the address of a user picture.
//
//   auto rule = ZuOstraMatch::ruleCodeForUserType(userType);       // "QueryEmployees"
//   auto name = ZuOstraMatch::fullName("Anna", "de", "Vries");     // "Anna de Vries"
//   cell->setCellImageUrl(ZuOstraMatch::userPictureAddress("{U1}"));
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZuFolderDocumentObjectPropertyValue;

class ZuOstraMatch {
 public:
  ZuOstraMatch() = delete;

  // The overviews' layout: the band of the segmented control on top, and
  // the smallest positive height, a section edge with no room of its own.
  static constexpr double kSegmentsHeight = 50;
  static constexpr double kNoHeight = 0.01;

  // The persisted "UserType" of the signed-in user; "" without a document store.
  static std::string userType();
  // "0" is the employee side, who looks at vacancies; any other the company side.
  static bool isEmployeeSide(const std::string& userType) { return userType == "0"; }
  // "QueryVacancies" on the employee side, "QueryEmployees" on the other.
  static std::string ruleCodeForUserType(const std::string& userType);
  // The request property that asks for the matches in that state.
  static std::shared_ptr<ZuFolderDocumentObjectPropertyValue> statePropertyValue(std::int32_t state);
  // The given name, then the insertions and the family name each after a
  // blank when not empty.
  static std::string fullName(const std::string& givenName, const std::string& insertions,
                              const std::string& familyName);
  // The Documents service's address of the user's picture, the id without
  // braces; "" for an absent or empty id.
  static std::string userPictureAddress(const std::optional<std::string>& pictureId);
};
