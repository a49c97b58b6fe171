#pragma once
// ZuOrganisationManager: the organisations the device knows, archived by code
// in the documents store "Organisations", and the server's validation and
// reading of an organisation code. Results reach a completion when one is
// given, else every registered handler.
//
//   auto organisations = std::make_shared<ZuOrganisationManager>(library);
//   organisations->registerUpdateHandler(screen);
//   organisations->validateOrganisationCode("DEMO");     // onValidOrganisationCode
//   auto stored = organisations->getOrganisationWithCode("DEMO");
//
// It belongs with the organisations and moves there when that subsystem
// exists. Main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ZuFolderDocumentManager.h"
#include "content/ZuOrganisation.h"
#include "platform/foundation/ZuHandlerList.h"
#include "runtime/ZuFiles.h"

class ZuOrganisationsUpdateHandler {
 public:
  virtual ~ZuOrganisationsUpdateHandler() = default;
  // The server's answer on a code; NO also when the request failed.
  virtual void onValidOrganisationCode(bool /*valid*/) {}
  // The organisation read and stored; a failed read reports nothing.
  virtual void onReadOrganisation(const std::shared_ptr<ZuOrganisation>& /*organisation*/) {}
};

class ZuOrganisationManager : public std::enable_shared_from_this<ZuOrganisationManager> {
 public:
  using Library = ZuFolderDocumentManager::Library;
  using OnValidateOrganisationCode = std::function<void(bool)>;
  // The organisation, or none when the read failed.
  using OnReadOrganisation = std::function<void(const std::shared_ptr<ZuOrganisation>&)>;

  explicit ZuOrganisationManager(Library library);

  // Every stored organisation, by code (plain byte order).
  std::vector<std::shared_ptr<ZuOrganisation>> getOrganisations() const;
  // Those whose code, or else name, holds the text, letter case ignored;
  // every one for an absent or empty text.
  std::vector<std::shared_ptr<ZuOrganisation>> getOrganisationsWithCodeOrName(
      const std::optional<std::string>& codeOrName) const;
  // A fresh copy from the store; none for an empty or unknown code.
  std::shared_ptr<ZuOrganisation> getOrganisationWithCode(const std::string& organisationCode) const;
  // Stores the organisation under its code, replacing the earlier copy.
  void persistOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) const;
  void removeOrganisationWithCode(const std::string& organisationCode) const;

  // ValidateOrganisationCode.
  void validateOrganisationCode(const std::string& organisationCode);
  void validateOrganisationCodeOnValidateOrganisationCode(const std::string& organisationCode,
                                                          OnValidateOrganisationCode onValidateOrganisationCode);
  // ReadOrganisation; the organisation read is stored under its code.
  void readOrganisationWithOrganisationCode(const std::string& organisationCode);
  void readOrganisationWithOrganisationCodeOnReadOrganisationWithOrganisationCode(
      const std::string& organisationCode, OnReadOrganisation onReadOrganisation);

  // Raises "ZuOrganisationsUpdateHandlerRequired" for no handler.
  void registerUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler);

 private:
  Library library_;
  ZuFiles organisations_;
  ZuHandlerList<ZuOrganisationsUpdateHandler> updateHandlers_{"ZuOrganisationsUpdateHandlerRequired",
                                                              "ZuOrganisationsUpdateHandler"};
};
