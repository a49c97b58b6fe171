#pragma once
// UIRefreshControl: the control a list shows while a person's pull reloads
// it. A pull past the top of a scroll view that has one begins refreshing and
// sends ValueChanged; the screen ends refreshing when its reload is done.
//
//   auto refresh = std::make_shared<UIRefreshControl>();
//   refresh->addTargetActionForControlEvents(screen, &Inbox::reload, UIControlEventValueChanged);
//   tableView->setRefreshControl(refresh);
//   ZuUIDriver::pullToRefresh(tableView);     // screen->reload()
//   refresh->endRefreshing();

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIControl.h"

class UIRefreshControl : public UIControl {
 public:
  UIRefreshControl() = default;

  bool isRefreshing() const { return refreshing_; }
  // Shows the control as refreshing; sends nothing.
  void beginRefreshing() { refreshing_ = true; }
  void endRefreshing() { refreshing_ = false; }
  // The text shown with the control.
  const NSAttributedString& attributedTitle() const { return attributedTitle_; }
  void setAttributedTitle(NSAttributedString title) { attributedTitle_ = std::move(title); }

  // " refreshing" while it is.
  std::string debugAttributes() const override;

 private:
  bool refreshing_ = false;
  NSAttributedString attributedTitle_;
};
