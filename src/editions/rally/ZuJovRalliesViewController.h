#pragma once
// ZuJovRalliesViewController: the member's rallies: a host of one record
// list of the rule "AppParticipantRallies" in rally rows, by date. A row
// opens the rally's start screen; every load hands the listed rallies to the
// rally manager, which fetches those the device does not keep yet.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuJovRalliesViewController>(), true);
//
// The list loads the first time the screen shows and reloads on every
// return; every return also hands the rallies shown to the manager again,
// so that a rally reset on its start screen is fetched anew. Main loop only.

#include <memory>

#include "records/list/ZuFolderDocumentObjectsHostViewController.h"

class ZuJovRalliesViewController : public ZuFolderDocumentObjectsHostViewController {
 public:
  static constexpr const char* kRuleCode = "AppParticipantRallies";

  // A new configuration of the list.
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> getRalliesConfig();

  void viewWillAppear(bool animated) override;

 protected:
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> makeConfig() override { return getRalliesConfig(); }
};
