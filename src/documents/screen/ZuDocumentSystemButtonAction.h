#pragma once
// ZuDocumentSystemButtonAction: the buttons the device's own applications
// answer: a web address (6), an e-mail to the button's address (50) and a
// telephone call to its number (51).
//
//   ZuDocumentButtonActionTable::shared().actionWithNumber(action)
//       ->performOnScreenWithButtonSettingsOnFinished(screen, button, settings, onFinished);
//
// Main thread only.

#include "documents/screen/ZuDocumentButtonAction.h"

class ZuDocumentSystemButtonAction : public ZuDocumentButtonAction {
 public:
  void performOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                   const std::shared_ptr<UIButton>& button,
                                                   const ZuDocumentButtonSettings& settings,
                                                   const std::function<void()>& onFinished) const override;

  // YES when the device takes "tel://" and its carrier's mobile network
  // code is neither empty nor "65535", the code of no network.
  static bool canDeviceMakeAPhoneCall();
};
