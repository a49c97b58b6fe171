#pragma once
// ZuUserAssociationsManager: the client of the server's user associations:
// which user an identity (e-mail address, Facebook or LinkedIn id) belongs
// to, a user's identities, and replacing the signed-in user's identities.
//
//   manager->checkUserAssociationTokenWithTokenTypeOnCheckedUserAssociationToken(
//       "someone@example.org", ZuUserAssociation::kEmailAddress,
//       [](const std::optional<std::string>& userCode, const std::optional<ZuException>&) { ... });
//
// Each call is one request on the library's server connection, taken once
// at creation, with the library's application code and no device code. A
// completion runs once, on the main loop; the manager raises nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"

class MapLibraryManager;
class QuorvelConnection;
class ZuUserAssociation;

class ZuUserAssociationsManager {
 public:
  using Failure = std::optional<ZuException>;
  using Associations = std::vector<std::shared_ptr<ZuUserAssociation>>;
  using OnCheckedUserAssociationToken = std::function<void(const std::optional<std::string>& userCode, const Failure&)>;
  using OnObtainedUserAssociations = std::function<void(const std::optional<Associations>&, const Failure&)>;
  using OnModifiedUserAssociations = std::function<void(const Failure&)>;

  explicit ZuUserAssociationsManager(std::shared_ptr<MapLibraryManager> mapLibraryManager);

  // "CheckUserAssociationToken". An absent or empty token sends nothing and
  // answers at once with "" and "MissingUserAssociationToken"; a reply
  // without a user code answers none and no failure.
  void checkUserAssociationTokenWithTokenTypeOnCheckedUserAssociationToken(
      const std::optional<std::string>& token, std::int32_t type, OnCheckedUserAssociationToken completion);
  // "ObtainUserAssociations": the user's associations in reply order.
  void obtainUserAssociationsWithUserCodeOnObtainedUserAssociations(const std::optional<std::string>& userCode,
                                                                    OnObtainedUserAssociations completion);
  // "ModifyUserAssociations" for the library's current user: for each type
  // the last association of the list, the items in reverse list order.
  void modifyUserAssociationsWithUserAssociationsOnModifiedUserAssociations(const Associations& associations,
                                                                           OnModifiedUserAssociations completion);

 private:
  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<QuorvelConnection> connection_;
};
