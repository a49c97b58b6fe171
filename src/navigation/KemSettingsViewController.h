#pragma once
// KemSettingsViewController: the settings screen: who is signed in, the
// user's property sheet, the password change, the organisation's legal
// documents, the app's version and the sign-in or log-off row. Its rows are
// built once, when it loads (getSettingsConfig); a tap runs the row's action:
//   0 nothing (information), 1 the password change (its own screen), 2 the
//   login screen, 3 the log-off (after a No/Yes question),
//   4 to 7 the root folder's "AppDisclaimer", "AppPrivacyStatement",
//   "AppTermsAndConditions" and "AppDeleteUserProperties" documents (the
//   last also reloads the user's defaults when the screen shows again),
//   8 the user's property sheet.
//
//   navigation->pushViewControllerAnimated(std::make_shared<KemSettingsViewController>(), true);
//
// Main loop only.

#include <cstdint>
#include <memory>

#include "navigation/KemSettingsConfig.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "ui/ZuViewController.h"

class KemSettingsViewController : public ZuViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  // Rows are 44 points high.
  static constexpr CGFloat kRowHeight = 44;

  // The sections: account (when it has rows), documents (when any is
  // found), version, sign-in.
  static std::shared_ptr<KemSettingsConfig> getSettingsConfig();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Asks whether to log off; "Yes" runs the app's log-off.
  void logoff();

  const std::shared_ptr<KemSettingsConfig>& settingsConfig() const { return settingsConfig_; }
  const std::shared_ptr<UITableView>& settingsTableView() const { return settingsTableView_; }

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

 private:
  std::shared_ptr<KemSettingsConfigItem> itemAt(const NSIndexPath& indexPath) const;
  void openRootFolderDocument(const std::string& documentCode);

  std::shared_ptr<UITableView> settingsTableView_;
  std::shared_ptr<KemSettingsConfig> settingsConfig_;
  bool isResettingUserDefaults_ = false;
};
