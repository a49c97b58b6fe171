#pragma once
// KemSettingsChangePasswordViewController: the settings' password change:
// the current password, then the new one and its confirmation, in a table of
// its own (44-point rows, a 40-point header over the first section; each
// row's label from the separator's inset, the field right of the widest
// label). Save (or return in the confirmation field) names the fields left
// empty, checks the new password here (at least 8 characters, the same
// twice) and sends the change through the library, which keeps the stored
// password current; success pops the screen with a banner, a failure shows
// its reason and leaves the fields as typed.
//
//   navigation->pushViewControllerAnimated(std::make_shared<KemSettingsChangePasswordViewController>(), true);
//
// Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/ZuViewController.h"

class KemSettingsChangePasswordViewController : public ZuViewController,
                                                public UITableViewDataSource,
                                                public UITableViewDelegate,
                                                public UITextFieldDelegate {
 public:
  static constexpr CGFloat kRowHeight = 44;
  static constexpr CGFloat kFirstHeaderHeight = 40;
  // Between a row's label and its field.
  static constexpr CGFloat kLabelFieldGap = 8;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Reads the three fields and, when they pass, sends the change.
  void submitPasswordChange();
  // YES when the new password may be sent; on NO the alert already shows.
  static bool validatePasswordWithOldPasswordNewPasswordNewPassword2(const std::string& oldPassword,
                                                                    const std::string& newPassword,
                                                                    const std::string& newPassword2);
  void enableButtons(bool enabled);

  const std::shared_ptr<UITableView>& changePasswordTableView() const { return changePasswordTableView_; }
  const std::shared_ptr<UIBarButtonItem>& saveButton() const { return save_; }

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  bool textFieldShouldReturn(UITextField& textField) override;

 private:
  void onChangeUserPassword(const std::optional<ZuException>& error);

  std::shared_ptr<UITableView> changePasswordTableView_;
  std::shared_ptr<UIBarButtonItem> save_;
};
