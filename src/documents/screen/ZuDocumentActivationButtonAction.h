#pragma once
// ZuDocumentActivationButtonAction: the buttons that switch a service on: location
// (20) and push messages (22) keep their switch in the document's persisted
// values ("false" until pressed) and ask the host for the access; Bluetooth
// (21) and Twitter (23) are only logged.
//
//   ZuDocumentButtonActionTable::shared().actionWithNumber(action)
//       ->performOnScreenWithButtonSettingsOnFinished(screen, button, settings, onFinished);
//
// Main thread only.

#include "documents/screen/ZuDocumentButtonAction.h"

class ZuDocumentActivationButtonAction : public ZuDocumentButtonAction {
 public:
  bool prepareButtonOnScreenWithSettings(ZuDocumentDefaultViewer& screen,
                                         const ZuDocumentButtonSettings& settings) const override;
  void performOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                   const std::shared_ptr<UIButton>& button,
                                                   const ZuDocumentButtonSettings& settings,
                                                   const std::function<void()>& onFinished) const override;
};
