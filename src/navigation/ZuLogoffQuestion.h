#pragma once
// ZuLogoffQuestion: the question before logging off that the side menu and
// the settings ask: "LogoffConfirmationDescription" with "No" and "Yes";
// "Yes" runs the app's one log-off (ZuAppState::logoff), "No" nothing.
//
//   ZuLogoffQuestion::ask();
//
// Main loop only.

class ZuLogoffQuestion {
 public:
  ZuLogoffQuestion() = delete;

  static void ask();
};
