#pragma once
// ZuAppStoryboard: the storyboard "Main" of the app binary. Its
// "RootViewController", which a finished sign-in makes the window's root,
// is a navigation stack that starts with the storyboard start ZuLogin; a
// logged-on device goes on through "loggedOn" to the organisation-loading
// screen, whose routes lead to the organisation's folders. The screens of
// the side menu, the tab bars and the custom root folder are not in the app
// yet: their scenes show the organisation's folders too.
// "SBUserPropertySheet" is the user's profile.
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
