#pragma once
// ZuTableViewPopup: lets a person pick one entry from a short list on a card
// over the dimmed window (ZuCardPopup). Choosing an entry closes the popup
// and hands the entry to the caller's block once the background has faded;
// cancelling or tapping the background closes it without a choice.
//
//   auto popup = std::make_shared<ZuTableViewPopup>("Open which form?", "Cancel", documents,
//       [](const std::shared_ptr<ZuTableViewPopup::Item>& chosen) { open(chosen); });
//   popup->show();
//   ZuUIDriver::selectRow(popup->tableView(), {0, 1});   // the block gets documents[1]
//
// The list is as high as its rows, at most 216 points on a phone and 352
// on a tablet, beyond which it scrolls. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UITableView.h"
#include "ui/internal/ZuCardPopup.h"

class ZuTableViewPopup : public ZuCardPopup, public UITableViewDataSource, public UITableViewDelegate {
 public:
  // An entry of the list: anything with a document name to show.
  class Item {
   public:
    virtual ~Item() = default;
    virtual std::string documentName() const = 0;
  };
  using SelectBlock = std::function<void(const std::shared_ptr<Item>&)>;

  static constexpr CGFloat kPhoneMaximumHeight = 216;
  static constexpr CGFloat kPadMaximumHeight = 352;

  // Nothing shows yet. A title of none shows an empty header.
  ZuTableViewPopup(std::optional<std::string> headerTitle, std::string cancelButtonTitle,
                   std::vector<std::shared_ptr<Item>> tableViewItems, SelectBlock onDidSelectTableViewItem);

  const std::vector<std::shared_ptr<Item>>& tableViewItems() const { return tableViewItems_; }
  void setTableViewItems(std::vector<std::shared_ptr<Item>> items) { tableViewItems_ = std::move(items); }
  const SelectBlock& onDidSelectTableViewItem() const { return onDidSelectTableViewItem_; }
  void setOnDidSelectTableViewItem(SelectBlock block) { onDidSelectTableViewItem_ = std::move(block); }
  CGFloat tableViewRowHeight() const { return tableViewRowHeight_; }
  void setTableViewRowHeight(CGFloat height) { tableViewRowHeight_ = height; }
  // Built at show; empty before.
  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }

  // Slides the card out; then runs the block and takes the popup away.
  void hide(std::function<void()> block) { closeWithBlock(std::move(block)); }
  void cancelButtonPressed() override;

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  // Closes the popup, then hands over the entry of that row.
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

 protected:
  std::shared_ptr<UIView> buildContentView(CGFloat width) override;
  std::shared_ptr<UIView> buildHeaderView(CGFloat width) override;
  std::shared_ptr<UIView> buildFooterView(CGFloat top, CGFloat width) override;

 private:
  std::vector<std::shared_ptr<Item>> tableViewItems_;
  SelectBlock onDidSelectTableViewItem_;
  CGFloat tableViewRowHeight_ = 44;
  std::shared_ptr<UITableView> tableView_;
};
