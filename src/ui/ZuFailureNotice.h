#pragma once
// ZuFailureNotice: tells the person in words what failed and what is kept,
// while the failure's own text (its name and reason: a parser's message, a
// server's reason, a library's check) goes to the device log only.
//
//   ZuFailureNotice::showAlert("ChatSendFailed",
//                              "Your message could not be sent. It is kept: try again.", error, "ZuChat send");
//
// The words are the bundle's text for the key; the given words stand in
// where the bundle has none, so that a raw key is never shown. Main thread
// only.

#include <string>
#include <string_view>

class ZuException;

class ZuFailureNotice {
 public:
  ZuFailureNotice() = delete;

  // The bundle's text for the key, else the words.
  static std::string wordsFor(const std::string& key, const std::string& words);
  // Writes "<where> failed: <name>: <reason>" to the device log.
  static void log(std::string_view where, const ZuException& failure);

  // Logs the failure and shows the words in a one-button alert.
  static void showAlert(const std::string& key, const std::string& words, const ZuException& failure,
                        std::string_view where);
  // Logs the failure and shows the words in the drop-down banner.
  static void showBanner(const std::string& key, const std::string& words, const ZuException& failure,
                         std::string_view where);
};
