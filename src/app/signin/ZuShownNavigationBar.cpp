#include "app/signin/ZuShownNavigationBar.h"

#include "app/ZuStatusBarStyle.h"
#include "platform/uikit/UINavigationController.h"

void ZuShownNavigationBar::showFor(UIViewController& screen) {
  // The clock stands over the bar, as the form beneath it took the dark one.
  ZuStatusBarStyle::overBars();
  auto navigation = screen.navigationController();
  if (!navigation || shownIn_.lock() == navigation) return;
  shownIn_ = navigation;
  wasHidden_ = navigation->isNavigationBarHidden();
  navigation->setNavigationBarHidden(false);
}

bool ZuShownNavigationBar::restoreAfter(UIViewController& screen) {
  if (screen.parentViewController()) return false;  // still on the stack
  if (auto navigation = shownIn_.lock()) navigation->setNavigationBarHidden(wasHidden_);
  shownIn_.reset();
  return true;
}
