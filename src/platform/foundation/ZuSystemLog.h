#pragma once
// ZuSystemLog: the platform's system log, where a developer reads what the
// app reports about itself. Here it is the process's standard error, one line
// per call. Never hand it a password or a token.
//
//   ZuSystemLog::write("Event batch cleared");

#include <string_view>

class ZuException;

class ZuSystemLog {
 public:
  ZuSystemLog() = delete;

  // One line; a line break is added.
  static void write(std::string_view line);
  // One line: what failed, the failure's name and its reason.
  static void writeFailure(std::string_view what, const ZuException& failure);
};
