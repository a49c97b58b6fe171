#pragma once
// ZuPendingScreens: the one way from the menu to screens that other parts
// of the app build and this build does not have yet: any segue the
// storyboard does not know and the screens of interface files. Each call
// writes "not yet" with what was asked to the device log and gives no
// screen, so the person stays where they are.
//
//   ZuPendingScreens::notYet("toMapOverview");
//
// Main loop only.

#include <string>

class ZuPendingScreens {
 public:
  ZuPendingScreens() = delete;

  // Records that the screen named is not in this build.
  static void notYet(const std::string& what);
};
