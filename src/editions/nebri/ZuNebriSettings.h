#pragma once
// ZuNebriSettings: the Nebri edition's settings: the app's content
// languages, each with a switch that turns the language on or off for the
// content the app loads. A change is stored at once; nothing is saved on
// leaving.
//
//   edition->addSceneWithIdentifier("ZuNebriSettings", [] { return std::make_shared<ZuNebriSettings>(); });
//
// The languages are read once per load. A language's switch carries the
// language code as its accessibility identifier. Main loop only.

#include <memory>
#include <vector>

#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "ui/ZuViewController.h"

class UISwitch;
class UITableView;
class ZuLokariLanguage;

class ZuNebriSettings : public ZuViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  // The scene: the view and its table, this screen its data source and delegate.
  void loadView() override;
  void viewDidLoad() override;

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  // Rows are not selectable.
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

  // Turns the language of the switch's row on or off.
  void languageSwitched(UISwitch& sender);

  std::shared_ptr<UITableView> tableView() const { return tableView_.lock(); }
  const std::vector<std::shared_ptr<ZuLokariLanguage>>& availableLanguages() const { return availableLanguages_; }

 private:
  std::weak_ptr<UITableView> tableView_;
  std::vector<std::shared_ptr<ZuLokariLanguage>> availableLanguages_;
};
