#pragma once
// ZuLogout: the log-off screen of a build's storyboard. Its one behaviour is
// its action: the typed sign-in is forgotten and the library logs off
// without a completion, so the composition root's log-off clearing follows.
//
//   main->addSceneWithIdentifier("ZuLogout", [] { return std::make_shared<ZuLogout>(); });
//   button->addTargetActionForControlEvents(logout, &ZuLogout::logoff, UIControlEventTouchUpInside);
//
// Main loop only.

#include "ui/ZuViewController.h"

class ZuLogout : public ZuViewController {
 public:
  // Action. Nothing but the emptied sign-in happens without a library.
  void logoff();
};
