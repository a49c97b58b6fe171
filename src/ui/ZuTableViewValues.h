#pragma once
// ZuTableViewValues: what a settings-style table shows, by table-view type:
// sections, rows, heights, header and footer views, the texts of the cells
// and what a tap or a swipe does. ZuTableView asks on every request.
//
// Types: 1 the account (login name and, for login type 0, the password
// change), 2 the password change form, 3 the server's messages to the device;
// any other type shows one empty row.
//
//   ZuTableViewValues::getNumberOfRowsInSectionTableViewType(0, 1, source);   // 2 for login type 0
//
// Main thread only. `source` may be empty: no sign-in, no messages.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UITableViewCell.h"

class UILabel;
class UISwitch;
class UITableView;
class UITextField;
class UIView;
class UIViewController;
class ZuTableViewCell;
class ZuTableViewSource;

class ZuTableViewValues {
 public:
  using Source = std::shared_ptr<ZuTableViewSource>;

  static constexpr std::int32_t kAccountType = 1;
  static constexpr std::int32_t kChangePasswordType = 2;
  static constexpr std::int32_t kNarrowcastType = 3;
  static constexpr CGFloat kRowHeight = 44;

  ZuTableViewValues() = delete;

  static std::int64_t getNumberOfSectionInTableWithType(std::int32_t type);
  static std::int64_t getNumberOfRowsInSectionTableViewType(std::int64_t section, std::int32_t type,
                                                            const Source& source);
  static CGFloat getHeightForHeaderInSectionTableViewType(std::int64_t section, std::int32_t type);
  static std::shared_ptr<UIView> getViewForHeaderInSectionTableViewType(std::int64_t section, std::int32_t type);
  static CGFloat getHeightForFooterInSectionTableViewType(std::int64_t section, std::int32_t type,
                                                          const Source& source);
  // None for every type but an empty message list.
  static std::shared_ptr<UIView> getViewForFooterInSectionTableViewType(std::int64_t section, std::int32_t type,
                                                                        const Source& source);
  static CGFloat getHeightForRowAtIndexPathTableViewType(const NSIndexPath& indexPath, std::int32_t type,
                                                         const Source& source);

  // The password form's rows: title, field tag, placeholder, return key.
  static void setLabelAndTextfieldValuesForCellWithTypeIndexPathLabelTextfieldCell(std::int32_t type,
                                                                                  const NSIndexPath& indexPath,
                                                                                  UILabel& label,
                                                                                  UITextField& textField,
                                                                                  ZuTableViewCell& cell);
  // The account's login-name row: the stored e-mail address, else the user code.
  static void setCellNameAndDetailForDisclosureIndicatorCellWithTableViewTypeLabelDetailLabelIndexPathCell(
      std::int32_t type, UILabel& label, UILabel& detailLabel, const NSIndexPath& indexPath, ZuTableViewCell& cell,
      const Source& source);
  static std::string getCellNameForDisclosureIndicatorCellWithTypeIndexPath(std::int32_t type,
                                                                            const NSIndexPath& indexPath);
  static std::shared_ptr<UIView> getCustomViewForTableViewTypeIndexPath(std::int32_t type,
                                                                        const NSIndexPath& indexPath,
                                                                        const Source& source);

  // Unselects the row, then opens what it leads to through the delegate.
  static void didSelectRowAtIndexPathTableViewTableViewTypeDelegate(const NSIndexPath& indexPath,
                                                                    UITableView& tableView, std::int32_t type,
                                                                    const std::shared_ptr<UIViewController>& delegate,
                                                                    const Source& source);
  static bool canEditRowAtIndexPathTableViewTableViewType(const NSIndexPath& indexPath, UITableView& tableView,
                                                          std::int32_t type);
  // A confirmed delete of a message row deletes the message and reloads.
  static void commitEditingStyleForRowAtIndexPathTableViewTableViewType(UITableViewCellEditingStyle editingStyle,
                                                                        const NSIndexPath& indexPath,
                                                                        UITableView& tableView, std::int32_t type,
                                                                        const Source& source);
  // Removes the accessory of every row in the row's section.
  static void clearCheckmarksInTableViewIndexPath(UITableView& tableView, const NSIndexPath& indexPath);
  // A survey switch changed: a switch two rows under a slider greys the
  // slider's rows out and locks the slider while on; the "not required"
  // switch and the section's other switches turn each other off. The row
  // comes from the switch's tag (10000 + 100 * section + row).
  static void checkMultipleSelectSwitchesAndSlidersWithSwitch(UISwitch& toggle);
};
