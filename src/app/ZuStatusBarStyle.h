#pragma once
// ZuStatusBarStyle: the status bar's clock takes the style that reads over
// what a screen shows beneath it: the bundle's configured style
// ("UIStatusBarStyle") over the coloured bars of the screens, the dark
// style over a light screen without a bar (the sign-in form, the
// onboarding), where the configured light clock would vanish.
//
//   void Form::viewWillAppear(bool animated) { ...; ZuStatusBarStyle::overLightScreen(); }
//
// Main loop only.

class UIViewController;

class ZuStatusBarStyle {
 public:
  // The bundle's configured style: light content when it says so, else
  // the style as it stands.
  static void overBars();
  // The dark style.
  static void overLightScreen();
  // The style for what the clock lies over on the screen: over the bars
  // when its navigation shows a bar in the edition's colour (a form pushed
  // under it), else the dark style over the screen or the plain light bar.
  static void overScreen(const UIViewController& screen);
};
