#pragma once
// ZuAppStoryboard: the storyboard "Main" of the app binary. Its
// "RootViewController", which a finished sign-in makes the window's root,
// is a navigation stack that starts with the storyboard start ZuLogin; a
// logged-on device goes on through "loggedOn" to the organisation-loading
// screen, whose routes lead to the sliding container "ZuSlidingMenu" (the
// side menu in its drawer, the organisation's folders on top) or to the
// configured tab bar. The side menu's segues put their screens in the
// container's top position. "SBUserPropertySheet" is the user's profile;
// "SBCustomFolder" (a folder's content overview), "SBQueryByRule" (a rule's
// records) and "SBDefaultSettings" (the settings) are the other scenes the
// editions open by name.
//
// Beside it, each edition's storyboard, which an edition's bundle names as
// its "UIMainStoryboardFile": a copy of "Main" whose loaded organisation
// leads to the edition's first screen ("Calvio": KemCalvioRootTabBarController;
// "Pendra", "Astrel", "Solvik", "Brisko": their root tab bars; "Workforce":
// KemLumoTabBarController).
//
//   ZuAppStoryboard::install();      // at start-up, before the launch
//
// Main loop only.

class UIStoryboard;

class ZuAppStoryboard {
 public:
  ZuAppStoryboard() = delete;

  // Registers the storyboard "Main" in the installed environment.
  static void install();

 private:
  static void installEditionStoryboards(const UIStoryboard& main);
};
