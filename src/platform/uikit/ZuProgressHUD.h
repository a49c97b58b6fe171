#pragma once
// ZuProgressHUD: the app-wide heads-up panel that shows a short outcome over
// the key window: a rounded panel in its middle with the status text, which
// goes by itself after its minimum display time.
//
//   ZuProgressHUD::showErrorWithStatus("Geen verbinding beschikbaar.");
//   // the panel shows at once; 1.25 s of the main loop later it has gone
//
// One panel at a time: a new status replaces the one shown. Nothing shows
// without a key window. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIView.h"

class UILabel;

class ZuProgressHUD : public UIView {
 public:
  // The time a status stays when nothing else is set.
  static constexpr double kMinimumDisplayTime = 1.25;

  // Shows the error's status over the key window.
  static void showErrorWithStatus(const std::string& status);
  // The panel shown now on the key window; none when nothing shows.
  static std::shared_ptr<ZuProgressHUD> shownHUD();
  // Takes the panel away at once.
  static void dismiss();

  explicit ZuProgressHUD(CGRect frame);

  const std::shared_ptr<UILabel>& statusLabel() const { return statusLabel_; }

 private:
  std::shared_ptr<UILabel> statusLabel_;
  NSRunLoop::TaskId hiding_{};
};
