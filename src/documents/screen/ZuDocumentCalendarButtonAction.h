#pragma once
// ZuDocumentCalendarButtonAction: the document's calendar item, added once the
// person allows access. A button whose item starts in the past, or names
// no start, is not built.
//
//   ZuDocumentButtonActionTable::shared().actionWithNumber(action)
//       ->performOnScreenWithButtonSettingsOnFinished(screen, button, settings, onFinished);
//
// Main thread only.

#include "documents/screen/ZuDocumentButtonAction.h"

class ZuDocumentCalendarButtonAction : public ZuDocumentButtonAction {
 public:
  bool prepareButtonOnScreenWithSettings(ZuDocumentDefaultViewer& screen,
                                         const ZuDocumentButtonSettings& settings) const override;
  void performOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                   const std::shared_ptr<UIButton>& button,
                                                   const ZuDocumentButtonSettings& settings,
                                                   const std::function<void()>& onFinished) const override;
};
