#pragma once
// ZuDocumentLinkedScreenButtonAction: the buttons that open another screen: the
// document the button's target, else the answer of its property code, names
// (2); the conversation of the button's rule, asked of the server when not
// known yet, else the one the shown record's values name (5); the sign-in
// screen with its back button (7); and the app's log-off once confirmed
// (39), whose refusal enables the button again.
//
//   ZuDocumentButtonActionTable::shared().actionWithNumber(action)
//       ->performOnScreenWithButtonSettingsOnFinished(screen, button, settings, onFinished);
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "documents/screen/ZuDocumentButtonAction.h"

class ZuDocumentLinkedScreenButtonAction : public ZuDocumentButtonAction {
 public:
  void performOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                   const std::shared_ptr<UIButton>& button,
                                                   const ZuDocumentButtonSettings& settings,
                                                   const std::function<void()>& onFinished) const override;

  // Pushes the conversation of a non-empty thread id onto the host's
  // navigation, animated, with the timed window's begin time (none for no
  // window) and length in minutes; an empty id opens nothing.
  static void goToChatWithThreadIdThreadBeginTimeThreadMaximumDuration(
      ZuDocumentDefaultViewer& screen, const std::string& threadId,
      std::optional<std::chrono::system_clock::time_point> threadBeginTime, std::int32_t threadMaximumDuration);

 private:
  static void openLinkedDocument(ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button,
                                 const ZuDocumentButtonSettings& settings, const std::function<void()>& onFinished);
  static void openConversation(ZuDocumentDefaultViewer& screen, const std::shared_ptr<UIButton>& button,
                               const ZuDocumentButtonSettings& settings, const std::function<void()>& onFinished);
};
