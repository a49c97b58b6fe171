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
// Tests find views as a person does, by their text, identifier, tag or type
// (see "Finding views"), rather than by position.
//
// A tap only reaches a view that a person could tap: it is in a window, it and
// its superviews are shown, and nothing else lies over its centre. Before
// touching, the window is laid out.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UIPickerView.h"
#include "platform/uikit/UIDatePicker.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISlider.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextView.h"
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
  // The frontmost view inside `view` that a finger at the point, in the
  // view's coordinates, lands on, after laying out what is on screen; none
  // under tap's conditions. The touch drivers share it.
  static std::shared_ptr<UIView> touchedView(const std::shared_ptr<UIView>& view, CGPoint point);
  // Taps the segment's middle.
  [[nodiscard]] static bool tapSegment(const std::shared_ptr<UISegmentedControl>& control, std::int64_t index);
  // Taps the middle of the first link of the text view whose text holds
  // `linkText`; NO when no link holds it, or under tap's conditions.
  [[nodiscard]] static bool tapLink(const std::shared_ptr<UITextView>& textView, const std::string& linkText);
  // Drags the slider's thumb to the value.
  [[nodiscard]] static bool slide(const std::shared_ptr<UISlider>& slider, float value);

  // Taps the text field or text view (unless it is being edited) and types
  // the text one character at a time; "\n" in a text field presses return.
  // NO when the input would not take the focus.
  [[nodiscard]] static bool typeText(const std::shared_ptr<UIView>& input, const std::string& text);
  // Presses the delete key `times` times, but no more often than the text
  // has characters: the presses past them would remove nothing.
  [[nodiscard]] static bool pressDelete(const std::shared_ptr<UIView>& input, std::int64_t times = 1);
  // Types into whatever input has the key window's focus, as typeText; NO
  // when no text field or text view has it.
  [[nodiscard]] static bool typeIntoFocusedField(const std::string& text);

  // Turns the date picker's wheels to the date (its ValueChanged actions
  // run); NO when the picker is not shown in a window or is disabled.
  [[nodiscard]] static bool pickDate(const std::shared_ptr<UIDatePicker>& picker,
                                     std::chrono::system_clock::time_point date);
  // Taps the key window beside the view (an overlay's card, a bubble): at
  // the first of the window's corners, then the middles of its edges, that
  // lies outside the view; the frontmost view there takes the touch. NO
  // when the view is not in the key window or covers all those points.
  [[nodiscard]] static bool tapOutside(const std::shared_ptr<UIView>& view);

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
  // Scrolls the row into view and swipes it to the left or right; answers
  // the buttons that show beside it (UITableView::swipeRowAtIndexPathToTheLeft).
  static std::vector<std::shared_ptr<UIButton>> swipeRow(const std::shared_ptr<UITableView>& tableView,
                                                         const NSIndexPath& indexPath, bool toTheLeft);

  // The view and everything below it, one line per view, two spaces of
  // indent per level: the type, the frame and the view's own attributes.
  static std::string dumpViewTree(const UIView& view);

  // What a person reads on the key window, one line per text in tree order
  // (back to front): a label's text as it is, a button's title in square
  // brackets, a text input's text (its placeholder in parentheses while
  // empty; a password as bullets) in braces. The texts of one table row
  // share a line after "row N:" (N counted from 1 in its section, "row 2.1"
  // in sections after the first), and those of a navigation bar a line
  // after "bar:", apart by " | ". "(no window)" without a key window.
  static std::string screenText();

  // The type name of the view, without namespaces.
  static std::string typeName(const UIView& view);

  // --- Finding views ----------------------------------------------------------
  //
  // Look-ups search what a person sees of `root`, or of the key window when
  // it is empty: views that are shown (with their superviews) and not
  // clipped away, in tree order (depth first, back to front), after laying
  // the window out. Each answers the first match, or empty.
  //
  //   ASSERT_TRUE(ZuUIDriver::tapText("Save"));
  //   auto name = ZuUIDriver::findViewWithIdentifier("name");
  //   ASSERT_TRUE(ZuUIDriver::typeText(name, "Ada"));
  //   auto table = ZuUIDriver::findViewOfType<UITableView>();

  // The text a person reads on the view: a label's text, a button's current
  // title (its accessibility label when it has none), a text field's text (its placeholder while empty), a text view's
  // text; empty for other views.
  static std::optional<std::string> textOfView(const UIView& view);
  static std::shared_ptr<UIView> findViewWithText(const std::string& text,
                                                  const std::shared_ptr<UIView>& root = nullptr);
  static std::shared_ptr<UIView> findViewWithIdentifier(const std::string& identifier,
                                                        const std::shared_ptr<UIView>& root = nullptr);
  static std::shared_ptr<UIView> findViewWithTag(std::int64_t tag, const std::shared_ptr<UIView>& root = nullptr);
  static std::shared_ptr<UIView> findView(const std::function<bool(const UIView&)>& matches,
                                          const std::shared_ptr<UIView>& root = nullptr);
  template <class View>
  static std::shared_ptr<View> findViewOfType(const std::shared_ptr<UIView>& root = nullptr) {
    return std::dynamic_pointer_cast<View>(
        findView([](const UIView& view) { return dynamic_cast<const View*>(&view) != nullptr; }, root));
  }

  // --- Acting on what was found ------------------------------------------------

  // Taps the middle of the view's visible part, as a finger on what it shows:
  // the frontmost view there takes the touch, and it must be the view, one
  // inside it, or one holding it (a row under its text). NO otherwise, or
  // when the view is not shown in a window.
  [[nodiscard]] static bool tapVisiblePart(const std::shared_ptr<UIView>& view);
  // tapVisiblePart on findViewWithText / findViewWithIdentifier.
  [[nodiscard]] static bool tapText(const std::string& text);
  [[nodiscard]] static bool tapIdentifier(const std::string& identifier);
  // Taps the segment of that title in the first segmented control shown that
  // has one.
  [[nodiscard]] static bool pickSegmentWithTitle(const std::string& title);
  // A finger's drag that moves the content by `distance` (positive y shows
  // what is further down), kept within the content and its insets; the
  // delegate hears begin dragging, did scroll and end dragging. NO when the
  // scroll view is not shown or does not scroll.
  [[nodiscard]] static bool scroll(const std::shared_ptr<UIScrollView>& scrollView, CGPoint distance);
  // Pulls the content down past its top and lets go: the delegate hears the
  // drag, and a refresh control that is enabled and not refreshing begins
  // refreshing and sends ValueChanged. The content then rests at its top.
  // NO when the scroll view is not shown, does not scroll or has no refresh
  // control.
  [[nodiscard]] static bool pullToRefresh(const std::shared_ptr<UIScrollView>& scrollView);
  // A finger's 100-point swipe across the view's middle (dx, dy give the
  // direction): began where the view is hit, moved, ended. NO when the view
  // cannot be touched there.
  [[nodiscard]] static bool swipe(const std::shared_ptr<UIView>& view, CGPoint direction);
  // A finger put down at the first point, moved through the others and
  // lifted at the last (points in the view's coordinates): the touch goes
  // to what is frontmost at the first point. NO without a point or when the
  // view cannot be touched there.
  [[nodiscard]] static bool drag(const std::shared_ptr<UIView>& view, const std::vector<CGPoint>& points);
  // Taps the back button of the frontmost navigation bar in the key window;
  // NO when none shows one.
  [[nodiscard]] static bool goBack();
  // Slides the top screen of the frontmost sliding container aside to show
  // its left drawer (the side menu), or back when the drawer shows, as a
  // person taps the menu button; NO when no container with a left drawer shows.
  [[nodiscard]] static bool toggleSlidingMenu();
  // Taps the tab of that title on the frontmost tab bar; NO when none shows it.
  [[nodiscard]] static bool tapTab(const std::string& title);

  // Turns the picker's wheel to the row, as a person: the delegate hears of
  // it. NO when the picker is not shown in a window or has no such row.
  [[nodiscard]] static bool pickRow(const std::shared_ptr<UIPickerView>& picker, std::int64_t row,
                                    std::int64_t component = 0);

  // Switches the device's network as a person does with flight mode or
  // Wi-Fi: 0 none, 1 the mobile network, 2 Wi-Fi (ZuDeviceNetwork.h). The
  // reachability monitors hear of it on the main loop.
  static void setNetworkStatus(std::int32_t status);

  // --- Pictures -------------------------------------------------------------

  // Lays the view's window out and writes the view as a PNG picture
  // (ZuScreenRenderer, two pixels a point), making the folder when missing.
  // NO when it cannot be written.
  [[nodiscard]] static bool writePNGOfView(const std::shared_ptr<UIView>& view, const std::string& path);
  // The key window, as a person sees it; NO without one.
  [[nodiscard]] static bool writeScreenPNG(const std::string& path);
};
