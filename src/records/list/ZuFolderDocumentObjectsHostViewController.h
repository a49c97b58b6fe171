#pragma once
// ZuFolderDocumentObjectsHostViewController: a screen that is only a host of
// one record list filling it: the list is made once, for the configuration
// the screen builds when its view loads, builds itself the first time the
// screen comes on screen and reloads on every later return. The list does
// the querying, searching, drill-down and opening of forms.
//
//   class ZuGorloProjectsViewController : public ZuFolderDocumentObjectsHostViewController {
//     std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> makeConfig() override { return getProjectsConfig(); }
//   };
//
// Main loop only.

#include <memory>

#include "ui/ZuViewController.h"

class ZuFolderDocumentObjectsTableView;
class ZuFolderDocumentObjectsTableViewConfig;

class ZuFolderDocumentObjectsHostViewController : public ZuViewController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  const std::shared_ptr<ZuFolderDocumentObjectsTableView>& folderDocumentObjectsTableView() const {
    return folderDocumentObjectsTableView_;
  }

 protected:
  // The list's configuration tree, built once when the view loads.
  virtual std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> makeConfig() = 0;

 private:
  std::shared_ptr<ZuFolderDocumentObjectsTableView> folderDocumentObjectsTableView_;
};
