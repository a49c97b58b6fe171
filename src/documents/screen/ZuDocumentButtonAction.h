#pragma once
// ZuDocumentButtonAction: what the buttons of one family of action numbers
// do on the document screen. ZuDocumentButtonActionTable picks the family
// of a button's action number; the screen asks it whether to build the
// button and, on a tap, runs it.
//
//   if (family->prepareButtonOnScreenWithSettings(screen, settings)) { ...build the button... }
//   family->performOnScreenWithButtonSettingsOnFinished(screen, button, settings, onFinished);
//
// An action ends through ZuDocumentButtonEnding: released (the button is
// enabled again) or finished (the completion runs too); one that does
// neither leaves the button disabled. Main thread only.

#include <functional>
#include <memory>

class UIButton;
class ZuDocumentDefaultViewer;
struct ZuDocumentButtonSettings;

class ZuDocumentButtonAction {
 public:
  virtual ~ZuDocumentButtonAction() = default;

  // Called as a shown button of these settings is built: false builds none
  // (the family may keep what the settings say for the page instead).
  virtual bool prepareButtonOnScreenWithSettings(ZuDocumentDefaultViewer& screen,
                                                 const ZuDocumentButtonSettings& settings) const;
  // Runs the action of the tapped, disabled button.
  virtual void performOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                           const std::shared_ptr<UIButton>& button,
                                                           const ZuDocumentButtonSettings& settings,
                                                           const std::function<void()>& onFinished) const = 0;
};
