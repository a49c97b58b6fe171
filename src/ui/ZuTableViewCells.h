#pragma once
// ZuTableViewCells: the cells of settings-style tables, one builder per cell
// kind (ZuTableViewCell's kinds). Every builder makes a new cell (no reuse)
// under the kind's reuse identifier, with the selection highlight off unless
// the kind says otherwise, and lets ZuTableViewValues fill it for the type.
//
//   auto cell = ZuTableViewCells::getCellForTableTypeIndexPathDelegate(table, 1, {0, 0}, screen, source);
//   cell->reuseIdentifier();   // "CellWithDetail"
//
// `delegate` becomes the delegate of text fields (when it follows
// UITextFieldDelegate) and switches; it is not owned. Main thread only.

#include <cstdint>
#include <memory>

#include "platform/uikit/NSIndexPath.h"

class UITableView;
class UIViewController;
class ZuTableViewCell;
class ZuTableViewSource;

class ZuTableViewCells {
 public:
  using Source = std::shared_ptr<ZuTableViewSource>;
  using Delegate = std::shared_ptr<UIViewController>;

  // The text field's tag in kinds 0 and 1.
  static constexpr std::int64_t kTextFieldTag = 100;
  static constexpr std::int64_t kDisclosureIndicatorTag = 88888;

  ZuTableViewCells() = delete;

  // The type's cell for the row: type 3 the custom view, type 2 a label and
  // a text field, type 1 the login name, the password change, then switches;
  // "DefaultCell" for anything else.
  static std::shared_ptr<ZuTableViewCell> getCellForTableTypeIndexPathDelegate(
      const std::shared_ptr<UITableView>& tableView, std::int32_t type, const NSIndexPath& indexPath,
      const Delegate& delegate, const Source& source);

  static std::shared_ptr<ZuTableViewCell> getCellWithTextFieldWithTableViewTypeIndexPathDelegate(
      std::int32_t type, const NSIndexPath& indexPath, const Delegate& delegate);
  static std::shared_ptr<ZuTableViewCell> getCellWithLabelAndTextFieldWithTypeIndexPathDelegate(
      std::int32_t type, const NSIndexPath& indexPath, const Delegate& delegate);
  static std::shared_ptr<ZuTableViewCell> getCellWithDisclosureIndicatorWithTypeIndexPath(
      std::int32_t type, const NSIndexPath& indexPath);
  static std::shared_ptr<ZuTableViewCell> getCellWithDisclosureIndicatorAndDetailWithTableViewTypeIndexPath(
      std::int32_t type, const NSIndexPath& indexPath, const Source& source);
  // The switch's tag is type x 1000 + section x 100 + row.
  static std::shared_ptr<ZuTableViewCell> getCellWithSwitchWithTableViewTypeIndexPathDelegateTableView(
      std::int32_t type, const NSIndexPath& indexPath, const Delegate& delegate,
      const std::shared_ptr<UITableView>& tableView);
  static std::shared_ptr<ZuTableViewCell> getCellWithCheckmarkWithTableViewTypeIndexPath(
      std::int32_t type, const NSIndexPath& indexPath);
  static std::shared_ptr<ZuTableViewCell> getCellWithSliderWithTableViewTypeIndexPath(std::int32_t type,
                                                                                      const NSIndexPath& indexPath);
  static std::shared_ptr<ZuTableViewCell> getCellWithLabelWithTypeIndexPath(std::int32_t type,
                                                                            const NSIndexPath& indexPath);
  static std::shared_ptr<ZuTableViewCell> getCellWithDetailWithTableViewTypeIndexPath(
      std::int32_t type, const NSIndexPath& indexPath, const Source& source);
  // None when the type has no custom view for the row.
  static std::shared_ptr<ZuTableViewCell> getCellWithCustomViewForTableViewTypeIndexPath(
      std::int32_t type, const NSIndexPath& indexPath, const Source& source);
};
