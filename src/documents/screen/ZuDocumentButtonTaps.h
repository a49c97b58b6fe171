#pragma once
// ZuDocumentButtonTaps: runs the taps of the document screen's button
// elements: the pressed action is remembered for the record lists, a
// persisted setting is applied, the validation mode is set and, 0.05 s
// later (after a "Yes" when the button asks first), the action's family
// (ZuDocumentButtonActionTable) runs it.
//
//   screen->buttonTaps().buttonElementTapped(*button);
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <functional>
#include <memory>

class UIButton;
class ZuDocumentDefaultViewer;
struct ZuDocumentButtonSettings;

class ZuDocumentButtonTaps {
 public:
  // Does not take ownership of the screen.
  explicit ZuDocumentButtonTaps(ZuDocumentDefaultViewer& screen);

  // The tap on the button of a button unit; other buttons are ignored.
  void buttonElementTapped(UIButton& control);
  // Runs one action; the button stays disabled until the action enables it
  // again. The completion runs when the action finishes.
  void performButtonActionWithButtonSettingsOnFinished(const std::shared_ptr<UIButton>& button,
                                                        const ZuDocumentButtonSettings& settings,
                                                        std::function<void()> onFinished);

 private:
  ZuDocumentDefaultViewer* screen_;
};
