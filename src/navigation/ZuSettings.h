#pragma once
// ZuSettings: the storyboard's plain settings screen: the account table of
// the UI kit (ZuTableView of type 1: who is signed in, and the password
// change while the library signs in by e-mail address and password) above
// a log-off button at the foot of the screen, which asks first and then runs
// the app's one log-off.
//
//   main->addSceneWithIdentifier("ZuSettings", [] { return std::make_shared<ZuSettings>(); });
//   main->addSegue("ZuSettings", "toChangePassword", "ZuChangePassword", UIStoryboardSegueKind::Show);
//
// Main loop only.

#include <any>
#include <memory>

#include "ui/ZuViewController.h"

class UIButton;
class ZuTableView;

class ZuSettings : public ZuViewController {
 public:
  static constexpr CGFloat kLogoffButtonHeight = 44;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) override;

  // Lays the screen out: the menu button dropped when asked, the table, the
  // log-off button 8 points above the foot.
  void setUI();
  // Asks whether to log off; "Yes" runs the app's log-off.
  void logoff();

  const std::shared_ptr<ZuTableView>& settingsTable() const { return settingsTable_; }
  const std::shared_ptr<UIButton>& buttonLogoff() const { return buttonLogoff_; }

 private:
  std::shared_ptr<ZuTableView> settingsTable_;
  std::shared_ptr<UIButton> buttonLogoff_;
};
