#pragma once
// ZuTableViewController: the base of list screens that load in pages (inbox,
// outbox, history, news, the query-by-rule lists). It behaves as
// ZuViewController does for the bar, the document-opening notifications,
// rotation and the idle time-out, without the menu-button removal, the back
// button and the navigation-bar image.
//
// Its load, appear and disappear steps do not pass through the stateful
// list's own set-up: list screens that refresh install their own refresh
// control and drive the load-more state themselves.

#include "platform/foundation/NSNotification.h"
#include "ui/ZuStatefulTableViewController.h"

class ZuTableViewController : public ZuStatefulTableViewController {
 public:
  using ZuStatefulTableViewController::ZuStatefulTableViewController;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLoad() override;

  void onOpenFolderDocument(const NSNotification& notification);
  void onOpenPushedDocument(const NSNotification& notification);

  bool shouldAutorotate() const override;
  std::uint32_t supportedInterfaceOrientations() const override;

  // Records user input for the idle time-out, then passes on.
  std::shared_ptr<UIResponder> nextResponder() override;
};
