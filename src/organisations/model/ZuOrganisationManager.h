#pragma once
// ZuOrganisationManager: the organisations and organisation categories the
// device knows, each archived by code (the documents stores "Organisations"
// and "OrganisationCategories"), and the server's validation and reading of
// an organisation code and its list of categories. Results reach a
// completion when one is given, else every registered handler.
//
//   auto organisations = std::make_shared<ZuOrganisationManager>(library);
//   organisations->obtainCategories();                   // onObtainedCategories
//   organisations->registerUpdateHandler(screen);
//   organisations->validateOrganisationCode("DEMO");     // onValidOrganisationCode
//   auto stored = organisations->getOrganisationWithCode("DEMO");
//
// The stores are read and written on the caller's thread (the loader
// archives from a background queue); the requests start and report on the
// main loop.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ZuFolderDocumentManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationCategory.h"
#include "organisations/model/ZuOrganisationUpdateManager.h"
#include "organisations/model/ZuOrganisationsUpdateHandler.h"
#include "runtime/ZuFiles.h"

class ZuException;

class ZuOrganisationManager : public std::enable_shared_from_this<ZuOrganisationManager> {
 public:
  using Library = ZuFolderDocumentManager::Library;
  using Categories = ZuOrganisationUpdateManager::Categories;
  using OnValidateOrganisationCode = std::function<void(bool)>;
  // The organisation, or none when the read failed.
  using OnReadOrganisation = std::function<void(const std::shared_ptr<ZuOrganisation>&)>;
  // As those, with the request's failure when one came instead of a reply
  // (valid NO, no organisation), else nullptr.
  using OnValidatedOrFailed = std::function<void(bool valid, const ZuException* failure)>;
  using OnReadOrFailed = std::function<void(const std::shared_ptr<ZuOrganisation>&, const ZuException* failure)>;

  // Opens the stores; the composition root then asks for the categories
  // (obtainCategories), once per process.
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

  // Every stored category, by code.
  Categories getCategories() const;
  // None for an unknown code.
  std::shared_ptr<ZuOrganisationCategory> getCategoryWithCode(const std::string& categoryCode) const;

  // ObtainCategories: a reply replaces the stored categories; a failure
  // keeps them. Handlers get the stored list, or none on failure.
  void obtainCategories();
  // ValidateOrganisationCode.
  void validateOrganisationCode(const std::string& organisationCode);
  void validateOrganisationCodeOnValidateOrganisationCode(const std::string& organisationCode,
                                                          OnValidateOrganisationCode onValidateOrganisationCode);
  void validateOrganisationCodeOnValidatedOrFailed(const std::string& organisationCode, OnValidatedOrFailed done);
  // ReadOrganisation; the organisation read is stored under its code,
  // replacing the stored one with its folder ids, flags and lists.
  void readOrganisationWithOrganisationCode(const std::string& organisationCode);
  void readOrganisationWithOrganisationCodeOnReadOrganisationWithOrganisationCode(
      const std::string& organisationCode, OnReadOrganisation onReadOrganisation);
  void readOrganisationWithOrganisationCodeOnReadOrFailed(const std::string& organisationCode, OnReadOrFailed done);

  // Raises "ZuOrganisationsUpdateHandlerRequired" for no handler.
  void registerUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler);

 private:
  // The failure in the library's trace log, under the operation's name.
  void logFailure(const std::string& operation, const ZuException& failure) const;

  Library library_;
  ZuFiles organisations_;
  ZuFiles categories_;
  ZuOrganisationUpdateManager updateManager_;
};
