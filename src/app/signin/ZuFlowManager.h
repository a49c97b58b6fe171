#pragma once
// ZuFlowManager: the start of a build whose bundle names no main storyboard:
// a window made in code with the start screen, which starts the app the way
// "LoginType" of "ZU-VapraSettings" says.
//
//   if (!NSBundle::mainBundle()->objectForInfoDictionaryKey("UIMainStoryboardFile")) {
//     ZuFlowManager::showStartupViewController();
//   }
//
// No state. Main loop only.

#include <cstdint>

class ZuFlowManager {
 public:
  ZuFlowManager() = delete;

  // Makes the start screen the root of a navigation controller without a
  // bar, puts it in a new window of the main screen's size, hands the window
  // to the application's delegate and shows it.
  static void showStartupViewController();
  // "LoginType" of "ZU-VapraSettings" as an integer; 0 when absent or not a
  // number (the device log names the key once).
  static std::int32_t getLoginType();
};
