#pragma once
// ZuLogoffQuestion: the question before logging off that the side menu, the
// settings and a document's log-off button ask:
// "LogoffConfirmationDescription" with "No" and "Yes"; "Yes" runs the app's
// one log-off (ZuAppState::logoff), "No" only the refusal handler.
//
//   ZuLogoffQuestion::ask();
//   ZuLogoffQuestion::ask([button] { button->setEnabled(true); });
//
// Main loop only.

#include <functional>

class ZuLogoffQuestion {
 public:
  ZuLogoffQuestion() = delete;

  // `onRefused`, when given, runs on "No".
  static void ask(std::function<void()> onRefused = nullptr);
};
