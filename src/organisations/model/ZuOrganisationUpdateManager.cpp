/*
 * Passes each announcement of the organisation store to the registered handlers, which a shared
 * handler list keeps. Handlers run one after another inside the fire call, so it returns only when
 * the last has finished.
 */
#include "organisations/model/ZuOrganisationUpdateManager.h"

void ZuOrganisationUpdateManager::registerUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler) {
  handlers_.add(handler);
}

void ZuOrganisationUpdateManager::unregisterUpdateHandler(
    const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler) {
  handlers_.remove(handler);
}

void ZuOrganisationUpdateManager::fireObtainedCategories(const Categories* categories) const {
  // An exception from one handler leaves the loop, and those after it are not told.
  for (const auto& handler : handlers_.handlers()) handler->onObtainedCategories(categories);
}

void ZuOrganisationUpdateManager::fireValidOrganisationCode(bool valid) const {
  for (const auto& handler : handlers_.handlers()) handler->onValidOrganisationCode(valid);
}

void ZuOrganisationUpdateManager::fireReadOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) const {
  for (const auto& handler : handlers_.handlers()) handler->onReadOrganisation(organisation);
}
