#pragma once
// ZuOrganisationNewsSplitVC: the news list and its detail side by side. It
// is its own delegate and never hides the list.
//
//   auto split = std::make_shared<ZuOrganisationNewsSplitVC>();
//   split->setViewControllers({list, detail});
//   navigation->pushViewControllerAnimated(split, true);

#include "platform/uikit/UISplitViewController.h"

class ZuOrganisationNewsSplitVC : public UISplitViewController, public UISplitViewControllerDelegate {
 public:
  void viewDidLoad() override;
  bool splitViewControllerShouldHideViewControllerInOrientation(UISplitViewController& split,
                                                                UIViewController& viewController,
                                                                UIInterfaceOrientation orientation) override;
};
