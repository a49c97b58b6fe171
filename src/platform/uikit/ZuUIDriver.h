#pragma once
// ZuUIDriver: drives the headless toolkit as a person would, for tests: taps
// what is on screen, and turns a view tree into text for readable failures.
//
//   ASSERT_TRUE(ZuUIDriver::tap(screen->saveButton()));   // its actions ran
//   EXPECT_EQ(ZuUIDriver::dumpViewTree(*badge),
//             "ZuBadge {0, 0, 22, 22}\n"
//             "  UIView {0, 0, 22, 22}\n"
//             "  UILabel {0, 0, 22, 22} \"7\"\n");
//
// A tap only reaches a view that a person could tap: it is in a window, it and
// its superviews are shown, and nothing else lies over its centre. Before
// touching, the window is laid out.

#include <memory>
#include <string>

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIView.h"

class ZuUIDriver {
 public:
  // Taps the view's centre. NO, without touching anything, when the view is
  // not in a window, is hidden (or inside a hidden view), or something else
  // takes touches at its centre.
  [[nodiscard]] static bool tap(const std::shared_ptr<UIView>& view);

  // Scrolls the row into view and taps its cell, as a person selecting it.
  // NO when the row does not exist or its cell cannot be tapped.
  [[nodiscard]] static bool selectRow(const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath);
  // Scrolls the row into view and swipes it to the left; answers the delete
  // button that shows, or empty.
  static std::shared_ptr<UIButton> swipeRowToDelete(const std::shared_ptr<UITableView>& tableView,
                                                    const NSIndexPath& indexPath);

  // The view and everything below it, one line per view, two spaces of
  // indent per level: the type, the frame and the view's own attributes.
  static std::string dumpViewTree(const UIView& view);

  // The type name of the view, without namespaces.
  static std::string typeName(const UIView& view);
};
