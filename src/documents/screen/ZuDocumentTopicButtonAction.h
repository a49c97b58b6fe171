#pragma once
// ZuDocumentTopicButtonAction: moving between the document's pages (0 the next
// page, checked unless the button asks for no check, 1 the previous, 3 the
// page the button counts to), a step back (4) and closing the screen (10).
// A step back with a negative count is no button: it makes the page's back
// button step back inside the document.
//
//   ZuDocumentButtonActionTable::shared().actionWithNumber(action)
//       ->performOnScreenWithButtonSettingsOnFinished(screen, button, settings, onFinished);
//
// Main thread only.

#include "documents/screen/ZuDocumentButtonAction.h"

class ZuDocumentTopicButtonAction : public ZuDocumentButtonAction {
 public:
  bool prepareButtonOnScreenWithSettings(ZuDocumentDefaultViewer& screen,
                                         const ZuDocumentButtonSettings& settings) const override;
  void performOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                   const std::shared_ptr<UIButton>& button,
                                                   const ZuDocumentButtonSettings& settings,
                                                   const std::function<void()>& onFinished) const override;
};
