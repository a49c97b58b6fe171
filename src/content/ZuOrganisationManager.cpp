/*
 * Keeps organisations in a file store under their codes and asks the server to validate or read a
 * code. Each request has two forms: the longer-named one sends the message and answers a
 * completion, and the shorter one calls it with a completion that passes the result to the
 * registered handlers. Callbacks that need the manager hold it weakly, so a pending request does
 * not keep it alive. This relies on weak_from_this, so the manager has to be owned by a
 * shared_ptr.
 */
#include "content/ZuOrganisationManager.h"

#include <utility>

#include "api/requests/OrganisationControlInterface.h"
#include "api/requests/OrganisationControl_ReadOrganisationMessage.h"
#include "api/requests/OrganisationControl_ValidateOrganisationCodeMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "runtime/NSString.h"

ZuOrganisationManager::ZuOrganisationManager(Library library)
    : library_(std::move(library)), organisations_("Organisations", 0, ZuFiles::Keeping::kCache) {}

std::vector<std::shared_ptr<ZuOrganisation>> ZuOrganisationManager::getOrganisations() const {
  std::vector<std::shared_ptr<ZuOrganisation>> organisations;
  // File names in the folder are the organisation codes, because persistOrganisation stores each
  // one under its code. A folder that gives no listing counts as empty.
  for (const std::string& code : organisations_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // A file that yields no organisation is skipped, so one bad entry does not spoil the list.
    if (auto organisation = getOrganisationWithCode(code)) organisations.push_back(std::move(organisation));
  }
  return organisations;
}

std::vector<std::shared_ptr<ZuOrganisation>> ZuOrganisationManager::getOrganisationsWithCodeOrName(
    const std::optional<std::string>& codeOrName) const {
  auto organisations = getOrganisations();
  if (!codeOrName || codeOrName->empty()) return organisations;
  const std::string wanted = NSString::lowercaseString(*codeOrName);
  // An entry is dropped only when neither its code nor its name contains the text. Both sides are
  // lowercased, so "dem" finds the code "DEMO".
  std::erase_if(organisations, [&wanted](const std::shared_ptr<ZuOrganisation>& organisation) {
    return !NSString::containsString(NSString::lowercaseString(organisation->organisationCode), wanted) &&
           !NSString::containsString(NSString::lowercaseString(organisation->organisationName), wanted);
  });
  return organisations;
}

std::shared_ptr<ZuOrganisation> ZuOrganisationManager::getOrganisationWithCode(
    const std::string& organisationCode) const {
  // An empty code is answered without going to the store; ZuVapraLoader can ask with one when no
  // code is configured.
  if (organisationCode.empty()) return nullptr;
  return organisations_.unarchiveObjectFromFile(organisationCode).objectOfClass<ZuOrganisation>();
}

void ZuOrganisationManager::persistOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) const {
  // A null organisation is ignored. The code serves as the file name, so it has to be set before
  // this call.
  if (organisation) organisations_.archiveObjectToFile(organisation, organisation->organisationCode);
}

void ZuOrganisationManager::removeOrganisationWithCode(const std::string& organisationCode) const {
  organisations_.removeFile(organisationCode);
}

void ZuOrganisationManager::validateOrganisationCode(const std::string& organisationCode) {
  std::weak_ptr<ZuOrganisationManager> weak = weak_from_this();
  // Handlers are told in either case: false stands for a refused code as well as for a request
  // that failed.
  validateOrganisationCodeOnValidateOrganisationCode(organisationCode, [weak](bool valid) {
    if (auto self = weak.lock()) {
      for (const auto& handler : self->updateHandlers_.handlers()) handler->onValidOrganisationCode(valid);
    }
  });
}

void ZuOrganisationManager::validateOrganisationCodeOnValidateOrganisationCode(
    const std::string& organisationCode, OnValidateOrganisationCode onValidateOrganisationCode) {
  auto message = library_.connection->OrganisationControlInterface()->createValidateOrganisationCodeMessage();
  message->setApplicationCode(library_.applicationCode);
  message->setDeviceCode(library_.deviceIdentifier);
  message->setOrganisationCode(organisationCode);
  // The success callback captures the message because the answer is read from that object once the
  // reply is in.
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "ValidateOrganisationCode", nullptr,
      [message, onValidateOrganisationCode](const auto&, const auto&) {
        // The null check comes first, so a missing answer counts as invalid and its value is not
        // read.
        onValidateOrganisationCode(!message->isNullOrganisationIsValid() && message->OrganisationIsValid());
      },
      [onValidateOrganisationCode](const auto&, const auto&) { onValidateOrganisationCode(false); });
}

void ZuOrganisationManager::readOrganisationWithOrganisationCode(const std::string& organisationCode) {
  std::weak_ptr<ZuOrganisationManager> weak = weak_from_this();
  readOrganisationWithOrganisationCodeOnReadOrganisationWithOrganisationCode(
      organisationCode, [weak](const std::shared_ptr<ZuOrganisation>& organisation) {
        auto self = weak.lock();
        // A failed read arrives as null and stops here, so handlers hear only of successful reads,
        // whereas validation also reports its failures.
        if (!self || !organisation) return;
        for (const auto& handler : self->updateHandlers_.handlers()) handler->onReadOrganisation(organisation);
      });
}

// Every outcome calls the completion: with the organisation on success, and with null when the
// request fails or its answer cannot be read.
void ZuOrganisationManager::readOrganisationWithOrganisationCodeOnReadOrganisationWithOrganisationCode(
    const std::string& organisationCode, OnReadOrganisation onReadOrganisation) {
  auto message = library_.connection->OrganisationControlInterface()->createReadOrganisationMessage();
  message->setApplicationCode(library_.applicationCode);
  message->setDeviceCode(library_.deviceIdentifier);
  message->setOrganisationCode(organisationCode);
  std::weak_ptr<ZuOrganisationManager> weak = weak_from_this();
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "ReadOrganisation", nullptr,
      [weak, message, onReadOrganisation](const auto&, const auto&) {
        auto organisation = std::make_shared<ZuOrganisation>();
        // Reading the record can raise. The try covers all the fields, so a half-filled
        // organisation is neither stored nor reported.
        try {
          auto record = message->Organisation();
          organisation->organisationCode = record.OrganisationCode();
          // A null name or category becomes empty text, so the text search can use the name
          // without a check of its own.
          organisation->organisationName = record.isNullOrganisationName() ? "" : record.OrganisationName();
          organisation->organisationCategoryCode = record.isNullCategoryCode() ? "" : record.CategoryCode();
          // The optional read still raises on a missing logo.
          if (!record.isNullOrganisationLogo()) {
            organisation->organisationLogo = record.OrganisationLogo().value_or(Bytes{});
          }
        } catch (const ZuException&) {
          onReadOrganisation(nullptr);
          return;
        }
        // Stored before it is reported, so a receiver can already find it with
        // getOrganisationWithCode. The file is named by the code in the server's record, not by
        // the code that was asked for. If the manager is gone, storing is skipped but the
        // completion still gets the organisation.
        if (auto self = weak.lock()) self->persistOrganisation(organisation);
        onReadOrganisation(organisation);
      },
      [onReadOrganisation](const auto&, const auto&) { onReadOrganisation(nullptr); });
}

void ZuOrganisationManager::registerUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler) {
  updateHandlers_.add(handler);
}

void ZuOrganisationManager::unregisterUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler) {
  updateHandlers_.remove(handler);
}
