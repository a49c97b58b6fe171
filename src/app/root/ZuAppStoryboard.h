#pragma once
// ZuAppStoryboard: the storyboard "Main" of the app binary. Its
// "RootViewController", which a finished sign-in makes the window's root,
// is a navigation stack that starts with the storyboard start ZuLogin; a
// logged-on device goes on through "loggedOn" to the organisation-loading
// screen, whose routes lead to the sliding container "ZuSlidingMenu" (the
// side menu in its drawer, the organisation's folders on top) or to the
// configured tab bar. The side menu's segues put their screens in the
// container's top position. "SBUserPropertySheet" is the user's profile.
//
//   ZuAppStoryboard::install();      // at start-up, before the launch
//
// Main loop only.

class ZuAppStoryboard {
 public:
  ZuAppStoryboard() = delete;

  // Registers the storyboard "Main" in the installed environment.
  static void install();
};
