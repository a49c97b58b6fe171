#pragma once
// ZuOstraOverviewViews: the views both overviews of the matching edition
// stand on: a band on top holding a segmented control, and the list below
// it, whose data source and delegate the screen is; and the placeholder of
// a screen the user may not see.
//
//   views_ = ZuOstraOverviewViews::addToScreen(self, {"Chats", "Speed chats"}, &Screen::setViewMode);
//   if (!available) noItemsView_ = views_.showUnavailable(*view());
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UISegmentedControl.h"

class UITableView;
class UITableViewDataSource;
class UITableViewDelegate;
class UIView;
class ZuNoItemsView;

class ZuOstraOverviewViews {
 public:
  // Adds the band and the list to the screen's view; the first segment is
  // selected and a change calls the action.
  template <typename Screen>
  static ZuOstraOverviewViews addToScreen(const std::shared_ptr<Screen>& screen, std::vector<std::string> titles,
                                          void (Screen::*action)()) {
    ZuOstraOverviewViews views = make(*screen->view(), std::move(titles), screen, screen);
    views.segmentedControl->addTargetActionForControlEvents(screen, action, UIControlEventValueChanged);
    return views;
  }

  // Hides the band and lays the "OqvScreenUnavailable" placeholder over the
  // view, in its colour; returns the placeholder.
  std::shared_ptr<ZuNoItemsView> showUnavailable(UIView& view) const;

  std::shared_ptr<UIView> band;
  std::shared_ptr<UISegmentedControl> segmentedControl;
  std::shared_ptr<UITableView> tableView;

 private:
  static ZuOstraOverviewViews make(UIView& view, std::vector<std::string> titles,
                                   std::weak_ptr<UITableViewDataSource> dataSource,
                                   std::weak_ptr<UITableViewDelegate> delegate);
};
