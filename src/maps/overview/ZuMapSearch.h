#pragma once
// ZuMapSearch: the map's search screen: a search bar over the list of the
// area's places, narrowed to those whose organisation's name or address
// holds the typed text (in any letter case). Choosing a row selects that
// place on the map screen and returns to it.
//
//   auto search = std::make_shared<ZuMapSearch>();
//   search->setDelegate(map);
//   search->setAllLocationMessages(map->locationMessagesArea());   // none: it asks the store
//   navigation->pushViewControllerAnimated(search, true);
//
// Registered with the place store only while shown. Once the store has
// found no places the screen shows only "NoLocationMessagesFound". Main
// thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "ui/ZuViewController.h"

class UISearchBar;
class UITableView;
class ZuLocationMessage;
class ZuLocationMessageManager;
class ZuMapSearchDelegate;
class ZuTableViewFooterView;

class ZuMapSearch : public ZuViewController,
                    public UITableViewDataSource,
                    public UITableViewDelegate,
                    public UISearchBarDelegate {
 public:
  using Messages = std::vector<std::shared_ptr<ZuLocationMessage>>;

  static constexpr CGFloat kRowHeight = 80;
  static constexpr CGFloat kSearchBarHeight = 44;

  ZuMapSearch();
  ~ZuMapSearch() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Asks the store for the places of the map's area.
  void loadLocationMessages();
  // The store's answer; none or an empty list leaves only the placeholder.
  void onObtainLocationMessagesForArea(const std::optional<Messages>& messages);

  const Messages& allLocationMessages() const { return allLocationMessages_; }
  void setAllLocationMessages(Messages messages) { allLocationMessages_ = std::move(messages); }
  const Messages& locationMessages() const { return locationMessages_; }
  std::shared_ptr<ZuMapSearchDelegate> delegate() const { return delegate_.lock(); }
  // Does not take ownership.
  void setDelegate(std::weak_ptr<ZuMapSearchDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  const std::shared_ptr<UISearchBar>& tableViewSearchBar() const { return tableViewSearchBar_; }

  // The search bar.
  void searchBarTextDidBeginEditing(UISearchBar& searchBar) override;
  void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
  // A touch outside the search bar while it edits closes the keyboard.
  void touchesBegan(UITouch& touch) override;

  // The list.
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

 private:
  class Handler;

  // The keyboard closes and the list takes touches again.
  void endSearchEditing();

  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UISearchBar> tableViewSearchBar_;
  std::shared_ptr<ZuTableViewFooterView> noResultsView_;
  std::shared_ptr<ZuLocationMessageManager> locationMessageManager_;
  Messages allLocationMessages_;
  Messages locationMessages_;
  std::weak_ptr<ZuMapSearchDelegate> delegate_;
  // Registered with the store in the screen's stead, so that the store does
  // not keep the screen alive.
  std::shared_ptr<Handler> handler_;
};
