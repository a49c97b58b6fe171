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

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISlider.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIView.h"

class ZuUIDriver {
 public:
  // Taps the view's centre. NO, without touching anything, when the view is
  // not in a window, is hidden (or inside a hidden view), or something else
  // takes touches at its centre.
  [[nodiscard]] static bool tap(const std::shared_ptr<UIView>& view);
  // Taps the point, in the view's coordinates; the same conditions, with the
  // touch going to whatever is frontmost there inside the view.
  [[nodiscard]] static bool tapAtPoint(const std::shared_ptr<UIView>& view, CGPoint point);
  // Taps the segment's middle.
  [[nodiscard]] static bool tapSegment(const std::shared_ptr<UISegmentedControl>& control, std::int64_t index);
  // Drags the slider's thumb to the value.
  [[nodiscard]] static bool slide(const std::shared_ptr<UISlider>& slider, float value);

  // Taps the text field or text view (unless it is being edited) and types
  // the text one character at a time; "\n" in a text field presses return.
  // NO when the input would not take the focus.
  [[nodiscard]] static bool typeText(const std::shared_ptr<UIView>& input, const std::string& text);
  // Presses the delete key once.
  [[nodiscard]] static bool pressDelete(const std::shared_ptr<UIView>& input);

  // The alert or action sheet shown over the key window, or empty.
  static std::shared_ptr<UIAlertController> presentedAlert();
  // Taps the button of that title on the alert shown; NO when there is no
  // alert or no such enabled button.
  [[nodiscard]] static bool tapAlertButton(const std::string& title);

  // Scrolls the row into view and taps its cell, as a person selecting it.
  // NO when the row does not exist or its cell cannot be tapped.
  [[nodiscard]] static bool selectRow(const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath);
  // Scrolls the item into view and taps its cell.
  [[nodiscard]] static bool selectItem(const std::shared_ptr<UICollectionView>& collectionView,
                                       const NSIndexPath& indexPath);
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
