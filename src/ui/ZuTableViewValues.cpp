/*
 * Answers a settings table's questions from a type number, an index path and a source passed in
 * with each call; nothing is remembered between calls. Requests for message rows go through one
 * bounds check before they reach the source, whether to show, measure, open or delete. Some
 * answers are derived from others, such as the footer's height from the footer view, so the two
 * cannot disagree. The last function stands apart: it starts from a switch, finds the table
 * through the view tree and adjusts the neighbouring rows.
 */
#include "ui/ZuTableViewValues.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISlider.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSwitch.h"
#include "ui/ZuTableViewCell.h"
#include "ui/ZuTableViewSource.h"

namespace {

std::shared_ptr<UIView> emptyHeader() { return std::make_shared<UIView>(CGRect{0, 0, 320, 20}); }

std::shared_ptr<UILabel> lightLabel(CGRect frame, const std::string& key, std::shared_ptr<UIColor> color) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(ZuVapraSettings::localizedString(key));
  label->setTextColor(std::move(color));
  label->setBackgroundColor(UIColor::clearColor());
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 14));
  return label;
}

std::shared_ptr<UIView> accountHeader() {
  auto header = std::make_shared<UIView>(CGRect{0, 0, 320, 44});
  header->setBackgroundColor(KemColor::defaultBackgroundColor());
  auto label = lightLabel({15, 20, 290, 35}, "SettingsTitleAccount", KemColor::grayTextColor());
  label->setTextAlignment(NSTextAlignment::Left);
  header->addSubview(label);
  return header;
}

std::shared_ptr<UIView> noNarrowcastsFooter() {
  auto footer = std::make_shared<UIView>(CGRect{0, 0, 320, 30});
  footer->setBackgroundColor(UIColor::clearColor());
  auto label = lightLabel({15, 0, 290, 18}, "NarrowcastingNoNarrowcastsAvailable",
                          UIColor::colorWithRedGreenBlueAlpha(77 / 255.0, 77 / 255.0, 77 / 255.0, 1));
  label->setNumberOfLines(1);
  label->setTextAlignment(NSTextAlignment::Center);
  footer->addSubview(label);
  return footer;
}

// A missing source counts as having no messages, so callers need no null check of their own.
std::size_t narrowcastCount(const ZuTableViewValues::Source& source) { return source ? source->narrowcastCount() : 0; }

// True only for a message that exists at this moment. It also proves the source is not null, since
// a missing source counts 0 and no row lies below that; callers rely on this when they dereference
// it.
bool isNarrowcastRow(std::int32_t type, const NSIndexPath& indexPath, const ZuTableViewValues::Source& source) {
  return type == ZuTableViewValues::kNarrowcastType && indexPath.section == 0 && indexPath.row >= 0 &&
         static_cast<std::size_t>(indexPath.row) < narrowcastCount(source);
}

// Looks upwards from the parent, so the view itself is never the result; null when no ancestor has
// the type.
template <class T>
std::shared_ptr<T> nearestAncestor(const UIView& view) {
  for (auto up = view.superview(); up; up = up->superview()) {
    if (auto found = std::dynamic_pointer_cast<T>(up)) return found;
  }
  return nullptr;
}

// Searches depth first in subview order: a subview is tested, then everything inside it, before
// its next sibling. The starting view itself is not tested.
template <class T>
std::shared_ptr<T> firstDescendant(const UIView& view) {
  for (const auto& sub : view.subviews()) {
    if (auto found = std::dynamic_pointer_cast<T>(sub)) return found;
    if (auto deeper = firstDescendant<T>(*sub)) return deeper;
  }
  return nullptr;
}

// Recolours labels at every depth, including labels nested inside other labels.
void colourLabels(const UIView& view, const std::shared_ptr<UIColor>& color) {
  for (const auto& sub : view.subviews()) {
    if (auto label = std::dynamic_pointer_cast<UILabel>(sub)) label->setTextColor(color);
    colourLabels(*sub, color);
  }
}

// Null for a missing cell as well as for an accessory that is no ZuSwitch, so a cell lookup can be
// passed in unchecked.
std::shared_ptr<ZuSwitch> switchOf(const std::shared_ptr<UITableViewCell>& cell) {
  return cell ? std::dynamic_pointer_cast<ZuSwitch>(cell->accessoryView()) : nullptr;
}

}  // namespace

std::int64_t ZuTableViewValues::getNumberOfSectionInTableWithType(std::int32_t type) {
  // The password form keeps the current password in a section of its own, with the new one and its
  // confirmation in the second.
  return type == kChangePasswordType ? 2 : 1;
}

std::int64_t ZuTableViewValues::getNumberOfRowsInSectionTableViewType(std::int64_t section, std::int32_t type,
                                                                      const Source& source) {
  switch (type) {
    case kAccountType:
      // The second row is the password change. The source's default login type is -1, so the row
      // appears only when a source really reports 0.
      return source && source->loginType() == 0 ? 2 : 1;
    case kChangePasswordType:
      return section == 0 ? 1 : 2;
    case kNarrowcastType:
      return static_cast<std::int64_t>(narrowcastCount(source));
    default:
      return 1;
  }
}

CGFloat ZuTableViewValues::getHeightForHeaderInSectionTableViewType(std::int64_t section, std::int32_t type) {
  switch (type) {
    case kAccountType:
      return 50;
    case kChangePasswordType:
      return section == 0 ? 50 : 0;
    case kNarrowcastType:
      return 10;
    default:
      return section == 0 ? 10 : 0;
  }
}

std::shared_ptr<UIView> ZuTableViewValues::getViewForHeaderInSectionTableViewType(std::int64_t /*section*/,
                                                                                  std::int32_t type) {
  return type == kAccountType ? accountHeader() : emptyHeader();
}

CGFloat ZuTableViewValues::getHeightForFooterInSectionTableViewType(std::int64_t section, std::int32_t type,
                                                                    const Source& source) {
  // The view is built just to learn whether there is one; 30 is also the height of the footer's
  // frame, so change both together.
  return getViewForFooterInSectionTableViewType(section, type, source) ? 30 : 0;
}

std::shared_ptr<UIView> ZuTableViewValues::getViewForFooterInSectionTableViewType(std::int64_t /*section*/,
                                                                                  std::int32_t type,
                                                                                  const Source& source) {
  if (type == kNarrowcastType && narrowcastCount(source) == 0) return noNarrowcastsFooter();
  return nullptr;
}

CGFloat ZuTableViewValues::getHeightForRowAtIndexPathTableViewType(const NSIndexPath& indexPath, std::int32_t type,
                                                                   const Source& source) {
  // A message row is as high as the view its source supplies, so measuring a row asks the source
  // for that view. If the source gives none, or the row is out of range, the standard 44 applies.
  if (type != kNarrowcastType) return kRowHeight;
  auto view = getCustomViewForTableViewTypeIndexPath(type, indexPath, source);
  return view ? view->frame().size.height : kRowHeight;
}

void ZuTableViewValues::setLabelAndTextfieldValuesForCellWithTypeIndexPathLabelTextfieldCell(
    std::int32_t type, const NSIndexPath& indexPath, UILabel& /*label*/, UITextField& textField,
    ZuTableViewCell& cell) {
  if (type != kChangePasswordType) return;
  struct Row {
    const char* key;
    std::int64_t tag;
    UIReturnKeyType returnKey;
  };
  // The entries stand in form order, with tags 1 to 3 to match; the return key is Next until the
  // last field, which has Done.
  static constexpr Row kRows[] = {{"SettingsCurrentPassword", 1, UIReturnKeyType::Next},
                                  {"SettingsNewPassword", 2, UIReturnKeyType::Next},
                                  {"SettingsConfirmPassword", 3, UIReturnKeyType::Done}};
  // Flattens section and row into one index: section 0 row 0 gives 0, section 1 row 0 gives 1 and
  // section 1 row 1 gives 2. Anything outside 0 to 2 leaves the cell as it was.
  const std::int64_t at = indexPath.section == 0 ? indexPath.row : 1 + indexPath.row;
  if (at < 0 || at > 2) return;
  const Row& row = kRows[at];
  // The title goes to the cell's own label; the label passed in is not used.
  cell.textLabel()->setText(ZuVapraSettings::localizedString(row.key));
  textField.setTag(row.tag);
  textField.inputTraits().returnKeyType = row.returnKey;
  textField.setTextAlignment(NSTextAlignment::Right);
  textField.setPlaceholder(ZuVapraSettings::localizedString("Mandatory"));
  textField.inputTraits().secureTextEntry = true;
  textField.setClearButtonMode(UITextFieldViewMode::Never);
  textField.inputTraits().keyboardType = UIKeyboardType::Default;
}

void ZuTableViewValues::setCellNameAndDetailForDisclosureIndicatorCellWithTableViewTypeLabelDetailLabelIndexPathCell(
    std::int32_t type, UILabel& label, UILabel& detailLabel, const NSIndexPath& indexPath, ZuTableViewCell& /*cell*/,
    const Source& source) {
  // For other rows both labels keep the text they came with.
  if (type != kAccountType || indexPath.section != 0 || indexPath.row != 0) return;
  label.setText(ZuVapraSettings::localizedString("SettingsLoginName"));
  std::optional<std::string> login = source ? source->userEmail() : std::nullopt;
  // A stored but empty address counts as none. If the user code is missing too, the detail is
  // blank.
  if (!login || login->empty()) login = source ? source->userCode() : std::nullopt;
  detailLabel.setText(login.value_or(""));
}

std::string ZuTableViewValues::getCellNameForDisclosureIndicatorCellWithTypeIndexPath(std::int32_t type,
                                                                                      const NSIndexPath& indexPath) {
  // The login type is not checked here: the row count already leaves row 1 out unless the type is
  // 0.
  if (type == kAccountType && indexPath.section == 0 && indexPath.row == 1) {
    return ZuVapraSettings::localizedString("SettingsChangePassword");
  }
  return "";
}

std::shared_ptr<UIView> ZuTableViewValues::getCustomViewForTableViewTypeIndexPath(std::int32_t type,
                                                                                  const NSIndexPath& indexPath,
                                                                                  const Source& source) {
  if (!isNarrowcastRow(type, indexPath, source)) return nullptr;
  return source->narrowcastViewAtIndex(static_cast<std::size_t>(indexPath.row));
}

void ZuTableViewValues::didSelectRowAtIndexPathTableViewTableViewTypeDelegate(
    const NSIndexPath& indexPath, UITableView& tableView, std::int32_t type,
    const std::shared_ptr<UIViewController>& delegate, const Source& source) {
  // Comes before any test, so rows that lead nowhere lose their highlight too.
  tableView.deselectRowAtIndexPathAnimated(indexPath, true);
  if (isNarrowcastRow(type, indexPath, source)) {
    // The choice is recorded before the segue starts, so the source already knows the message when
    // the next screen is prepared. It is recorded even without a delegate.
    source->selectNarrowcastAtIndex(static_cast<std::size_t>(indexPath.row));
    if (delegate) delegate->performSegueWithIdentifierSender("toNarrowcast", {});
  } else if (type == kAccountType && indexPath.section == 0 && indexPath.row == 1 && delegate) {
    delegate->performSegueWithIdentifierSender("toChangePassword", {});
  }
}

bool ZuTableViewValues::canEditRowAtIndexPathTableViewTableViewType(const NSIndexPath& /*indexPath*/,
                                                                    UITableView& /*tableView*/, std::int32_t type) {
  // Depends on the type alone; whether the row still exists is checked when the edit is committed.
  return type == kNarrowcastType;
}

void ZuTableViewValues::commitEditingStyleForRowAtIndexPathTableViewTableViewType(
    UITableViewCellEditingStyle editingStyle, const NSIndexPath& indexPath, UITableView& tableView, std::int32_t type,
    const Source& source) {
  // The row is checked against the current count, so a path that no longer matches a message
  // deletes nothing.
  if (editingStyle != UITableViewCellEditingStyle::Delete || !isNarrowcastRow(type, indexPath, source)) return;
  source->deleteNarrowcastAtIndex(static_cast<std::size_t>(indexPath.row));
  // Reloading makes the table ask for the count, heights and footer again; once the count is 0,
  // the footer with the no-messages text appears.
  tableView.reloadData();
}

void ZuTableViewValues::clearCheckmarksInTableViewIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
  // The given row is cleared along with the others, so a caller that wants it ticked must set its
  // mark afterwards.
  const std::int64_t rows = tableView.numberOfRowsInSection(indexPath.section);
  for (std::int64_t row = 0; row < rows; ++row) {
    if (auto cell = tableView.cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(row, indexPath.section))) {
      cell->setAccessoryType(UITableViewCellAccessoryType::None);
    }
  }
}

void ZuTableViewValues::checkMultipleSelectSwitchesAndSlidersWithSwitch(UISwitch& toggle) {
  // The nearest table above the switch: the toolkit nests cells less deeply
  // than a fixed number of levels would assume.
  auto table = nearestAncestor<UITableView>(toggle);
  // A switch outside a table has no neighbours to adjust.
  if (!table) return;
  const std::int64_t tag = toggle.tag();
  // Tag 10203 gives 203 after the subtraction, so section 2 and row 3. Two digits hold the row,
  // which limits a section to 100 rows. Tags of 10000 and below mean section 0, row 0.
  const std::int64_t section = tag > 10000 ? (tag - 10000) / 100 : 0;
  const std::int64_t row = tag > 10000 ? (tag - 10000) % 100 : 0;
  auto cellAt = [&](std::int64_t r) {
    return table->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(r, section));
  };

  // Expects the slider in row 0, its title in row 1 and the locking switch in row 2. The state is
  // read from row 2 even if a later switch changed, so the result is the same whichever row
  // triggered it. In a section without a slider in row 0 nothing happens here.
  if (row >= 2) {
    auto sliderCell = cellAt(0);
    auto slider = sliderCell ? firstDescendant<UISlider>(*sliderCell) : nullptr;
    if (auto lock = switchOf(cellAt(2)); slider && lock) {
      // Locked rows turn light grey and unlocked ones black; the slider is enabled again by the
      // same pass.
      const auto color = lock->isOn() ? UIColor::colorWithRedGreenBlueAlpha(216 / 255.0, 216 / 255.0, 216 / 255.0, 1)
                                      : UIColor::blackColor();
      colourLabels(*sliderCell, color);
      if (auto title = cellAt(1)) title->textLabel()->setTextColor(color);
      slider->setEnabled(!lock->isOn());
    }
  }

  const std::string notRequired = ZuVapraSettings::localizedString("SurveyAnswerNotRequired");
  auto own = nearestAncestor<UITableViewCell>(toggle);
  if (!own) return;
  // The "not required" row is recognised by its displayed text, so its title must come from this
  // same localized key. Any other switch clears that answer, whichever way it was moved.
  if (own->textLabel()->text() != notRequired) {
    // The bound matches the two row digits in the tag; the loop normally ends sooner, at the first
    // row without a cell.
    for (std::int64_t r = 0; r < 100; ++r) {
      auto cell = cellAt(r);
      if (!cell) break;
      if (auto other = switchOf(cell); other && cell->textLabel()->text() == notRequired)
        other->setOnAnimated(false, true);
    }
  } else if (toggle.isOn() && row > 0) {
    // Only the rows above are switched off, so this answer belongs at the end of its section: in
    // row 4 it clears rows 0 to 3. Switching it off leaves the others alone.
    for (std::int64_t r = 0; r < row; ++r) {
      if (auto other = switchOf(cellAt(r))) other->setOnAnimated(false, true);
    }
  }
}
