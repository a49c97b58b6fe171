#pragma once
// ZuPendingScreens: the one way from the menu and the tab bar to screens
// that other parts of the app build and this build does not have yet: the
// content overview of folders (the news, the organisation's folder pages)
// and any segue the storyboard does not know. Each call writes "not yet"
// with what was asked to the device log and gives no screen, so the person
// stays where they are.
//
//   if (auto overview = ZuPendingScreens::contentOverviewWithFolderIdsTitle({folderId}, title)) { ... }
//   ZuPendingScreens::notYet("toMapOverview");
//
// Main loop only.

#include <memory>
#include <string>
#include <vector>

class UIViewController;

class ZuPendingScreens {
 public:
  ZuPendingScreens() = delete;

  // The content overview of those folders under that title.
  static std::shared_ptr<UIViewController> contentOverviewWithFolderIdsTitle(const std::vector<std::string>& folderIds,
                                                                             const std::string& title);
  // Records that the screen named is not in this build.
  static void notYet(const std::string& what);
};
