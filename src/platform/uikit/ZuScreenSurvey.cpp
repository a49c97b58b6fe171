/*
 * Surveys the key window as a person with a finger would meet it and writes the result as lines of
 * text. One walk over the visible views collects items, each with a kind, a label and a closure
 * that performs the tap. The report numbers these items from 1, and a tap by number builds the
 * list afresh and runs the closure at that place, so a number holds only while the screen stays as
 * it was reported. Finding the frontmost screen comes first, because the side menu's state and the
 * screen's name depend on it.
 */
#include "platform/uikit/ZuScreenSurvey.h"

#include <cxxabi.h>

#include <cstdlib>
#include <sstream>
#include <typeinfo>

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UICollectionViewCell.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISlidingViewController.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuScreenCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "platform/uikit/internal/ZuViewWalk.h"

namespace {

// The view must already be owned by a shared_ptr. Tap closures keep the pointer made here, so the
// view outlives the walk that found it.
std::shared_ptr<UIView> sharedView(const UIView& view) {
  return std::const_pointer_cast<UIView>(view.shared_from_this());
}

// Whether a finger at the middle of the view's visible part reaches it.
bool isReachableByFinger(const UIView& view, CGRect visibleInWindow) {
  auto self = sharedView(view);
  // The null source view stands for window coordinates, as in UIKit. Using the middle of the
  // visible part lets a half scrolled-off view be tested where it still shows.
  const CGPoint point = self->convertPointFromView({visibleInWindow.midX(), visibleInWindow.midY()}, nullptr);
  return ZuUIDriver::touchedView(self, point) != nullptr;
}

// The texts a person reads inside the view, apart by " | ".
std::string textsReadIn(const UIView& view) {
  std::string out;
  ZuViewWalk::walk(view, [&](const ZuViewWalk::Step& step) {
    // Returning false keeps the walk out of this view's subviews; returning true lets it go on
    // into them.
    if (step.visible.isEmpty()) return false;
    // A button's own title label is read with the button.
    if (&step.view != &view && dynamic_cast<const UIButton*>(step.view.superview().get()) &&
        ZuUIDriver::textOfView(*step.view.superview()).value_or("") != "") {
      return true;
    }
    // Empty texts are dropped before joining, so no stray separators appear: "Save", "" and "Now"
    // give "Save | Now".
    if (auto text = ZuUIDriver::textOfView(step.view); text && !text->empty()) {
      out += (out.empty() ? "" : " | ") + *text;
    }
    return true;
  });
  return out;
}

// Counts from 1 for the reader: section 0, row 2 becomes "1.3".
std::string placeOfPath(const NSIndexPath& path) {
  return std::to_string(path.section + 1) + "." + std::to_string(path.row + 1);
}

// Lists rows from the table's own counts, capped per section and by kSections, rather than from
// the cells found in the view tree. A row without a cell or text still gets an item, labelled by
// its place alone.
void addRows(UITableView& table, std::int64_t rowsPerSection, std::vector<ZuScreenSurvey::Item>& items) {
  auto self = std::static_pointer_cast<UITableView>(sharedView(table));
  const auto sections = std::min(table.numberOfSections(), ZuScreenSurvey::kSections);
  for (std::int64_t section = 0; section < sections; ++section) {
    const auto rows = std::min(table.numberOfRowsInSection(section), rowsPerSection);
    for (std::int64_t row = 0; row < rows; ++row) {
      // The row comes first and the section second; swapped arguments would still compile.
      const auto path = NSIndexPath::indexPathForRowInSection(row, section);
      auto cell = table.cellForRowAtIndexPath(path);
      const std::string texts = cell ? textsReadIn(*cell) : "";
      // The closure holds the table and the path, not the cell, so the tap does not depend on
      // which cell shows the row by then.
      items.push_back({"row", placeOfPath(path) + (texts.empty() ? "" : " " + texts),
                       [self, path] { return ZuUIDriver::selectRow(self, path); }});
    }
  }
}

// Works like addRows, with the item number in the path's row slot so that placeOfPath serves both.
void addTiles(UICollectionView& collection, std::vector<ZuScreenSurvey::Item>& items) {
  auto self = std::static_pointer_cast<UICollectionView>(sharedView(collection));
  for (std::int64_t section = 0; section < std::min(collection.numberOfSections(), ZuScreenSurvey::kSections);
       ++section) {
    const auto count = std::min(collection.numberOfItemsInSection(section), ZuScreenSurvey::kItemsPerSection);
    for (std::int64_t item = 0; item < count; ++item) {
      const auto path = NSIndexPath::indexPathForRowInSection(item, section);
      auto cell = collection.cellForItemAtIndexPath(path);
      const std::string texts = cell ? textsReadIn(*cell) : "";
      items.push_back({"tile", placeOfPath(path) + (texts.empty() ? "" : " " + texts),
                       [self, path] { return ZuUIDriver::selectItem(self, path); }});
    }
  }
}

void addSegments(UISegmentedControl& control, std::vector<ZuScreenSurvey::Item>& items) {
  auto self = std::static_pointer_cast<UISegmentedControl>(sharedView(control));
  for (std::int64_t i = 0; i < control.numberOfSegments(); ++i) {
    // The selected segment is no way on; report() prints it on a line of its own.
    if (i == control.selectedSegmentIndex()) continue;
    // The label falls back to a number counted from 1, while the closure keeps the index counted
    // from 0: an untitled third segment reads "3" and taps index 2.
    items.push_back({"segment", control.titleForSegmentAtIndex(i).value_or(std::to_string(i + 1)),
                     [self, i] { return ZuUIDriver::tapSegment(self, i); }});
  }
}

void addTabs(UITabBar& bar, std::vector<ZuScreenSurvey::Item>& items) {
  std::size_t index = 0;
  for (const auto& subview : bar.subviews()) {
    auto button = std::dynamic_pointer_cast<UIButton>(subview);
    // Only buttons are counted, so other subviews of the bar don't shift the count against
    // selectedIndex().
    if (!button) continue;
    // The number is taken before the selected and hidden buttons are skipped, so later tabs keep
    // their true place.
    const std::size_t number = index++;
    const std::string text = textsReadIn(*button);
    if (number == bar.selectedIndex() || button->isHidden()) continue;
    items.push_back({"tab", text.empty() ? std::to_string(number + 1) : text,
                     [button] { return ZuUIDriver::tapVisiblePart(button); }});
  }
}

bool isDrawerShown(const UISlidingViewController& sliding) {
  return sliding.underLeftViewController() &&
         sliding.currentTopViewPosition() == UISlidingViewController::Position::AnchoredRight;
}

// The sliding container of the window's frontmost screen whose drawer is
// closed, or empty.
std::shared_ptr<UISlidingViewController> closedSideMenu(const UIWindow& window) {
  auto screen = ZuScreenSurvey::frontmostScreen(window);
  auto sliding = screen ? UISlidingViewController::slidingViewControllerOf(*screen) : nullptr;
  // An open drawer gives null here because its rows are then listed as items themselves.
  if (!sliding || !sliding->underLeftViewController() || isDrawerShown(*sliding)) return nullptr;
  return sliding;
}

std::string surveyQuoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // A line break inside a text becomes a space, since each entry of the report must stay on one
    // line.
    out += c == '\n' ? ' ' : c;
  }
  return out + "\"";
}

std::string demangledTypeName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into out.
  // Freeing null after a failure does nothing.
  std::free(name);
  return out;
}

}  // namespace

std::vector<ZuScreenSurvey::Item> ZuScreenSurvey::tappables() {
  std::vector<Item> items;
  auto window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return items;
  // Layout runs first so that the visible parts and hit tests below use current frames.
  window->layoutIfNeeded();
  // Every row of an open side menu: its last rows are as much a way on.
  auto screen = frontmostScreen(*window);
  auto sliding = screen ? UISlidingViewController::slidingViewControllerOf(*screen) : nullptr;
  // The view is asked for only once loaded, because in UIKit reading a controller's view loads it,
  // and a survey should not change the app.
  auto drawer = sliding && isDrawerShown(*sliding) && sliding->underLeftViewController()->isViewLoaded()
                    ? sliding->underLeftViewController()->view()
                    : nullptr;
  ZuViewWalk::walk(*window, [&](const ZuViewWalk::Step& step) {
    if (step.visible.isEmpty()) return false;
    auto& view = const_cast<UIView&>(step.view);
    if (auto table = dynamic_cast<UITableView*>(&view)) {
      const bool inMenu = drawer && view.isDescendantOfView(drawer.get());
      // A table that is covered at its middle lists no rows, yet the walk still enters it for its
      // header and footer.
      if (isReachableByFinger(view, step.visible)) addRows(*table, inMenu ? kSideMenuRows : kRowsPerSection, items);
      // Its header and footer may hold buttons; its rows went whole.
      return true;
    }
    // Rows and tiles were listed through their table or collection; stopping here keeps buttons
    // inside a cell from being listed a second time.
    if (dynamic_cast<UITableViewCell*>(&view) || dynamic_cast<UICollectionViewCell*>(&view)) return false;
    if (auto collection = dynamic_cast<UICollectionView*>(&view)) {
      if (isReachableByFinger(view, step.visible)) addTiles(*collection, items);
      return true;
    }
    if (auto segments = dynamic_cast<UISegmentedControl*>(&view)) {
      if (isReachableByFinger(view, step.visible)) addSegments(*segments, items);
      return false;
    }
    if (auto tabs = dynamic_cast<UITabBar*>(&view)) {
      addTabs(*tabs, items);
      return false;
    }
    if (auto bar = dynamic_cast<UINavigationBar*>(&view)) {
      ZuViewWalk::walk(*bar, [&](const ZuViewWalk::Step& inner) {
        auto button = std::dynamic_pointer_cast<UIButton>(sharedView(inner.view));
        // The back button is left out of the items, as report() gives it the "back" line.
        if (!button || button == bar->backButton()) return true;
        const std::string text = textsReadIn(*button);
        if (!text.empty() && ZuUIDriver::touchedView(button, {button->bounds().midX(), button->bounds().midY()})) {
          items.push_back({"bar", text, [button] { return ZuUIDriver::tap(button); }});
        }
        return false;
      });
      return false;
    }
    if (dynamic_cast<UIButton*>(&view)) {
      // A button drawn with labels of its own reads as them.
      const std::string text = textsReadIn(view);
      // A button without any text is left out, for its item would have nothing to be told by.
      if (!text.empty() && isReachableByFinger(view, step.visible)) {
        auto self = sharedView(view);
        items.push_back({"button", text, [self] { return ZuUIDriver::tapVisiblePart(self); }});
      }
      return false;
    }
    return true;
  });
  if (closedSideMenu(*window)) {
    // Added after the walk, so the menu item comes last and does not shift the other numbers.
    items.push_back({"menu", "side menu", [] { return ZuUIDriver::toggleSlidingMenu(); }});
  }
  return items;
}

bool ZuScreenSurvey::tapItem(std::size_t number) {
  auto items = tappables();
  // The range is checked before indexing: for 0, number - 1 would wrap round to a huge index.
  // Numbers out of range return false without a tap.
  return number >= 1 && number <= items.size() && items[number - 1].tap();
}

// Goes down one level per pass until a screen has nothing further in front. A presented screen
// wins over a container's child; an alert is passed over, so the screen beneath it is returned.
// The result is null only when the window has no root controller.
std::shared_ptr<UIViewController> ZuScreenSurvey::frontmostScreen(const UIWindow& window) {
  auto screen = window.rootViewController();
  while (screen) {
    if (auto presented = screen->presentedViewController();
        presented && !std::dynamic_pointer_cast<UIAlertController>(presented)) {
      screen = presented;
      continue;
    }
    std::shared_ptr<UIViewController> next;
    if (auto sliding = std::dynamic_pointer_cast<UISlidingViewController>(screen)) {
      // With the drawer open, the menu itself counts as the frontmost screen.
      next = isDrawerShown(*sliding) ? sliding->underLeftViewController() : sliding->topViewController();
    } else if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(screen)) {
      next = tabs->selectedViewController();
    } else if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(screen)) {
      next = navigation->topViewController();
    } else {
      // A plain container: its frontmost child that shows.
      for (const auto& child : screen->childViewControllers()) {
        // Later children overwrite earlier ones, so the last one that shows is taken.
        if (child->isViewLoaded() && child->view()->window() && !child->view()->isHidden()) next = child;
      }
    }
    if (!next) break;
    screen = next;
  }
  return screen;
}

std::string ZuScreenSurvey::screenIdentity(const UIViewController& screen) {
  // typeid on the reference yields the object's actual class, not UIViewController. A class
  // app::Home titled "Start" ends up as Home "Start".
  std::string type = demangledTypeName(typeid(screen));
  if (const auto colons = type.rfind("::"); colons != std::string::npos) type = type.substr(colons + 2);
  auto title = screen.title();
  if (!title || title->empty()) {
    // The screen's own title goes first and the navigation item's is the fallback; with neither,
    // the quotes stay empty.
    auto item = const_cast<UIViewController&>(screen).navigationItem();
    title = item ? item->title() : std::nullopt;
  }
  return type + " " + surveyQuoted(title.value_or(""));
}

std::string ZuScreenSurvey::findings(const UIWindow& window) {
  std::string out;
  auto add = [&](const char* check, const std::string& found) {
    std::istringstream lines(found);
    // Each line gets its check's name in front, and an empty result adds nothing.
    for (std::string line; std::getline(lines, line);) out += std::string(check) + ": " + line + "\n";
  };
  // Raw keys go to their own check.
  std::string layout;
  const std::string rawKeys = ZuLayoutCheck::rawKeys(window);
  // The two results are joined without a separator, so the first must end with a line break or its
  // last line would merge with the next.
  std::istringstream problems(ZuLayoutCheck::problems(window) + ZuLayoutCheck::statusBarOverItsScreen(window));
  for (std::string line; std::getline(problems, line);) {
    // The line break is part of the search, so a line that is merely the beginning of a raw-key
    // line is kept.
    if (rawKeys.find(line + "\n") == std::string::npos) layout += line + "\n";
  }
  add("layout", layout);
  add("empty-page", ZuScreenCheck::emptyPages(window));
  add("raw-key", ZuScreenCheck::rawKeys(window));
  add("library-text", ZuScreenCheck::libraryTexts(window));
  add("keyboard", ZuScreenCheck::keyboardsWithoutField(window));
  return out;
}

std::string ZuScreenSurvey::report() {
  std::string out;
  auto window = UIApplication::sharedApplication()->keyWindow();
  // The end line is written even without a window, so a reader can tell a complete report from one
  // cut short.
  if (!window) return "survey: screen (no window)\nsurvey: end\n";
  window->layoutIfNeeded();
  auto screen = frontmostScreen(*window);
  out += "survey: screen " + (screen ? screenIdentity(*screen) : std::string("(none) \"\"")) + "\n";
  if (auto sliding = screen ? UISlidingViewController::slidingViewControllerOf(*screen) : nullptr;
      sliding && isDrawerShown(*sliding)) {
    out += "survey: side menu open\n";
  }
  if (auto alert = ZuUIDriver::presentedAlert()) {
    // An alert without a title is told by its message.
    const std::string title = alert->title().value_or("");
    out += "survey: alert " + surveyQuoted(title.empty() ? alert->message().value_or("") : title) + "\n";
  }
  if (ZuUIDriver::findView([](const UIView& view) {
        auto bar = dynamic_cast<const UINavigationBar*>(&view);
        return bar && bar->showsBackButton();
      })) {
    out += "survey: back\n";
  }
  // What a tap on another tab or segment comes back by.
  ZuViewWalk::walk(*window, [&](const ZuViewWalk::Step& step) {
    if (step.visible.isEmpty()) return false;
    if (auto bar = dynamic_cast<const UITabBar*>(&step.view)) {
      std::size_t index = 0;
      for (const auto& subview : bar->subviews()) {
        if (!dynamic_cast<const UIButton*>(subview.get())) continue;
        // The index grows for each button, hidden or not, which matches the counting in addTabs.
        if (index++ == bar->selectedIndex()) out += "survey: selected tab " + surveyQuoted(textsReadIn(*subview)) + "\n";
      }
      return false;
    }
    if (auto segments = dynamic_cast<const UISegmentedControl*>(&step.view)) {
      if (auto title = segments->titleForSegmentAtIndex(segments->selectedSegmentIndex())) {
        out += "survey: selected segment " + surveyQuoted(*title) + "\n";
      }
      return false;
    }
    return true;
  });
  const auto items = tappables();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // These are the numbers tapItem() takes, as both use the order of tappables().
    out += "survey: item " + std::to_string(i + 1) + " " + items[i].kind + " " + surveyQuoted(items[i].label) + "\n";
  }
  std::istringstream found(findings(*window));
  // The check's name is already in the line, giving for example "survey: finding layout: " and
  // then the problem.
  for (std::string line; std::getline(found, line);) out += "survey: finding " + line + "\n";
  return out + "survey: end\n";
}
