#pragma once
// ZuDocumentRecordButtonAction: the buttons that keep the answers: the shown
// record's save (12 also closes, 13 then shows the counted page), a creation
// by the button's rule or the style's (11, 16), else the answers' send
// (13 at once); and 17, which queues the answers under the button's rule
// and closes once every edit is written.
//
//   ZuDocumentButtonActionTable::shared().actionWithNumber(action)
//       ->performOnScreenWithButtonSettingsOnFinished(screen, button, settings, onFinished);
//
// Main thread only.

#include "documents/screen/ZuDocumentButtonAction.h"

class ZuDocumentRecordButtonAction : public ZuDocumentButtonAction {
 public:
  void performOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                   const std::shared_ptr<UIButton>& button,
                                                   const ZuDocumentButtonSettings& settings,
                                                   const std::function<void()>& onFinished) const override;
};
