#pragma once
// ZuScreenSurvey: what a person can tap on the key window's screen, which
// screen it is, and what the screen checks find there, for a program that
// explores the app by taps (the line language's "survey" and "tap item N").
//
//   for (const auto& item : ZuScreenSurvey::tappables())
//     std::cout << item.kind << " " << item.label << "\n";   // row "2.1 News"
//   ASSERT_TRUE(ZuScreenSurvey::tapItem(3));                  // as listed, from 1
//
// Tappables, in tree order (back to front): the first kRowsPerSection rows
// of each section of a table shown (kSections sections at most; an open
// side menu's up to kSideMenuRows), the first
// kItemsPerSection items of a collection (tiles), each tab but the selected
// one, each segment but the selected one, each button of a navigation bar
// but its back button, each other button with a title or an accessibility
// label (an alert's too), and the side menu's button when a sliding
// container with a closed drawer shows. What lies under something else, so
// that a finger cannot reach it, is left out; buttons inside rows and tiles
// go with their row or tile.
//
// The screen is the frontmost content controller: down the presented
// screens (an alert aside), the tab bar's selected tab, the navigation
// stack's top, the sliding container's drawer while it shows, else its top.
// Main loop only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

class ZuScreenSurvey {
 public:
  static constexpr std::int64_t kRowsPerSection = 4;
  static constexpr std::int64_t kSideMenuRows = 40;
  static constexpr std::int64_t kSections = 6;
  static constexpr std::int64_t kItemsPerSection = 12;

  struct Item {
    // "row", "tile", "tab", "segment", "bar", "button" or "menu".
    std::string kind;
    // What the person reads on it (a row's texts apart by " | ", after its
    // place "section.row").
    std::string label;
    std::function<bool()> tap;
  };

  // What a person can tap on the key window now; none without one.
  static std::vector<Item> tappables();
  // Taps the item of that number (from 1) of tappables(); NO when there is
  // none or the tap did not land.
  [[nodiscard]] static bool tapItem(std::size_t number);

  // The frontmost content screen of the window, or empty.
  static std::shared_ptr<UIViewController> frontmostScreen(const UIWindow& window);
  // "Class \"Title\"" of that screen: its type and its title (else its
  // navigation item's), which an explorer takes as the screen's identity.
  static std::string screenIdentity(const UIViewController& screen);

  // What the screen checks find on the window, "check: what" one line each:
  // layout (ZuLayoutCheck::problems and the status bar's clock, raw keys
  // left to their own check), empty-page, raw-key, library-text, keyboard.
  static std::string findings(const UIWindow& window);

  // The whole survey of the key window as "survey: " lines, ending with
  // "survey: end": the screen, "side menu open" while its drawer shows,
  // the alert's title when one shows, "back" when a back button shows, the selected tab and segment ("selected tab
  // \"Menu\""), each item numbered, each finding.
  static std::string report();
};
