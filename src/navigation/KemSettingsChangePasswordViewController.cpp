/*
 * Builds a three-field password form in a grouped table and sends the change to the library.
 * kFields ties a row's place to its label and return key, and its order is also the order in which
 * the typed texts are read back. viewDidLoad has to run first, since it creates the table and the
 * Save button that the other methods use. Save and the last field's return key meet in
 * submitPasswordChange, which stops at the first check that fails. A change that was sent comes
 * back to onChangeUserPassword, which enables Save again.
 */
#include "navigation/KemSettingsChangePasswordViewController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ZuUser.h"
#include "app/signin/ZuSignInSupport.h"
#include "ui/ZuDropdownNotification.h"
#include "library/MapLibraryManager.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "settings/KemColor.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The rows: where, the label's key, the field's tag and return key.
struct Field {
  std::int64_t section;
  std::int64_t row;
  const char* labelKey;
  UIReturnKeyType returnKey;
};
// An entry's index becomes its field's tag and its place in the texts of submitPasswordChange, so
// section 1, row 1 is tag 2. A change here has to be matched in the section and row counts below
// and in the fixed 3 of submitPasswordChange.
constexpr Field kFields[] = {{0, 0, "SettingsCurrentPassword", UIReturnKeyType::Next},
                             {1, 0, "SettingsNewPassword", UIReturnKeyType::Next},
                             {1, 1, "SettingsConfirmPassword", UIReturnKeyType::Done}};

constexpr CGFloat kFieldRightInset = 15;
constexpr CGFloat kLabelFont = 17;

// Measuring and drawing share this font; with two different fonts the column width would no longer
// fit the texts.
std::shared_ptr<UIFont> labelFont() { return UIFont::fontWithNameSize("HelveticaNeue", kLabelFont); }

// The labels share the width of the widest, so that the fields line up.
CGFloat labelColumnWidth() {
  auto font = labelFont();
  CGFloat widest = 0;
  for (const Field& field : kFields) {
    widest = std::max(widest, NSString::widthWithFont(ZuSignInSupport::text(field.labelKey), *font));
  }
  // Rounded up to whole points, so that a widest text of 130.2 gets a column of 131 and is not cut
  // short by a fraction.
  return std::ceil(widest);
}

}  // namespace

void KemSettingsChangePasswordViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // shared_from_this needs an owning shared_ptr, so the screen has to be made with make_shared, as
  // the settings screen does, before its view loads.
  auto self = std::static_pointer_cast<KemSettingsChangePasswordViewController>(shared_from_this());
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  // The rows begin below the bar.
  setEdgesForExtendedLayout(UIRectEdgeNone);
  changePasswordTableView_ = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
  changePasswordTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  changePasswordTableView_->setBackgroundColor(UIColor::clearColor());
  changePasswordTableView_->setDataSource(self);
  changePasswordTableView_->setDelegate(self);
  view()->addSubview(changePasswordTableView_);
  navigationItem()->setTitle(ZuSignInSupport::text("SettingsChangePassword"));
  save_ = std::make_shared<UIBarButtonItem>(ZuSignInSupport::text("DVSave"), UIBarButtonItemStyle::Done);
  save_->setTargetAction(self, &KemSettingsChangePasswordViewController::submitPasswordChange);
  navigationItem()->setRightBarButtonItem(save_);
  // Comes after the data source and delegate are set, because the table asks them for its rows and
  // heights.
  changePasswordTableView_->reloadData();
}

void KemSettingsChangePasswordViewController::viewDidLayoutSubviews() {
  changePasswordTableView_->setFrame(view()->bounds());
}

std::int64_t KemSettingsChangePasswordViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

std::int64_t KemSettingsChangePasswordViewController::tableViewNumberOfRowsInSection(UITableView&,
                                                                                      std::int64_t section) {
  // One row for the current password, two for the new one and its confirmation: together the three
  // entries of kFields.
  return section == 0 ? 1 : 2;
}

std::optional<CGFloat> KemSettingsChangePasswordViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                                 const NSIndexPath&) {
  return kRowHeight;
}

std::optional<CGFloat> KemSettingsChangePasswordViewController::tableViewHeightForHeaderInSection(
    UITableView&, std::int64_t section) {
  if (section == 0) return kFirstHeaderHeight;
  return std::nullopt;
}

std::shared_ptr<UIView> KemSettingsChangePasswordViewController::tableViewViewForHeaderInSection(UITableView&,
                                                                                               std::int64_t) {
  return std::make_shared<UIView>();
}

std::shared_ptr<UIView> KemSettingsChangePasswordViewController::tableViewViewForFooterInSection(UITableView&,
                                                                                               std::int64_t) {
  return std::make_shared<UIView>();
}

std::shared_ptr<UITableViewCell> KemSettingsChangePasswordViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  // The typed text lives in the field of this cell and is not copied into a member;
  // submitPasswordChange reads it from the cells.
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "CellWithLabelAndTextfield");
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  const auto found = std::find_if(std::begin(kFields), std::end(kFields), [&](const Field& field) {
    return field.section == indexPath.section && field.row == indexPath.row;
  });
  // An index path without an entry in kFields gets the bare cell, with no label and no field.
  if (found == std::end(kFields)) return cell;
  // The label starts where the row's separator does; the field takes the
  // row's width right of it, as the row grows.
  const CGFloat width = cell->contentView()->bounds().size.width;
  const CGFloat labelX = tableView.separatorInset().left;
  const CGFloat labelWidth = labelColumnWidth();
  // For example, with an inset of 15 and a label column of 131, the field starts at 15 + 131 + 8 =
  // 154. In a content view 320 wide it is then 320 - 15 - 154 = 151 wide.
  const CGFloat fieldX = labelX + labelWidth + kLabelFieldGap;
  auto label = std::make_shared<UILabel>(CGRect{labelX, 0, labelWidth, kRowHeight});
  label->setFont(labelFont());
  label->setAdjustsFontSizeToFitWidth(true);
  label->setBackgroundColor(UIColor::clearColor());
  label->setText(ZuSignInSupport::text(found->labelKey));
  cell->contentView()->addSubview(label);

  // The max keeps the width from going negative when a long label leaves no room in a narrow row.
  auto field = std::make_shared<UITextField>(
      CGRect{fieldX, 0, std::max<CGFloat>(0, width - kFieldRightInset - fieldX), kRowHeight});
  // The frame is worked out from the new cell's initial width; the flexible width stretches the
  // field when the row is laid out wider.
  field->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  field->setTextAlignment(NSTextAlignment::Right);
  field->setPlaceholder(ZuSignInSupport::text("Mandatory"));
  field->inputTraits().secureTextEntry = true;
  field->inputTraits().autocorrectionType = UITextAutocorrectionType::No;
  field->inputTraits().returnKeyType = found->returnKey;
  field->setClearButtonMode(UITextFieldViewMode::Never);
  field->setBackgroundColor(UIColor::clearColor());
  field->setAdjustsFontSizeToFitWidth(true);
  // The distance from the start of kFields, 0 to 2, tells the fields apart, since the cells
  // themselves carry no index.
  field->setTag(static_cast<std::int64_t>(found - std::begin(kFields)));
  field->setDelegate(std::static_pointer_cast<KemSettingsChangePasswordViewController>(shared_from_this()));
  cell->contentView()->addSubview(field);
  return cell;
}

bool KemSettingsChangePasswordViewController::textFieldShouldReturn(UITextField& textField) {
  // focusNextField returns false when there is no field to move on to. From tag 0 the focus goes
  // to 1, then to 2, and return in 2 lands in this branch and submits.
  if (!ZuSignInSupport::focusNextField(textField, *changePasswordTableView_)) {
    textField.resignFirstResponder();
    submitPasswordChange();
  }
  // False because the return key has been dealt with here, so the field need not do its own
  // handling.
  return false;
}

void KemSettingsChangePasswordViewController::submitPasswordChange() {
  // The bar's Save ends the typing as the keyboard's return does.
  view()->endEditing(true);
  // The visible rows in order: current, new, confirmation.
  std::vector<std::string> texts;
  for (const auto& cell : changePasswordTableView_->visibleCells()) {
    for (const auto& subview : cell->contentView()->subviews()) {
      // The cast picks out the text field and skips the label that shares the content view.
      if (auto field = std::dynamic_pointer_cast<UITextField>(subview)) texts.push_back(field->text());
    }
  }
  // Guards the fixed indexes 0 to 2 used below; with fewer fields on show nothing is sent.
  if (texts.size() < 3) return;
  // The person is told which fields are still empty.
  std::vector<ZuSignInSupport::TypedField> typed;
  for (std::size_t index = 0; index < 3; ++index) typed.push_back({kFields[index].labelKey, texts[index]});
  // Runs before the password rules, so an empty confirmation is reported as a missing field and
  // not as a mismatch.
  if (!ZuSignInSupport::checkFieldsFilledIn(typed)) return;
  if (!validatePasswordWithOldPasswordNewPasswordNewPassword2(texts[0], texts[1], texts[2])) return;
  auto library = ZuSignInSupport::library();
  if (!library) return;
  // Placed after the last early return, so a failed check leaves Save usable. From here on,
  // onChangeUserPassword is what enables it again.
  enableButtons(false);
  // The answer may arrive after the screen has been closed. A weak pointer does not keep the
  // screen alive for it, and the callback then does nothing.
  std::weak_ptr<KemSettingsChangePasswordViewController> weak =
      std::static_pointer_cast<KemSettingsChangePasswordViewController>(shared_from_this());
  // The confirmation, texts[2], has done its work in the check above and is not sent.
  library->changeUserPasswordWithUserCodeOldPasswordNewPasswordOnChangeUserPassword(
      ZuUser::getUserCode(), texts[0], texts[1], [weak](const MapLibraryManager::Failure& error) {
        if (auto self = weak.lock()) self->onChangeUserPassword(error);
      });
}

// The old password is left unnamed because it plays no part in this check; a wrong one comes back
// as an error in onChangeUserPassword.
bool KemSettingsChangePasswordViewController::validatePasswordWithOldPasswordNewPasswordNewPassword2(
    const std::string&, const std::string& newPassword, const std::string& newPassword2) {
  return ZuSignInSupport::checkNewPasswordConfirmation(newPassword, newPassword2);
}

// Needs save_, which viewDidLoad creates, so it must not be called before the view has loaded.
void KemSettingsChangePasswordViewController::enableButtons(bool enabled) { save_->setEnabled(enabled); }

// An empty error means success. Save is enabled before the branch, so both outcomes leave it
// usable, and the failure path returns early to keep the screen and its fields in place.
void KemSettingsChangePasswordViewController::onChangeUserPassword(const std::optional<ZuException>& error) {
  enableButtons(true);
  if (error) {
    ZuSupportFunctions::showAlertWithTitleAndText(ZuSignInSupport::text("Error"),
                                                  ZuSignInSupport::passwordChangeFailureText(*error));
    return;
  }
  ZuDropdownNotification::showDescriptionNotificationWithDescription(ZuSignInSupport::text("SettingsPasswordChanged"));
  // The navigation controller may be null if the screen has left its stack by the time the answer
  // comes.
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
