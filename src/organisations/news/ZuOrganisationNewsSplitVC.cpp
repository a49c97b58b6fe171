/*
 * Makes the split screen its own delegate on load and answers that no controller is hidden in any
 * orientation.
 */
#include "organisations/news/ZuOrganisationNewsSplitVC.h"

void ZuOrganisationNewsSplitVC::viewDidLoad() {
  UISplitViewController::viewDidLoad();
  setExtendedLayoutIncludesOpaqueBars(true);
  // shared_from_this needs an owner, so the controller has to be held by a shared_ptr before its
  // view loads.
  setDelegate(std::dynamic_pointer_cast<ZuOrganisationNewsSplitVC>(shared_from_this()));
}

bool ZuOrganisationNewsSplitVC::splitViewControllerShouldHideViewControllerInOrientation(UISplitViewController&,
                                                                                        UIViewController&,
                                                                                        UIInterfaceOrientation) {
  return false;
}
