#pragma once
// ZuNarrowCasting: the list of the server's messages to the device
// (narrowcasts), newest first, with pull to refresh, swipe to delete and a
// tap that opens the message (segue "toNarrowcast", ZuNarrowCastingDetail).
// A scene of the storyboard "Main"; the side menu's segue "toMessages" and
// the narrowcast popup lead here.
//
//   auto list = UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("ZuNarrowCasting");
//   navigation->pushViewControllerAnimated(list, true);
//
// The rows are the library's narrowcasts (ZuLokari::getNarrowcastManager),
// read afresh on every reload. When "view latest" is set
// (ZuVariables::setViewLatestNarrowcast), each appearance opens the selected
// message 0.3 s later. Main thread only.

#include <memory>

#include "library/MapNarrowcastingUpdateHandler.h"
#include "ui/ZuViewController.h"

class MapNarrowcastManager;
class UIRefreshControl;
class ZuTableView;

class ZuNarrowCasting : public ZuViewController {
 public:
  // How long after appearing the latest message opens.
  static constexpr double kOpenLatestDelay = 0.3;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  // The list fills the view's height and scrolls through every row.
  void viewDidLayoutSubviews() override;

  // Builds the list and its refresh control.
  void setUI();
  // The refresh control's action: asks the library for the messages again.
  void refresh();
  // Reloads the rows and ends the refresh animation.
  void refreshFinished();

  const std::shared_ptr<ZuTableView>& tableViewNarrowCasting() const { return tableViewNarrowCasting_; }
  const std::shared_ptr<UIRefreshControl>& tableViewRefreshControl() const { return tableViewRefreshControl_; }

 private:
  std::shared_ptr<MapNarrowcastManager> narrowcastManager_;
  std::shared_ptr<ZuTableView> tableViewNarrowCasting_;
  std::shared_ptr<UIRefreshControl> tableViewRefreshControl_;
  // Registered with the library in this screen's stead, so the library does
  // not keep the screen alive.
  std::shared_ptr<MapNarrowcastingUpdateHandler> handler_;
};
