#pragma once
// ZuJovCarOfTheDayOverviewViewController: the way to the car-of-the-day
// vote: the active rallies, then a rally's teams and cars, a tab per
// category, whose navigation bar carries the vote button that opens the
// vote screen for that rally.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuJovCarOfTheDayOverviewViewController>(), true);
//
// Every active rally opens; its "RallyCarOfDayMode" chooses the categories.
// Main loop only.

#include <cstdint>
#include <memory>

#include "records/list/ZuFolderDocumentObjectsHostViewController.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"

class ZuJovCarOfTheDayOverviewViewController : public ZuFolderDocumentObjectsHostViewController {
 public:
  using Config = ZuFolderDocumentObjectsTableViewConfig;

  std::int32_t selectedRallyCarOfDayMode() const { return selectedRallyCarOfDayMode_; }

  std::shared_ptr<Config> getRalliesConfig();
  std::shared_ptr<Config> getCarsConfig();

 protected:
  std::shared_ptr<Config> makeConfig() override { return getRalliesConfig(); }

 private:
  // Pushes the vote screen for the rally whose cars are shown.
  void voteForRally(const std::shared_ptr<ZuFolderDocumentObject>& rally);

  std::int32_t selectedRallyCarOfDayMode_ = 0;
};
