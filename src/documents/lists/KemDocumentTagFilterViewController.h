#pragma once
// KemDocumentTagFilterViewController: the frame both tag filter screens
// share: the "Filters" title, one table of rows over a clear button and an
// apply button, and the "NoDocumentTagCategories" footer when there is
// nothing to show. Subclasses fill the table and answer the buttons.
//
//   class KemDocumentTagsViewController : public KemDocumentTagFilterViewController {
//     void onDidSelectClearFiltersButton() override { ... }
//     ...
//   };
//
// Main loop only.

#include <cstdint>
#include <memory>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "ui/ZuViewController.h"

class ZuFolderDocumentManager;
class ZuNoItemsView;

class KemDocumentTagFilterViewController : public ZuViewController,
                                           public UITableViewDataSource,
                                           public UITableViewDelegate {
 public:
  static constexpr CGFloat kButtonBarHeight = 60;

  // The folder store from the app's root, then the screen's views.
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The buttons' actions.
  virtual void onDidSelectClearFiltersButton() = 0;
  virtual void onDidSelectSubmitFiltersButton() = 0;

  const std::shared_ptr<ZuFolderDocumentManager>& folderDocumentManager() const { return folderDocumentManager_; }
  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  const std::shared_ptr<UIButton>& clearFiltersButton() const { return clearFiltersButton_; }
  const std::shared_ptr<UIButton>& submitFiltersButton() const { return submitFiltersButton_; }
  const std::shared_ptr<ZuNoItemsView>& emptyTableView() const { return emptyTableView_; }

  // No header; the empty view as footer while showsEmptyView().
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;

 protected:
  KemDocumentTagFilterViewController() = default;

  virtual bool showsEmptyView() const = 0;

 private:
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIButton> clearFiltersButton_;
  std::shared_ptr<UIButton> submitFiltersButton_;
  std::shared_ptr<ZuNoItemsView> emptyTableView_;
};
