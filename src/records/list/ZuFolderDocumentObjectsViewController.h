#pragma once
// ZuFolderDocumentObjectsViewController: the screen of one record list. It
// owns the list view for its configuration, loads it on its first
// appearance, redraws it on later ones (or refetches it once when a nested
// list changed data), refreshes it when the outbox has been emptied while
// it shows, and forgets the last opened record when the person goes back.
//
//   auto screen = std::make_shared<ZuFolderDocumentObjectsViewController>(config);
//   navigation->pushViewControllerAnimated(screen, true);
//
// Main loop only.

#include <memory>

#include "platform/foundation/NSNotification.h"
#include "ui/ZuViewController.h"

class ZuFolderDocumentObjectsTableView;
class ZuFolderDocumentObjectsTableViewConfig;

class ZuFolderDocumentObjectsViewController : public ZuViewController {
 public:
  // Without a configuration until setConfig.
  ZuFolderDocumentObjectsViewController() = default;
  explicit ZuFolderDocumentObjectsViewController(std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config)
      : config_(std::move(config)) {}

  const std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig>& config() const { return config_; }
  // Before the screen loads.
  void setConfig(std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config) { config_ = std::move(config); }
  const std::shared_ptr<ZuFolderDocumentObjectsTableView>& folderDocumentObjectsTableView() const {
    return folderDocumentObjectsTableView_;
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // Forgets the last opened record; the pop always goes ahead.
  bool navigationShouldPopOnBackButton() override;
  void onReceivedNotificationOutboxIsEmpty(const NSNotification& notification);

 private:
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config_;
  std::shared_ptr<ZuFolderDocumentObjectsTableView> folderDocumentObjectsTableView_;
};
