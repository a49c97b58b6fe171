#include "app/signin/ZuChangePassword.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/ZuMapApiUser.h"
#include "app/ZuPasswordStrengthValidator.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/signin/ZuSignInSupport.h"
#include "conversations/ZuDropdownNotification.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"
#include "settings/KemColor.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The settings' own rule, stricter than the forced change's.
constexpr std::size_t kMinimumLength = 8;
const char* const kRowKeys[] = {"SettingsCurrentPassword", "SettingsNewPassword", "SettingsConfirmPassword"};

}  // namespace

void ZuChangePassword::viewDidLoad() {
  ZuViewController::viewDidLoad();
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
  for (int i = 0; i < 3; ++i) {
    fields_[i] = std::make_shared<UITextField>();
    fields_[i]->inputTraits().secureTextEntry = true;
    fields_[i]->setPlaceholder(ZuSignInSupport::text("Mandatory"));
    fields_[i]->setTag(i + 1);
    fields_[i]->setDelegate(self);
  }
  tableView_ = std::make_shared<UITableView>(CGRect{0, 0, view()->bounds().size.width, 0}, UITableViewStyle::Grouped);
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  view()->addSubview(tableView_);
  tableView_->reloadData();
  CGRect frame = tableView_->frame();
  frame.size.height = std::floor(std::max(tableView_->contentSize().height + 35,
                                          UIScreen::mainScreen()->bounds().size.height - 66));
  tableView_->setFrame(frame);

  cancel_ = std::make_shared<UIBarButtonItem>(ZuSignInSupport::text("Cancel"), UIBarButtonItemStyle::Plain);
  cancel_->setTargetAction(self, &ZuChangePassword::cancel);
  save_ = std::make_shared<UIBarButtonItem>(ZuSignInSupport::text("DVSave"), UIBarButtonItemStyle::Done);
  save_->setTargetAction(self, &ZuChangePassword::save);
  navigationItem()->setLeftBarButtonItem(cancel_);
  navigationItem()->setRightBarButtonItem(save_);
}

void ZuChangePassword::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  tableView_->reloadData();
}

std::int64_t ZuChangePassword::numberOfSectionsInTableView(UITableView&) { return 2; }

std::int64_t ZuChangePassword::tableViewNumberOfRowsInSection(UITableView&, std::int64_t section) {
  return section == 0 ? 1 : 2;
}

std::shared_ptr<UITableViewCell> ZuChangePassword::tableViewCellForRowAtIndexPath(UITableView&,
                                                                                  const NSIndexPath& indexPath) {
  const std::size_t index = indexPath.section == 0 ? 0 : static_cast<std::size_t>(std::clamp<std::int64_t>(indexPath.row, 0, 1)) + 1;
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default);
  // The caption on the left, the field beside it.
  auto caption = std::make_shared<UILabel>(CGRect{16, 11, 126, 21});
  caption->setText(ZuSignInSupport::text(kRowKeys[index]));
  cell->contentView()->addSubview(caption);
  fields_[index]->removeFromSuperview();
  fields_[index]->setFrame({150, 4, view()->bounds().size.width - 166, 36});
  cell->contentView()->addSubview(fields_[index]);
  return cell;
}

void ZuChangePassword::cancel() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ZuChangePassword::save() {
  // The rows in order: current, new, confirmation.
  std::vector<std::string> texts;
  for (const auto& cell : tableView_->visibleCells()) {
    for (const auto& subview : cell->contentView()->subviews()) {
      if (auto field = std::dynamic_pointer_cast<UITextField>(subview)) texts.push_back(field->text());
    }
  }
  if (texts.size() < 3 || std::any_of(texts.begin(), texts.begin() + 3, [](const auto& t) { return t.empty(); })) {
    return;
  }
  if (!validatePasswordWithOldPasswordNewPasswordNewPassword2(texts[0], texts[1], texts[2])) return;
  enableButtons(false);
  mapApiUser_->changeUserPasswordWithUserCodeOldPasswordNewPassword(ZuUser::getUserCode(), texts[0], texts[1]);
}

bool ZuChangePassword::validatePasswordWithOldPasswordNewPasswordNewPassword2(const std::string&,
                                                                             const std::string& newPassword,
                                                                             const std::string& newPassword2) {
  const ZuPasswordStrengthValidator longEnough({ZuPasswordStrengthValidator::Rule::length(kMinimumLength, SIZE_MAX)});
  if (!longEnough.validates(newPassword)) {
    ZuSignInSupport::alert("Error", "ErrorDescriptionNewPasswordTooShort");
    return false;
  }
  if (newPassword != newPassword2) {
    ZuSignInSupport::alert("Error", "ErrorDescriptionNewPasswordsDontMatch");
    return false;
  }
  return true;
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

void ZuChangePassword::onFailureWithException(const std::string&, const ZuException& exception) {
  ZuSupportFunctions::showAlertWithTitleAndText(ZuSignInSupport::text("Error"), exception.reason());
  enableButtons(true);
}

bool ZuChangePassword::textFieldShouldReturn(UITextField& textField) {
  if (!ZuSignInSupport::focusNextField(textField, *tableView_)) {
    textField.resignFirstResponder();
    save();
  }
  return false;
}
