#pragma once
// ZuOrganisationUpdateManager: the handlers of the organisation store, in
// registration order, each once, and the announcements that reach them.
//
//   updateManager.registerUpdateHandler(screen);
//   updateManager.fireReadOrganisation(organisation);   // screen->onReadOrganisation
//
// Main loop only.

#include <memory>
#include <vector>

#include "organisations/model/ZuOrganisationsUpdateHandler.h"
#include "platform/foundation/ZuHandlerList.h"

class ZuOrganisationUpdateManager {
 public:
  using Categories = std::vector<std::shared_ptr<ZuOrganisationCategory>>;

  // Raises "ZuOrganisationsUpdateHandlerRequired" for no handler.
  void registerUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuOrganisationsUpdateHandler>& handler);

  // `categories` is null after a failed request.
  void fireObtainedCategories(const Categories* categories) const;
  void fireValidOrganisationCode(bool valid) const;
  void fireReadOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) const;

 private:
  ZuHandlerList<ZuOrganisationsUpdateHandler> handlers_{"ZuOrganisationsUpdateHandlerRequired",
                                                        "ZuOrganisationsUpdateHandler"};
};
