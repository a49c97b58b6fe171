/*
 * Builds the files view of one folder when the screen loads, sized to what the bars leave free,
 * and takes it down once the screen is gone. The height comes from the enclosing tab bar and
 * navigation controllers, so the screen has to sit in them before its view loads. A screen that
 * merely gets covered keeps its files view and its place in it.
 */
#include "files/screens/ZuFileViewController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "files/screens/ZuFilesViewer.h"
#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UITabBarController.h"
#include "settings/KemColor.h"

namespace {

// The tab bar controller the screen sits in, through its parents.
std::shared_ptr<UITabBarController> enclosingTabBarController(const UIViewController& screen) {
  for (auto parent = screen.parentViewController(); parent; parent = parent->parentViewController()) {
    if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(parent)) return tabs;
  }
  return nullptr;
}

}  // namespace

ZuFileViewController::ZuFileViewController(std::string rootFolderId)
    : ZuFileViewController(rootFolderId, rootFolderId) {}

ZuFileViewController::ZuFileViewController(std::string folderId, std::string rootFolderId)
    : folderId_(std::move(folderId)), rootFolderId_(std::move(rootFolderId)) {}

void ZuFileViewController::viewDidLoad() {
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  navigationItem()->setTitle(NSBundle::mainBundle()->localizedStringForKeyValueTable("Files", "", std::nullopt));
  CGFloat height = std::floor(view()->height() - 20);
  // Each bar counts only when its controller is there: a 568 high view with a 49 tab bar and a 44
  // navigation bar leaves 548, then 499, then 455.
  if (auto tabs = enclosingTabBarController(*this)) height = std::floor(height - tabs->tabBar()->height());
  if (auto navigation = navigationController()) height = std::floor(height - navigation->navigationBar()->height());
  filesViewer_ = ZuFilesViewer::initWithFrameFolderIdRootFolderIdViewController(
      {0, 0, view()->width(), std::max<CGFloat>(height, 0)}, folderId_, rootFolderId_,
      std::static_pointer_cast<UIViewController>(shared_from_this()));
  view()->addSubview(filesViewer_);
  ZuViewController::viewDidLoad();
}

void ZuFileViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (!filesViewer_ || filesViewer_->viewingDocument()) return;
  auto navigation = navigationController();
  const bool onStack = navigation && std::find(navigation->viewControllers().begin(), navigation->viewControllers().end(),
                                               shared_from_this()) != navigation->viewControllers().end();
  // A sub-folder pushed on top also makes this screen disappear, but it is still on the stack and
  // must find its rows when the person comes back.
  if (onStack) return;
  filesViewer_->clearDocument();
  filesViewer_->removeFromSuperview();
  filesViewer_.reset();
}
