#pragma once
// ZuUnifiedFolderOpener: what the screens below the side menu ask of the
// menu registered with ZuStatic in a build with a unified folder: to open
// that folder in their place.
//
//   ZuUnifiedFolderOpener::openRegisteredUnifiedViewController();
//
// Main loop only.

class ZuUnifiedFolderOpener {
 public:
  virtual ~ZuUnifiedFolderOpener() = default;
  // Opens the unified folder, when the build has one.
  virtual void openUnifiedViewController() = 0;

  // Asks the registered side menu; nothing without one.
  static void openRegisteredUnifiedViewController();
};
