#include "app/signin/ZuShownNavigationBar.h"

#include "platform/uikit/UINavigationController.h"

void ZuShownNavigationBar::showFor(UIViewController& screen) {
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
