/*
 * Shows a form of three password fields, checks what was typed and sends the change to the server.
 * The bar's Save and the return key on the last field both end in save(), which reads the fields
 * from the table's cells. The reply comes back through the delegate methods: success closes the
 * screen, failure shows an alert and leaves the form open for another try.
 */
#include "app/signin/ZuChangePassword.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/ZuMapApiUser.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/signin/ZuSignInSupport.h"
#include "ui/ZuDropdownNotification.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "settings/KemColor.h"
#include "ui/ZuSupportFunctions.h"
#include "ui/ZuTableView.h"
#include "ui/ZuTableViewValues.h"

void ZuChangePassword::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // shared_from_this() needs the screen to be owned by a shared_ptr already, so it can be used
  // here but not in a constructor.
  auto self = std::dynamic_pointer_cast<ZuChangePassword>(shared_from_this());
  mapApiUser_ = ZuSignInSupport::mapApiUserWithDelegateConnection(self, ZuStatic::quorvelConnection());
  setUI();
}

void ZuChangePassword::setUI() {
  auto self = std::dynamic_pointer_cast<ZuChangePassword>(shared_from_this());
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  setTitle(ZuSignInSupport::text("SettingsChangePassword"));
  // The form begins below the bars.
  setEdgesForExtendedLayout(UIRectEdgeNone);
  // The table starts with height 0, because its final height depends on what it reports once it
  // exists.
  tableView_ = ZuTableView::initWithTypeFrameStyleScrollEnabledDelegate(
      ZuTableViewValues::kChangePasswordType, {0, 0, view()->bounds().size.width, 0}, UITableViewStyle::Grouped, true,
      self);
  view()->addSubview(tableView_->tableView());
  // The table fills the screen less 66 points, or grows to its own height plus 35 if that is more.
  // On a screen 844 high, a table of 300 gives max(335, 778) = 778, and one of 800 gives 835.
  CGRect frame = tableView_->tableView()->frame();
  frame.size.height = std::floor(std::max(tableView_->getTableViewHeight() + 35,
                                          UIScreen::mainScreen()->bounds().size.height - 66));
  tableView_->tableView()->setFrame(frame);

  cancel_ = std::make_shared<UIBarButtonItem>(ZuSignInSupport::text("Cancel"), UIBarButtonItemStyle::Plain);
  cancel_->setTargetAction(self, &ZuChangePassword::cancel);
  save_ = std::make_shared<UIBarButtonItem>(ZuSignInSupport::text("DVSave"), UIBarButtonItemStyle::Done);
  save_->setTargetAction(self, &ZuChangePassword::save);
  navigationItem()->setLeftBarButtonItem(cancel_);
  navigationItem()->setRightBarButtonItem(save_);
}

void ZuChangePassword::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  tableView_->tableView()->reloadData();
}

void ZuChangePassword::cancel() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ZuChangePassword::save() {
  // The bar's Save ends the typing as the keyboard's return does.
  view()->endEditing(true);
  // The rows in order: current, new, confirmation.
  std::vector<std::string> texts;
  // Only cells in view are returned. The frame from setUI() is taller than the height the table
  // reports, which keeps the rows in view; a smaller frame could leave a field unread.
  for (const auto& cell : tableView_->tableView()->visibleCells()) {
    for (const auto& subview : cell->contentView()->subviews()) {
      if (auto field = std::dynamic_pointer_cast<UITextField>(subview)) texts.push_back(field->text());
    }
  }
  // The count is tested first because begin() + 3 is valid only with three texts or more. A
  // missing or empty field ends the save silently, with no alert and no request.
  if (texts.size() < 3 || std::any_of(texts.begin(), texts.begin() + 3, [](const auto& t) { return t.empty(); })) {
    return;
  }
  if (!validatePasswordWithOldPasswordNewPasswordNewPassword2(texts[0], texts[1], texts[2])) return;
  // Cancel and Save stay disabled while the request runs; both reply methods enable them again.
  enableButtons(false);
  mapApiUser_->changeUserPasswordWithUserCodeOldPasswordNewPassword(ZuUser::getUserCode(), texts[0], texts[1]);
}

// The current password takes no part in this check. It is only required to be non-empty and then
// goes out with the request.
bool ZuChangePassword::validatePasswordWithOldPasswordNewPasswordNewPassword2(const std::string&,
                                                                             const std::string& newPassword,
                                                                             const std::string& newPassword2) {
  return ZuSignInSupport::checkNewPasswordConfirmation(newPassword, newPassword2);
}

void ZuChangePassword::enableButtons(bool enabled) {
  cancel_->setEnabled(enabled);
  save_->setEnabled(enabled);
}

void ZuChangePassword::onSuccessWithMessage(const std::string&, const std::shared_ptr<ZuMessage>&) {
  enableButtons(true);
  ZuDropdownNotification::showDescriptionNotificationWithDescription(ZuSignInSupport::text("SettingsPasswordChanged"));
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// The screen stays open, so the user can correct the fields and save again once the buttons are
// back.
void ZuChangePassword::onFailureWithException(const std::string&, const ZuException& exception) {
  ZuSupportFunctions::showAlertWithTitleAndText(ZuSignInSupport::text("Error"),
                                                ZuSignInSupport::passwordChangeFailureText(exception));
  enableButtons(true);
}

// Return moves from field to field; when no next field takes the focus, it closes the keyboard and
// saves. Returning false tells the text field to skip its own handling of the key.
bool ZuChangePassword::textFieldShouldReturn(UITextField& textField) {
  if (!ZuSignInSupport::focusNextField(textField, *tableView_->tableView())) {
    textField.resignFirstResponder();
    save();
  }
  return false;
}
