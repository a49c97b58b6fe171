#pragma once
// ZuDocumentSignInButtonAction: sign-in (30) and registration (40) from the
// page's texts, handed to the host; the Facebook login (31) and the
// LinkedIn sign-in, through its app or else on the web (33), whose results
// the host signs in with; and the host's password reset for the page's
// first e-mail address, once confirmed (41). Each runs once the page's
// queued edits are written, so that the text typed last is read.
//
//   ZuDocumentButtonActionTable::shared().actionWithNumber(action)
//       ->performOnScreenWithButtonSettingsOnFinished(screen, button, settings, onFinished);
//
// Main thread only.

#include <cstdint>

#include "documents/screen/ZuDocumentButtonAction.h"

class ZuDocumentSignInButtonAction : public ZuDocumentButtonAction {
 public:
  void performOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                   const std::shared_ptr<UIButton>& button,
                                                   const ZuDocumentButtonSettings& settings,
                                                   const std::function<void()>& onFinished) const override;

 private:
  // The action once every queued edit of the page is written.
  static void performWithWrittenAnswers(ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button,
                                        const ZuDocumentButtonSettings& settings,
                                        const std::function<void()>& onFinished);
  // Sign-in (30) and registration (40); NO when the page's inputs are
  // invalid or a sign-in text is missing, which leaves the button to be
  // tapped again.
  static bool signInOnScreenWithButtonAction(ZuDocumentDefaultViewer& screen, std::int32_t action);
  static void resetUserPasswordOnScreen(ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button,
                                        const std::function<void()>& onFinished);
  static void logOnFacebookOnScreen(ZuDocumentDefaultViewer& screen);
  static void logOnLinkedInOnScreen(ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button,
                                    const std::function<void()>& onFinished);
  static void logOnLinkedInOnTheWebOnScreen(ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button,
                                            const std::function<void()>& onFinished);
};
