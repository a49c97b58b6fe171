#pragma once
// ZuDocumentPaymentButtonAction: the payment of the configured total. Once paid,
// the answers are queued (or the record saved) and the screen closes (14);
// 15 shows the counted page whatever the payment's status.
//
//   ZuDocumentButtonActionTable::shared().actionWithNumber(action)
//       ->performOnScreenWithButtonSettingsOnFinished(screen, button, settings, onFinished);
//
// Main thread only.

#include "documents/screen/ZuDocumentButtonAction.h"

class ZuDocumentPaymentButtonAction : public ZuDocumentButtonAction {
 public:
  void performOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                   const std::shared_ptr<UIButton>& button,
                                                   const ZuDocumentButtonSettings& settings,
                                                   const std::function<void()>& onFinished) const override;
};
