#include "platform/uikit/ZuUIDriver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIWindow.h"

namespace {

bool isShown(const UIView& view) {
  for (auto v = view.shared_from_this(); v; v = v->superview()) {
    if (v->isHidden() || v->alpha() < 0.01) return false;
  }
  return true;
}

void dump(const UIView& view, int depth, std::string& out) {
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + ZuUIDriver::typeName(view) + " " +
         NSStringFromCGRect(view.frame()) + view.debugAttributes() + "\n";
  for (const auto& subview : view.subviews()) dump(*subview, depth + 1, out);
}

}  // namespace

bool ZuUIDriver::tap(const std::shared_ptr<UIView>& view) {
  if (!view) return false;
  // What is on screen is laid out before a person can touch it.
  if (auto key = UIApplication::sharedApplication()->keyWindow()) key->layoutIfNeeded();
  auto window = view->window();
  if (!window) return false;
  window->layoutIfNeeded();
  if (!isShown(*view)) return false;
  const CGPoint point = view->convertPointToView({view->bounds().midX(), view->bounds().midY()}, nullptr);
  auto hit = window->hitTest(point);
  if (!hit || !hit->isDescendantOfView(view.get())) return false;
  auto application = UIApplication::sharedApplication();
  UITouch touch(hit, point, UITouchPhase::Began);
  application->sendEvent(touch);
  touch.setPhase(UITouchPhase::Ended);
  application->sendEvent(touch);
  return true;
}

namespace {

// Scrolls the row into view and lays the table out; answers the row's cell.
std::shared_ptr<UITableViewCell> bringRowIntoView(UITableView& tableView, const NSIndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= tableView.numberOfRowsInSection(indexPath.section)) return nullptr;
  tableView.scrollToRowAtIndexPathAtScrollPositionAnimated(indexPath, UITableViewScrollPosition::None, false);
  if (auto window = tableView.window()) {
    window->layoutIfNeeded();
  } else {
    tableView.layoutIfNeeded();
  }
  return tableView.cellForRowAtIndexPath(indexPath);
}

}  // namespace

bool ZuUIDriver::selectRow(const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) {
  auto cell = tableView ? bringRowIntoView(*tableView, indexPath) : nullptr;
  return cell && tap(cell);
}

std::shared_ptr<UIButton> ZuUIDriver::swipeRowToDelete(const std::shared_ptr<UITableView>& tableView,
                                                       const NSIndexPath& indexPath) {
  if (!tableView || !bringRowIntoView(*tableView, indexPath)) return nullptr;
  return tableView->swipeRowAtIndexPathToDelete(indexPath);
}

std::string ZuUIDriver::dumpViewTree(const UIView& view) {
  std::string out;
  dump(view, 0, out);
  return out;
}

std::string ZuUIDriver::typeName(const UIView& view) {
  const char* mangled = typeid(view).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  const auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}
