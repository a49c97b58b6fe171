/*
 * Keeps organisations and categories as one archive per code in two folders and refreshes them
 * from three server requests. Each request creates a message, stamps it with the application and
 * device codes, sends it and treats the outcome in a success or a failure lambda. For validating
 * and reading, the shorter-named calls wrap the ...OrFailed ones, which do the work;
 * obtainCategories reports to the handlers itself. The lambdas hold the manager weakly, so a
 * pending request does not keep it alive, and work on its stores or handlers is skipped once it is
 * gone.
 */
#include "organisations/model/ZuOrganisationManager.h"

#include <utility>

#include "api/requests/OrganisationControlInterface.h"
#include "api/requests/OrganisationControl_ObtainCategoriesMessage.h"
#include "api/requests/OrganisationControl_ReadOrganisationMessage.h"
#include "api/requests/OrganisationControl_ValidateOrganisationCodeMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/NSString.h"

ZuOrganisationManager::ZuOrganisationManager(Library library)
    : library_(std::move(library)),
      organisations_("Organisations", 0, ZuFiles::Keeping::kCache),
      categories_("OrganisationCategories", 0, ZuFiles::Keeping::kCache) {}

std::vector<std::shared_ptr<ZuOrganisation>> ZuOrganisationManager::getOrganisations() const {
  std::vector<std::shared_ptr<ZuOrganisation>> organisations;
  // File names double as codes. A folder that gives no listing counts as empty, and a file that
  // does not unarchive as an organisation is left out instead of ending the walk.
  for (const std::string& code : organisations_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    if (auto organisation = getOrganisationWithCode(code)) organisations.push_back(std::move(organisation));
  }
  return organisations;
}

std::vector<std::shared_ptr<ZuOrganisation>> ZuOrganisationManager::getOrganisationsWithCodeOrName(
    const std::optional<std::string>& codeOrName) const {
  auto organisations = getOrganisations();
  if (!codeOrName || codeOrName->empty()) return organisations;
  const std::string wanted = NSString::lowercaseString(*codeOrName);
  // Drops an organisation only when both texts lack the wanted one. With "demo", one coded "X1"
  // and named "Demo Organisation" stays because of its name; an absent code or name is compared as
  // "".
  std::erase_if(organisations, [&wanted](const std::shared_ptr<ZuOrganisation>& organisation) {
    return !NSString::containsString(NSString::lowercaseString(organisation->organisationCode.value_or("")), wanted) &&
           !NSString::containsString(NSString::lowercaseString(organisation->organisationName.value_or("")), wanted);
  });
  return organisations;
}

std::shared_ptr<ZuOrganisation> ZuOrganisationManager::getOrganisationWithCode(
    const std::string& organisationCode) const {
  // An empty code would name no file, so it is answered here without touching the store.
  if (organisationCode.empty()) return nullptr;
  return organisations_.unarchiveObjectFromFile(organisationCode).objectOfClass<ZuOrganisation>();
}

void ZuOrganisationManager::persistOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) const {
  if (organisation) organisations_.archiveObjectToFile(organisation, organisation->organisationCode.value_or(""));
}

void ZuOrganisationManager::removeOrganisationWithCode(const std::string& organisationCode) const {
  organisations_.removeFile(organisationCode);
}

ZuOrganisationManager::Categories ZuOrganisationManager::getCategories() const {
  Categories categories;
  // Works as getOrganisations() does: unreadable entries are skipped, so the list may be shorter
  // than the folder.
  for (const std::string& code : categories_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    if (auto category = getCategoryWithCode(code)) categories.push_back(std::move(category));
  }
  return categories;
}

std::shared_ptr<ZuOrganisationCategory> ZuOrganisationManager::getCategoryWithCode(
    const std::string& categoryCode) const {
  if (categoryCode.empty()) return nullptr;
  return categories_.unarchiveObjectFromFile(categoryCode).objectOfClass<ZuOrganisationCategory>();
}

void ZuOrganisationManager::obtainCategories() {
  auto message = library_.connection->OrganisationControlInterface()->createObtainCategoriesMessage();
  ZuRequestCodes::setCodes(*message, library_.applicationCode, library_.deviceIdentifier);
  std::weak_ptr<ZuOrganisationManager> weak = weak_from_this();
  // The success lambda holds the message because the reply's fields are read from that same
  // object; the failure lambda needs only the exception.
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "ObtainCategories", nullptr,
      [weak, message](const auto&, const auto&) {
        auto self = weak.lock();
        if (!self) return;
        // Cleared only once a reply is here; a record that cannot be read
        // ends on the failure path with what was stored before it.
        self->categories_.removeAllFiles();
        for (OrganisationGenericCategoryClass record : message->Categories()) {
          // Both fields are read before anything is archived, so a bad record leaves no
          // half-filled category. For a reply with "New" complete and "Bad" lacking its name,
          // "New" is stored, reading "Bad" raises, and the handlers get nullptr.
          auto category = std::make_shared<ZuOrganisationCategory>(record.CategoryCode(), record.CategoryName());
          self->categories_.archiveObjectToFile(category, category->categoryCode());
        }
        // Read back from the store instead of collected in the loop, so handlers see what a later
        // getCategories() would give, in the same order. The pointer passed on refers to this
        // local list and is valid only during the call; a handler that keeps the list must copy
        // it.
        const Categories categories = self->getCategories();
        self->updateManager_.fireObtainedCategories(&categories);
      },
      [weak](const auto&, const ZuException& failure) {
        auto self = weak.lock();
        if (!self) return;
        self->logFailure("ObtainCategories", failure);
        self->updateManager_.fireObtainedCategories(nullptr);
      });
}

void ZuOrganisationManager::validateOrganisationCode(const std::string& organisationCode) {
  // Held weakly here as well: the inner request can still complete after the manager is gone, and
  // then there are no handlers to tell.
  std::weak_ptr<ZuOrganisationManager> weak = weak_from_this();
  validateOrganisationCodeOnValidateOrganisationCode(organisationCode, [weak](bool valid) {
    if (auto self = weak.lock()) self->updateManager_.fireValidOrganisationCode(valid);
  });
}

void ZuOrganisationManager::validateOrganisationCodeOnValidateOrganisationCode(
    const std::string& organisationCode, OnValidateOrganisationCode onValidateOrganisationCode) {
  validateOrganisationCodeOnValidatedOrFailed(
      organisationCode,
      [onValidateOrganisationCode](bool valid, const ZuException*) { onValidateOrganisationCode(valid); });
}

void ZuOrganisationManager::validateOrganisationCodeOnValidatedOrFailed(const std::string& organisationCode,
                                                                        OnValidatedOrFailed done) {
  auto message = library_.connection->OrganisationControlInterface()->createValidateOrganisationCodeMessage();
  ZuRequestCodes::setCodes(*message, library_.applicationCode, library_.deviceIdentifier);
  message->setOrganisationCode(organisationCode);
  std::weak_ptr<ZuOrganisationManager> weak = weak_from_this();
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "ValidateOrganisationCode", nullptr,
      [message, done](const auto&, const auto&) {
        // A reply that leaves the answer out counts as not valid; the null test comes first so
        // that the value is read only when present.
        done(!message->isNullOrganisationIsValid() && message->OrganisationIsValid(), nullptr);
      },
      [weak, done](const auto&, const ZuException& failure) {
        // Only the logging depends on the manager; the completion is told of the failure either
        // way. The pointer refers to the exception passed to this lambda, so the completion should
        // use it during the call and not store it.
        if (auto self = weak.lock()) self->logFailure("ValidateOrganisationCode", failure);
        done(false, &failure);
      });
}

void ZuOrganisationManager::readOrganisationWithOrganisationCode(const std::string& organisationCode) {
  std::weak_ptr<ZuOrganisationManager> weak = weak_from_this();
  // Handlers get nullptr for a failed read, since the wrapper in between passes on the
  // organisation alone.
  readOrganisationWithOrganisationCodeOnReadOrganisationWithOrganisationCode(
      organisationCode, [weak](const std::shared_ptr<ZuOrganisation>& organisation) {
        if (auto self = weak.lock()) self->updateManager_.fireReadOrganisation(organisation);
      });
}

void ZuOrganisationManager::readOrganisationWithOrganisationCodeOnReadOrganisationWithOrganisationCode(
    const std::string& organisationCode, OnReadOrganisation onReadOrganisation) {
  readOrganisationWithOrganisationCodeOnReadOrFailed(
      organisationCode, [onReadOrganisation](const std::shared_ptr<ZuOrganisation>& organisation, const ZuException*) {
        onReadOrganisation(organisation);
      });
}

void ZuOrganisationManager::readOrganisationWithOrganisationCodeOnReadOrFailed(const std::string& organisationCode,
                                                                               OnReadOrFailed done) {
  auto message = library_.connection->OrganisationControlInterface()->createReadOrganisationMessage();
  ZuRequestCodes::setCodes(*message, library_.applicationCode, library_.deviceIdentifier);
  message->setOrganisationCode(organisationCode);
  std::weak_ptr<ZuOrganisationManager> weak = weak_from_this();
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "ReadOrganisation", nullptr,
      [weak, message, done](const auto&, const auto&) {
        auto self = weak.lock();
        if (!self) return;
        auto record = message->Organisation();
        // Built from scratch and not from the stored copy, which is why everything the reply does
        // not set goes back to its default.
        auto organisation = std::make_shared<ZuOrganisation>();
        organisation->organisationCode = record.OrganisationCode();
        organisation->organisationName = record.OrganisationName();
        // The reply carries only the category's code; the object comes from the local store.
        // Before obtainCategories has filled that store the result is null, and because the
        // category is archived inside the organisation, it stays null until the organisation is
        // read again.
        organisation->organisationCategory = self->getCategoryWithCode(record.CategoryCode());
        // The optional read still raises on a missing logo.
        if (!record.isNullOrganisationLogo()) {
          organisation->organisationLogo = record.OrganisationLogo().value_or(Bytes{});
        }
        // Stored before the completion runs, so the completion can already fetch it with
        // getOrganisationWithCode().
        self->persistOrganisation(organisation);
        done(organisation, nullptr);
      },
      [weak, done](const auto&, const ZuException& failure) {
        if (auto self = weak.lock()) self->logFailure("ReadOrganisation", failure);
        done(nullptr, &failure);
      });
}

void ZuOrganisationManager::registerUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler) {
  updateManager_.registerUpdateHandler(handler);
}

void ZuOrganisationManager::unregisterUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler) {
  updateManager_.unregisterUpdateHandler(handler);
}

void ZuOrganisationManager::logFailure(const std::string& operation, const ZuException& failure) const {
  ZuSystemLog::write("Exception: " + operation + " - " + failure.reason() + " (" + failure.name() + ")");
  // The trace callback is optional, and calling an empty one would throw, hence the test. An
  // unknown code, for example, is traced as "ReadOrganisation" with the name
  // "UnknownOrganisation".
  if (library_.logTrace) library_.logTrace(operation, failure.name(), failure.reason());
}
