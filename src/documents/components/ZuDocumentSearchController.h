#pragma once
// ZuDocumentSearchController: the frame of a full-screen search list that an
// input presents modally: a header bar in the bar colour with "Cancel", the
// search bar and "Done", the rows below it, and "NoResults" under an empty
// list. Subclasses give the rows and what the buttons and the search bar do.
//
//   class MyList : public ZuDocumentSearchController { ... };
//   screen->presentViewControllerAnimatedCompletion(std::make_shared<MyList>(tint), true, nullptr);
//
// Main thread only.

#include <memory>
#include <optional>

#include "platform/uikit/UISearchBarDelegate.h"
#include "ui/ZuTableViewController.h"

class UIButton;
class UIColor;
class UISearchBar;
class ZuTableViewFooterView;

class ZuDocumentSearchController : public ZuTableViewController, public UISearchBarDelegate {
 public:
  static constexpr CGFloat kHeaderHeight = 64;

  explicit ZuDocumentSearchController(std::shared_ptr<UIColor> barTintColor);

  const std::shared_ptr<UIColor>& barTintColor() const { return barTintColor_; }
  const std::shared_ptr<UIView>& tableViewHeaderView() const { return tableViewHeaderView_; }
  const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<UIButton>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<UIButton>& doneButton() const { return doneButton_; }

  virtual void doneButtonPressed() = 0;
  // Dismisses without a result.
  virtual void cancelButtonPressed();

  void viewDidLoad() override;

  // The header bar above the rows.
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  // "NoResults" under an empty list.
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  // Dragging the list puts the keyboard away.
  void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

 protected:
  // Reloads the rows, keeping the keyboard on the search bar.
  void reloadTableViewData();

 private:
  // The header bar and the "NoResults" view.
  void setUI();
  void setSearchBar();

  std::shared_ptr<UIColor> barTintColor_;
  std::shared_ptr<UIView> tableViewHeaderView_;
  std::shared_ptr<UISearchBar> searchBar_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<ZuTableViewFooterView> noResultsView_;
};
