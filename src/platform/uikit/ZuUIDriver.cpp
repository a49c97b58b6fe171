/*
 * Works the app's views as a person would and reads back what they show. Taps and drags lay the
 * window out, hit-test a point and send touches through the shared application, so a covered view
 * is refused. Sliders, date pickers, picker wheels and scroll views are instead driven by calls on
 * the control, once it is known to be in a window and shown. Look-ups gather matches from a walk
 * over the visible views, and textOfView serves both the search by text and screenText. Actions
 * answer false when they could not be carried out.
 */
#include "platform/uikit/ZuUIDriver.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "platform/foundation/ZuDeviceNetwork.h"
#include "platform/foundation/ZuUTF8.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UISlidingViewController.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuScreenRenderer.h"
#include "platform/uikit/internal/ZuViewWalk.h"

namespace {

// A finger put down at the point, in window coordinates, and lifted.
void touchDownAndUp(const std::shared_ptr<UIView>& hit, CGPoint point) {
  auto application = UIApplication::sharedApplication();
  UITouch touch(hit, point, UITouchPhase::Began);
  application->sendEvent(touch);
  // The same touch goes out again with only its phase changed, so the view found at the start also
  // gets the end, even if the first event changed what lies at the point.
  touch.setPhase(UITouchPhase::Ended);
  application->sendEvent(touch);
}

// A view counts as shown only if it and each view above it are neither hidden nor nearly
// transparent. Each alpha is judged alone: 0.05 inside 0.05 passes, though the two together would
// be fainter than the limit. Clipping and covering are not looked at here; callers that care
// hit-test as well. The view must be owned by a shared_ptr, as shared_from_this needs it.
bool isShown(const UIView& view) {
  for (auto v = view.shared_from_this(); v; v = v->superview()) {
    if (v->isHidden() || v->alpha() < 0.01) return false;
  }
  return true;
}

void dump(const UIView& view, int depth, std::string& out) {
  // Two spaces for each level, so a view three levels down is indented by six. A parent comes
  // before its subviews, and each frame is in its parent's coordinates.
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + ZuUIDriver::typeName(view) + " " +
         NSStringFromCGRect(view.frame()) + view.debugAttributes() + "\n";
  for (const auto& subview : view.subviews()) dump(*subview, depth + 1, out);
}

}  // namespace

// Aims at the centre of the bounds, in the view's own coordinates, which is what tapAtPoint
// expects. If the centre is covered or clipped away the tap fails, even where an edge could be
// reached; tapVisiblePart is the one that looks for the part left showing.
bool ZuUIDriver::tap(const std::shared_ptr<UIView>& view) {
  if (!view) return false;
  return tapAtPoint(view, {view->bounds().midX(), view->bounds().midY()});
}

bool ZuUIDriver::tapAtPoint(const std::shared_ptr<UIView>& view, CGPoint pointInView) {
  auto hit = touchedView(view, pointInView);
  if (!hit) return false;
  // Converting to no view gives window coordinates, which the touch needs. The view under the
  // finger gets it, and that may be a subview of the one asked for.
  touchDownAndUp(hit, view->convertPointToView(pointInView, nullptr));
  return true;
}

std::shared_ptr<UIView> ZuUIDriver::touchedView(const std::shared_ptr<UIView>& view, CGPoint pointInView) {
  if (!view) return nullptr;
  // What is on screen is laid out before a person can touch it.
  if (auto key = UIApplication::sharedApplication()->keyWindow()) key->layoutIfNeeded();
  auto window = view->window();
  if (!window) return nullptr;
  // The view may sit in a window other than the key one, so its own window is laid out too before
  // the hit test reads any position.
  window->layoutIfNeeded();
  if (!isShown(*view)) return nullptr;
  auto hit = window->hitTest(view->convertPointToView(pointInView, nullptr));
  // A hit on the view itself or on something inside it counts, such as a label in a cell. A hit on
  // anything else means that another view takes the finger there, so the answer is none.
  if (!hit || !hit->isDescendantOfView(view.get())) return nullptr;
  return hit;
}

namespace {

// Scrolls the row into view and lays the table out; answers the row's cell.
std::shared_ptr<UITableViewCell> bringRowIntoView(UITableView& tableView, const NSIndexPath& indexPath) {
  // A table outside a window is laid out by itself; inside one the whole window is, since the
  // table's size may depend on the views around it.
  auto layOut = [&] {
    if (auto window = tableView.window()) {
      window->layoutIfNeeded();
    } else {
      tableView.layoutIfNeeded();
    }
  };
  // The table's own size first: a scroll measured against a table not laid out yet goes astray.
  layOut();
  // Checked before the scroll, so a row past the end answers no cell instead of being passed on to
  // the table.
  if (indexPath.row < 0 || indexPath.row >= tableView.numberOfRowsInSection(indexPath.section)) return nullptr;
  // Without animation the offset is final at once, and the layout that follows can put the row's
  // cell in place for the look-up below.
  tableView.scrollToRowAtIndexPathAtScrollPositionAnimated(indexPath, UITableViewScrollPosition::None, false);
  layOut();
  return tableView.cellForRowAtIndexPath(indexPath);
}

}  // namespace

// The cell is tapped rather than the table told of a selection, so a row that lies under another
// view answers false and selects nothing.
bool ZuUIDriver::selectRow(const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) {
  auto cell = tableView ? bringRowIntoView(*tableView, indexPath) : nullptr;
  return cell && tap(cell);
}

bool ZuUIDriver::selectItem(const std::shared_ptr<UICollectionView>& collectionView, const NSIndexPath& indexPath) {
  if (!collectionView || indexPath.row < 0 ||
      indexPath.row >= collectionView->numberOfItemsInSection(indexPath.section)) {
    return false;
  }
  // Same order as for a table row: scroll without animation, lay out, and only then ask for the
  // cell, which may not exist while the item is off screen.
  collectionView->scrollToItemAtIndexPathAnimated(indexPath, false);
  if (auto window = collectionView->window()) window->layoutIfNeeded();
  auto cell = collectionView->cellForItemAtIndexPath(indexPath);
  return cell && tap(cell);
}

// Bringing the row into view serves as the check that it exists and has a cell; the swipe itself
// is asked of the table, not made with touches.
std::shared_ptr<UIButton> ZuUIDriver::swipeRowToDelete(const std::shared_ptr<UITableView>& tableView,
                                                       const NSIndexPath& indexPath) {
  if (!tableView || !bringRowIntoView(*tableView, indexPath)) return nullptr;
  return tableView->swipeRowAtIndexPathToDelete(indexPath);
}

std::vector<std::shared_ptr<UIButton>> ZuUIDriver::swipeRow(const std::shared_ptr<UITableView>& tableView,
                                                            const NSIndexPath& indexPath, bool toTheLeft) {
  if (!tableView || !bringRowIntoView(*tableView, indexPath)) return {};
  return tableView->swipeRowAtIndexPathToTheLeft(indexPath, toTheLeft);
}

bool ZuUIDriver::tapSegment(const std::shared_ptr<UISegmentedControl>& control, std::int64_t index) {
  if (!control) return false;
  if (auto window = control->window()) window->layoutIfNeeded();
  auto segment = control->segmentViewAtIndex(index);
  if (!segment) return false;
  // The frame is read after the layout above and taken in the control's coordinates. A segment at
  // x 150, 150 wide and 30 high from y 0, is tapped at {225, 15}.
  const CGRect frame = segment->frame();
  return tapAtPoint(control, {frame.midX(), frame.midY()});
}

bool ZuUIDriver::tapLink(const std::shared_ptr<UITextView>& textView, const std::string& linkText) {
  if (!textView) return false;
  if (auto window = textView->window()) window->layoutIfNeeded();
  for (const auto& link : textView->links()) {
    // Part of a link's text is enough, so "terms" finds "the terms of use". The first link that
    // contains it decides the result, and later ones are not tried.
    if (textView->text().substr(link.range.location, link.range.length).find(linkText) == std::string::npos) continue;
    const CGRect drawn = textView->firstRectForRange(link.range);
    // An empty rectangle means that the link is not drawn anywhere to tap. The first rectangle is
    // used because a link that wraps has one on each line, and the middle of them all could miss
    // the text.
    return drawn.width() > 0 && tapAtPoint(textView, {drawn.midX(), drawn.midY()});
  }
  return false;
}

bool ZuUIDriver::slide(const std::shared_ptr<UISlider>& slider, float value) {
  // No touch is sent from here, so no hit test would refuse a slider that cannot be used; these
  // checks stand in for it.
  if (!slider || !slider->window() || !isShown(*slider) || !slider->isEnabled()) return false;
  slider->dragToValue(value);
  return true;
}

namespace {

// Focuses the input as a person does, by tapping it.
bool focus(const std::shared_ptr<UIView>& input) {
  // An input that already has the focus is not tapped again, so typing can go on even when a tap
  // could not reach it.
  if (input->isFirstResponder()) return true;
  // A tap that lands is not enough, since the input may decline the focus; only the state
  // afterwards tells.
  return ZuUIDriver::tap(input) && input->isFirstResponder();
}

}  // namespace

bool ZuUIDriver::typeText(const std::shared_ptr<UIView>& input, const std::string& text) {
  auto field = std::dynamic_pointer_cast<UITextField>(input);
  auto textView = std::dynamic_pointer_cast<UITextView>(input);
  // Any other kind of view is turned down before it is tapped, so a wrong argument has no effect
  // on the screen.
  if ((!field && !textView) || !focus(input)) return false;
  std::size_t i = 0;
  while (i < text.size()) {
    // Steps by whole UTF-8 characters, so the two bytes of "é" arrive in one insertText call and
    // not as two broken halves.
    const std::size_t next = ZuUTF8::nextPosition(text, i);
    const std::string character = text.substr(i, next - i);
    // In a one-line field a line break is the return key, so "hi\n" makes two inserts and one
    // press of return. A text view gets the line break as text.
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

bool ZuUIDriver::pressDelete(const std::shared_ptr<UIView>& input, std::int64_t times) {
  // Unlike typeText this never taps to gain the focus; the input must have it already.
  if (!input || !input->isFirstResponder()) return false;
  auto field = std::dynamic_pointer_cast<UITextField>(input);
  auto textView = std::dynamic_pointer_cast<UITextView>(input);
  // A character takes a byte at least, so the text's bytes bound the presses.
  const std::size_t length = field ? field->text().size() : textView ? textView->text().size() : 0;
  // A huge count stays cheap: 1000 presses on a text of 5 bytes become 5. With characters of
  // several bytes some of the presses fall on an already empty text. A count of zero or less
  // presses nothing and still answers true.
  const std::int64_t presses = std::min<std::int64_t>(times, static_cast<std::int64_t>(length));
  for (std::int64_t i = 0; i < presses; ++i) {
    if (field) field->deleteBackward();
    if (textView) textView->deleteBackward();
  }
  return true;
}

bool ZuUIDriver::typeIntoFocusedField(const std::string& text) {
  auto window = UIApplication::sharedApplication()->keyWindow();
  // The first responder need not be a view; a screen can be one too, and then the cast gives
  // nothing and the answer is false. For a view, typeText finds the focus in place and sends no
  // tap.
  auto focused = window ? std::dynamic_pointer_cast<UIView>(window->firstResponder()) : nullptr;
  return focused && typeText(focused, text);
}

bool ZuUIDriver::pickDate(const std::shared_ptr<UIDatePicker>& picker, std::chrono::system_clock::time_point date) {
  if (!picker || !picker->window() || !isShown(*picker) || !picker->isEnabled()) return false;
  picker->pickDate(date);
  return true;
}

bool ZuUIDriver::tapOutside(const std::shared_ptr<UIView>& view) {
  auto window = UIApplication::sharedApplication()->keyWindow();
  if (!view || !window || view->window() != window) return false;
  window->layoutIfNeeded();
  // In window coordinates, like the candidate points it is compared with.
  const CGRect area = view->convertRectToView(view->bounds(), nullptr);
  // The inset keeps the points off the window's very edge, where a right or bottom coordinate no
  // longer counts as inside. A 320 by 480 window gives x from 2 to 318 and y from 2 to 478.
  const CGRect inside = CGRectInset(window->bounds(), 2, 2);
  const CGPoint candidates[] = {
      {inside.minX(), inside.minY()}, {inside.maxX(), inside.minY()}, {inside.minX(), inside.maxY()},
      {inside.maxX(), inside.maxY()}, {inside.midX(), inside.minY()}, {inside.midX(), inside.maxY()},
      {inside.minX(), inside.midY()}, {inside.maxX(), inside.midY()},
  };
  // Corners come first, then the middles of the sides. The first point outside the view's
  // rectangle is the only one touched, and whatever lies there gets a real tap, a button included.
  // A view that fills the window leaves no point, so the answer is false.
  for (const CGPoint point : candidates) {
    if (area.containsPoint(point)) continue;
    auto hit = window->hitTest(point);
    if (!hit) return false;
    touchDownAndUp(hit, point);
    return true;
  }
  return false;
}

std::shared_ptr<UIAlertController> ZuUIDriver::presentedAlert() {
  auto window = UIApplication::sharedApplication()->keyWindow();
  auto screen = window ? window->rootViewController() : nullptr;
  if (!screen) return nullptr;
  while (auto presented = screen->presentedViewController()) screen = presented;
  // Only the topmost presented screen is looked at, so an alert with another screen presented over
  // it is not found, and the cast gives nothing when the top is no alert.
  return std::dynamic_pointer_cast<UIAlertController>(screen);
}

bool ZuUIDriver::tapAlertButton(const std::string& title) {
  auto alert = presentedAlert();
  if (!alert) return false;
  for (const auto& action : alert->actions()) {
    // The title must match exactly, and the first action that has it decides. If the alert has no
    // button for it, tap gets null and answers false.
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
  // Taken through a reference to a polymorphic class, this names the object's real class and not
  // UIView.
  const char* mangled = typeid(view).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates its result with malloc, so it is released with free, and only after
  // the name was copied. On failure the pointer is null, which free accepts.
  std::free(demangled);
  // Keeps what follows the last "::", so "(anonymous namespace)::Things" becomes "Things".
  const auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool ZuUIDriver::writePNGOfView(const std::shared_ptr<UIView>& view, const std::string& path) {
  if (!view) return false;
  if (auto window = view->window()) window->layoutIfNeeded();
  // Needed for a view that is in no window, which the line above does not reach.
  view->layoutIfNeeded();
  return ZuScreenRenderer().writePNGOfViewToFile(*view, path);
}

bool ZuUIDriver::writeScreenPNG(const std::string& path) {
  auto window = UIApplication::sharedApplication()->keyWindow();
  return window && writePNGOfView(window, path);
}

namespace {

// The window a look-up searches, laid out: the root's, else the key window.
std::shared_ptr<UIView> searchRoot(const std::shared_ptr<UIView>& root) {
  std::shared_ptr<UIView> searched = root;
  if (!searched) searched = UIApplication::sharedApplication()->keyWindow();
  if (!searched) return nullptr;
  if (auto window = searched->window()) window->layoutIfNeeded();
  searched->layoutIfNeeded();
  return searched;
}

std::vector<std::shared_ptr<UIView>> shownViews(const std::shared_ptr<UIView>& root,
                                                const std::function<bool(const UIView&)>& matches) {
  std::vector<std::shared_ptr<UIView>> found;
  auto searched = searchRoot(root);
  if (!searched) return found;
  ZuViewWalk::walk(*searched, [&](const ZuViewWalk::Step& step) {
    // Views with no visible part are passed over without asking the predicate. The walk goes on
    // after a match, so the result holds the matches in the order the walk met them.
    if (!step.visible.isEmpty() && matches(step.view)) {
      found.push_back(std::const_pointer_cast<UIView>(step.view.shared_from_this()));
    }
    return true;
  });
  return found;
}

void tellDelegate(UIScrollView& scrollView, const std::function<void(UIScrollViewDelegate&)>& call) {
  if (auto delegate = scrollView.delegate()) call(*delegate);
}

// What a finger needs in order to drag: scroll and pullToRefresh both refuse to touch the offset
// or the delegate without it.
bool canDrag(const std::shared_ptr<UIScrollView>& scrollView) {
  return scrollView && scrollView->window() && isShown(*scrollView) && scrollView->isScrollEnabled() &&
         scrollView->isUserInteractionEnabled();
}

}  // namespace

// No value means a kind of view that has no text of its own, which differs from a label whose text
// is empty.
std::optional<std::string> ZuUIDriver::textOfView(const UIView& view) {
  if (auto label = dynamic_cast<const UILabel*>(&view)) return label->text();
  if (auto button = dynamic_cast<const UIButton*>(&view)) {
    // A button drawn only by its image reads as its accessibility label.
    auto title = button->currentTitle();
    if ((!title || title->empty()) && !button->accessibilityLabel().empty()) return button->accessibilityLabel();
    return title;
  }
  if (auto field = dynamic_cast<const UITextField*>(&view)) {
    // An empty field reads as its placeholder, so it can be found by it. Otherwise this is the
    // field's real text, while screenText writes what the field shows.
    return field->text().empty() && field->placeholder() ? *field->placeholder() : field->text();
  }
  if (auto textView = dynamic_cast<const UITextView*>(&view)) return textView->text();
  return std::nullopt;
}

std::shared_ptr<UIView> ZuUIDriver::findView(const std::function<bool(const UIView&)>& matches,
                                             const std::shared_ptr<UIView>& root) {
  auto found = shownViews(root, matches);
  return found.empty() ? nullptr : found.front();
}

std::shared_ptr<UIView> ZuUIDriver::findViewWithText(const std::string& text, const std::shared_ptr<UIView>& root) {
  // The whole text must be equal, so "News" does not find "News today". A view without text
  // compares unequal to any string, the empty one included.
  return findView([&](const UIView& view) { return textOfView(view) == text; }, root);
}

std::shared_ptr<UIView> ZuUIDriver::findViewWithIdentifier(const std::string& identifier,
                                                           const std::shared_ptr<UIView>& root) {
  return findView([&](const UIView& view) { return view.accessibilityIdentifier() == identifier; }, root);
}

std::shared_ptr<UIView> ZuUIDriver::findViewWithTag(std::int64_t tag, const std::shared_ptr<UIView>& root) {
  return findView([&](const UIView& view) { return view.tag() == tag; }, root);
}

bool ZuUIDriver::tapVisiblePart(const std::shared_ptr<UIView>& view) {
  if (!view || !searchRoot(view) || !isShown(*view)) return false;
  auto window = view->window();
  if (!window) return false;
  // The view's rectangle in window coordinates, cut down by each ancestor that clips. A row from y
  // 420 to 500 in a list that ends at y 440 keeps 420 to 440 and is tapped at y 430; its full
  // centre, y 460, would lie outside the list.
  const CGRect visible = [&] {
    CGRect rect = view->convertRectToView(view->bounds(), nullptr);
    for (auto v = view->superview(); v; v = v->superview()) {
      if (v->clipsToBounds()) rect = CGRectIntersection(rect, v->convertRectToView(v->bounds(), nullptr));
    }
    return rect;
  }();
  if (visible.isEmpty()) return false;
  const CGPoint point{visible.midX(), visible.midY()};
  auto hit = window->hitTest(point);
  // The hit may also be an ancestor: a label that takes no touches lets them through to the row or
  // button holding it, and tapping the label's text means tapping that. A view that is neither
  // inside nor around this one is covering it, so the tap is refused.
  if (!hit || (!hit->isDescendantOfView(view.get()) && !view->isDescendantOfView(hit.get()))) return false;
  touchDownAndUp(hit, point);
  return true;
}

bool ZuUIDriver::tapText(const std::string& text) { return tapVisiblePart(findViewWithText(text)); }

bool ZuUIDriver::tapIdentifier(const std::string& identifier) {
  return tapVisiblePart(findViewWithIdentifier(identifier));
}

bool ZuUIDriver::pickSegmentWithTitle(const std::string& title) {
  // The static cast holds because the predicate accepts nothing but segmented controls. No match
  // gives null, which is checked below.
  auto control = std::static_pointer_cast<UISegmentedControl>(findView([&](const UIView& view) {
    auto segments = dynamic_cast<const UISegmentedControl*>(&view);
    if (!segments) return false;
    for (std::int64_t i = 0; i < segments->numberOfSegments(); ++i) {
      if (segments->titleForSegmentAtIndex(i) == title) return true;
    }
    return false;
  }));
  if (!control) return false;
  // The search answered only the control, so the segment's index is looked up again.
  for (std::int64_t i = 0; i < control->numberOfSegments(); ++i) {
    if (control->titleForSegmentAtIndex(i) == title) return tapSegment(control, i);
  }
  return false;
}

bool ZuUIDriver::scroll(const std::shared_ptr<UIScrollView>& scrollView, CGPoint distance) {
  if (!canDrag(scrollView)) return false;
  const UIEdgeInsets inset = scrollView->contentInset();
  const CGSize content = scrollView->contentSize();
  const CGSize size = scrollView->bounds().size;
  // The upper limit is raised to the lower one when the content is smaller than the view: 300
  // points in a view of 480 would give a limit of -180, which becomes 0, so the offset stays at
  // the top. With 1000 points of content in the same view and no insets, an offset of 400 moved by
  // 300 stops at 520.
  auto within = [](CGFloat value, CGFloat low, CGFloat high) {
    return std::max(low, std::min(value, std::max(low, high)));
  };
  const CGPoint from = scrollView->contentOffset();
  const CGPoint to{within(from.x + distance.x, -inset.left, content.width + inset.right - size.width),
                   within(from.y + distance.y, -inset.top, content.height + inset.bottom - size.height)};
  // The delegate hears of the drag around the change of offset, in the order of a real one. The
  // end is told without deceleration because the content is already where it will stay.
  tellDelegate(*scrollView, [&](UIScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*scrollView); });
  scrollView->setContentOffset(to);
  tellDelegate(*scrollView,
               [&](UIScrollViewDelegate& d) { d.scrollViewDidEndDraggingWillDecelerate(*scrollView, false); });
  // Lays out what the new offset brings into view. The answer is true even when the content was at
  // its limit and did not move.
  if (auto window = scrollView->window()) window->layoutIfNeeded();
  return true;
}

bool ZuUIDriver::pullToRefresh(const std::shared_ptr<UIScrollView>& scrollView) {
  if (!canDrag(scrollView) || !scrollView->refreshControl()) return false;
  // Far enough past the top for the control to take it.
  constexpr CGFloat kPull = 80;
  // The resting offset at the top is minus the inset: with an inset of 64 it is -64, and the pull
  // goes to -144.
  const CGPoint rest{scrollView->contentOffsetX(), -scrollView->contentInsetTop()};
  tellDelegate(*scrollView, [&](UIScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*scrollView); });
  scrollView->setContentOffset({rest.x, rest.y - kPull});
  tellDelegate(*scrollView,
               [&](UIScrollViewDelegate& d) { d.scrollViewDidEndDraggingWillDecelerate(*scrollView, true); });
  auto control = scrollView->refreshControl();
  // The control may have begun refreshing by itself when the offset moved or the drag ended;
  // without this check the action would be sent twice. A disabled control is pulled but starts
  // nothing.
  if (control->isEnabled() && !control->isRefreshing()) {
    control->beginRefreshing();
    control->sendActionsForControlEvents(UIControlEventValueChanged);
  }
  scrollView->setContentOffset(rest);
  if (auto window = scrollView->window()) window->layoutIfNeeded();
  return true;
}

bool ZuUIDriver::swipe(const std::shared_ptr<UIView>& view, CGPoint direction) {
  constexpr CGFloat kLength = 100;
  const CGFloat norm = std::hypot(direction.x, direction.y);
  // A direction of no length has no end point, and dividing by it below would give no usable
  // number.
  if (!view || norm == 0) return false;
  const CGPoint start{view->bounds().midX(), view->bounds().midY()};
  // Only the direction counts, not its length: {3, 4} has length 5, so the finger ends 60 to the
  // right of the centre and 80 below it.
  return drag(view, {start, {start.x + direction.x / norm * kLength, start.y + direction.y / norm * kLength}});
}

bool ZuUIDriver::drag(const std::shared_ptr<UIView>& view, const std::vector<CGPoint>& points) {
  if (points.empty() || !view || !searchRoot(view) || !isShown(*view) || !view->window()) return false;
  auto window = view->window();
  const CGPoint start = view->convertPointToView(points.front(), nullptr);
  // The view under the first point holds the touch for the whole drag, even once the finger has
  // left it.
  auto hit = window->hitTest(start);
  if (!hit || !hit->isDescendantOfView(view.get())) return false;
  auto application = UIApplication::sharedApplication();
  UITouch touch(hit, start, UITouchPhase::Began);
  application->sendEvent(touch);
  touch.setPhase(UITouchPhase::Moved);
  // The first point was already sent as the start of the touch. With a single point no move is
  // sent, and the drag comes down to a tap.
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Converted anew at each step, so if the view follows the finger, the later points are
    // measured from where it has moved to.
    touch.setLocationInWindow(view->convertPointToView(points[i], nullptr));
    application->sendEvent(touch);
  }
  touch.setPhase(UITouchPhase::Ended);
  application->sendEvent(touch);
  return true;
}

bool ZuUIDriver::pickRow(const std::shared_ptr<UIPickerView>& picker, std::int64_t row, std::int64_t component) {
  return picker && picker->window() && isShown(*picker) && picker->pickRowInComponent(row, component);
}

void ZuUIDriver::setNetworkStatus(std::int32_t status) { ZuDeviceNetwork::current()->setStatus(status); }

bool ZuUIDriver::goBack() {
  auto bars = shownViews(nullptr, [](const UIView& view) {
    auto bar = dynamic_cast<const UINavigationBar*>(&view);
    return bar && bar->showsBackButton();
  });
  // When several bars show a back button, the one the walk met last is used. The static cast holds
  // because the predicate above lets only navigation bars through.
  return !bars.empty() && tap(std::static_pointer_cast<UINavigationBar>(bars.back())->backButton());
}

namespace {

// The sliding containers among the screen and the screens it holds or presents.
void collectSlidingContainers(const std::shared_ptr<UIViewController>& screen,
                              std::vector<std::shared_ptr<UISlidingViewController>>& found) {
  if (!screen) return;
  // A container is added before the screens it holds, and those before the ones it presents, so
  // the end of the list is the deepest or the latest presented.
  if (auto sliding = std::dynamic_pointer_cast<UISlidingViewController>(screen)) found.push_back(sliding);
  for (const auto& child : screen->childViewControllers()) collectSlidingContainers(child, found);
  // A child can answer the screen that its ancestor presented. Following it only from the screen
  // that really presents it keeps it from being collected more than once.
  if (screen->presentedViewController() && screen->presentedViewController()->presentingViewController() == screen) {
    collectSlidingContainers(screen->presentedViewController(), found);
  }
}

}  // namespace

bool ZuUIDriver::toggleSlidingMenu() {
  auto window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return false;
  std::vector<std::shared_ptr<UISlidingViewController>> found;
  collectSlidingContainers(window->rootViewController(), found);
  // Goes from the end, so a container nested in another, or presented over it, is tried before the
  // outer one.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    // It must have a left drawer and be on screen. Whether the view is loaded is asked before
    // view(), since asking for the view can itself load it.
    auto& sliding = *it;
    if (!sliding->underLeftViewController() || !sliding->isViewLoaded() || !sliding->view()->window() ||
        !isShown(*sliding->view())) {
      continue;
    }
    sliding->toggleUnderLeftAnimated(true);
    return true;
  }
  return false;
}

bool ZuUIDriver::tapTab(const std::string& title) {
  auto bars = shownViews(nullptr, [](const UIView& view) { return dynamic_cast<const UITabBar*>(&view) != nullptr; });
  if (bars.empty()) return false;
  // Searches only inside the last bar found, so a button elsewhere on the screen with the same
  // title is not taken for the tab.
  auto tab = findView(
      [&](const UIView& view) {
        auto button = dynamic_cast<const UIButton*>(&view);
        return button && button->currentTitle() == title;
      },
      bars.back());
  return tab && tapVisiblePart(tab);
}

namespace {

// How a person reads the view's text on screen, or nothing.
std::optional<std::string> readableText(const UIView& view) {
  auto text = ZuUIDriver::textOfView(view);
  if (!text || text->empty()) return std::nullopt;
  if (auto button = dynamic_cast<const UIButton*>(view.superview().get())) {
    // A button's own title label is read with the button; a label placed
    // inside it is what the person taps, so it reads as a button too.
    if (button->titleLabel().get() == &view) return std::nullopt;
    if (dynamic_cast<const UILabel*>(&view)) return "[" + *text + "]";
  }
  if (dynamic_cast<const UIButton*>(&view)) return "[" + *text + "]";
  if (auto field = dynamic_cast<const UITextField*>(&view)) {
    // Round brackets mark a placeholder: an empty field reads "{(Name)}", and one with "Ann" typed
    // in reads "{Ann}".
    if (field->text().empty()) return "{(" + *text + ")}";
    return "{" + field->shownText() + "}";
  }
  // Only what a person can type into reads as a field.
  if (auto textView = dynamic_cast<const UITextView*>(&view); textView && textView->isEditable()) {
    return "{" + *text + "}";
  }
  // The placeholder an empty text view shows inside it.
  if (auto owner = dynamic_cast<const UITextView*>(view.superview().get());
      owner && owner->isEditable() && owner->text().empty() && dynamic_cast<const UILabel*>(&view)) {
    return "{(" + *text + ")}";
  }
  return text;
}

// "row N:" of a table cell, or nothing for any other view.
std::optional<std::string> rowPrefix(const UIView& view) {
  auto cell = dynamic_cast<const UITableViewCell*>(&view);
  if (!cell) return std::nullopt;
  for (auto v = view.superview(); v; v = v->superview()) {
    auto table = std::dynamic_pointer_cast<UITableView>(v);
    // Climbs until it meets a table, as the cell need not be the table's direct subview.
    if (!table) continue;
    auto path = table->indexPathForCell(*cell);
    // A cell that the table has no place for, and one outside any table, still reads as a row, but
    // without a number.
    if (!path) break;
    std::string row = std::to_string(path->row + 1);
    // Counted from 1, with the section left out for the first one: section 0, row 2 gives "row 3:"
    // and section 1, row 0 gives "row 2.1:".
    return "row " + (path->section == 0 ? row : std::to_string(path->section + 1) + "." + row) + ":";
  }
  return "row:";
}

}  // namespace

std::string ZuUIDriver::screenText() {
  auto window = searchRoot(nullptr);
  if (!window) return "(no window)\n";
  std::string out;
  // The line that a row or a bar gathers while the walk is inside it.
  std::optional<std::string> line;
  // The view whose line is being gathered, compared by address. There is one at a time, so a bar
  // or row met inside another adds its texts to the outer line and starts none of its own.
  const UIView* gatherer = nullptr;
  ZuViewWalk::walk(
      *window,
      [&](const ZuViewWalk::Step& step) {
        if (step.visible.isEmpty()) return false;
        if (!gatherer) {
          line = rowPrefix(step.view);
          if (!line && dynamic_cast<const UINavigationBar*>(&step.view)) line = "bar:";
          if (line) gatherer = &step.view;
        }
        // The first text follows the prefix after a space and the next ones after a bar, as in
        // "row 2: News | Today". A text that itself ends with a colon is followed by a space too,
        // giving "row 1: Name: Bob".
        if (auto text = readableText(step.view)) {
          if (gatherer) {
            *line += (line->ends_with(":") ? " " : " | ") + *text;
          } else {
            out += *text + "\n";
          }
        }
        return true;
      },
      [&](const ZuViewWalk::Step& step) {
        // Called for each view as the walk leaves it, but only leaving the gatherer ends the line.
        // A row without any text is still written, as its bare prefix.
        if (&step.view != gatherer) return;
        out += *line + "\n";
        gatherer = nullptr;
      });
  return out;
}
