#include "platform/uikit/ZuUIDriver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UITextView.h"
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
  return tapAtPoint(view, {view->bounds().midX(), view->bounds().midY()});
}

bool ZuUIDriver::tapAtPoint(const std::shared_ptr<UIView>& view, CGPoint pointInView) {
  if (!view) return false;
  // What is on screen is laid out before a person can touch it.
  if (auto key = UIApplication::sharedApplication()->keyWindow()) key->layoutIfNeeded();
  auto window = view->window();
  if (!window) return false;
  window->layoutIfNeeded();
  if (!isShown(*view)) return false;
  const CGPoint point = view->convertPointToView(pointInView, nullptr);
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

bool ZuUIDriver::selectItem(const std::shared_ptr<UICollectionView>& collectionView, const NSIndexPath& indexPath) {
  if (!collectionView || indexPath.row < 0 ||
      indexPath.row >= collectionView->numberOfItemsInSection(indexPath.section)) {
    return false;
  }
  collectionView->scrollToItemAtIndexPathAnimated(indexPath, false);
  if (auto window = collectionView->window()) window->layoutIfNeeded();
  auto cell = collectionView->cellForItemAtIndexPath(indexPath);
  return cell && tap(cell);
}

std::shared_ptr<UIButton> ZuUIDriver::swipeRowToDelete(const std::shared_ptr<UITableView>& tableView,
                                                       const NSIndexPath& indexPath) {
  if (!tableView || !bringRowIntoView(*tableView, indexPath)) return nullptr;
  return tableView->swipeRowAtIndexPathToDelete(indexPath);
}

bool ZuUIDriver::tapSegment(const std::shared_ptr<UISegmentedControl>& control, std::int64_t index) {
  if (!control) return false;
  if (auto window = control->window()) window->layoutIfNeeded();
  auto segment = control->segmentViewAtIndex(index);
  if (!segment) return false;
  const CGRect frame = segment->frame();
  return tapAtPoint(control, {frame.midX(), frame.midY()});
}

bool ZuUIDriver::slide(const std::shared_ptr<UISlider>& slider, float value) {
  if (!slider || !slider->window() || !isShown(*slider) || !slider->isEnabled()) return false;
  slider->dragToValue(value);
  return true;
}

namespace {

// Focuses the input as a person does, by tapping it.
bool focus(const std::shared_ptr<UIView>& input) {
  if (input->isFirstResponder()) return true;
  return ZuUIDriver::tap(input) && input->isFirstResponder();
}

}  // namespace

bool ZuUIDriver::typeText(const std::shared_ptr<UIView>& input, const std::string& text) {
  auto field = std::dynamic_pointer_cast<UITextField>(input);
  auto textView = std::dynamic_pointer_cast<UITextView>(input);
  if ((!field && !textView) || !focus(input)) return false;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t next = ZuUTF8::nextPosition(text, i);
    const std::string character = text.substr(i, next - i);
    if (field && character == "\n") {
      field->returnKeyPressed();
    } else if (field) {
      field->insertText(character);
    } else {
      textView->insertText(character);
    }
    i = next;
  }
  return true;
}

bool ZuUIDriver::pressDelete(const std::shared_ptr<UIView>& input) {
  if (!input || !input->isFirstResponder()) return false;
  if (auto field = std::dynamic_pointer_cast<UITextField>(input)) field->deleteBackward();
  if (auto textView = std::dynamic_pointer_cast<UITextView>(input)) textView->deleteBackward();
  return true;
}

std::shared_ptr<UIAlertController> ZuUIDriver::presentedAlert() {
  auto window = UIApplication::sharedApplication()->keyWindow();
  auto screen = window ? window->rootViewController() : nullptr;
  if (!screen) return nullptr;
  while (auto presented = screen->presentedViewController()) screen = presented;
  return std::dynamic_pointer_cast<UIAlertController>(screen);
}

bool ZuUIDriver::tapAlertButton(const std::string& title) {
  auto alert = presentedAlert();
  if (!alert) return false;
  for (const auto& action : alert->actions()) {
    if (action->title() == title) return tap(alert->buttonForAction(*action));
  }
  return false;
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
