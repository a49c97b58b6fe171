#pragma once
// ZuAppOrganisationFolders: where the app binary arrives once the
// organisation is loaded, standing in for the organisation's screens that
// the app does not have yet: the selected organisation's name as the title
// and the top-level folders of its folder tree, one folder cell each, as the
// folder store keeps them, read again whenever the folders change.
//
//   main->addSceneWithIdentifier("Organisation", [store] {
//     return std::make_shared<ZuAppOrganisationFolders>(store);
//   });
//
// Main loop only.

#include <memory>
#include <vector>

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "ui/ZuViewController.h"

struct NSNotification;
class ZuFolderDocumentManager;
class ZuFolderInfo;

class ZuAppOrganisationFolders : public ZuViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  explicit ZuAppOrganisationFolders(std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;

 private:
  // The folders are read from the store when the screen loads and again on
  // every "refreshMenu", so a tree stored later shows too.
  void refreshMenu(const NSNotification& notification);
  void showStoredFolders();

  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<UITableView> tableView_;
  std::vector<std::shared_ptr<ZuFolderInfo>> folders_;
};
