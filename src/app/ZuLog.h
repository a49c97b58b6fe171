#pragma once
// ZuLog: one entry of the device log: a trace code, the source that logged
// it, its text, its type (0 information, 1 warning, 2 error, 3 crash) and the
// time it reached the log. Archived with the keys "code", "source", "text",
// "type" and "timestamp".

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuLog : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;

  ZuLog(std::string code, std::string source, std::string text, std::int32_t type, time_point date);

  const std::string& code() const { return code_; }
  const std::string& source() const { return source_; }
  const std::string& text() const { return text_; }
  std::int32_t type() const { return type_; }
  time_point date() const { return date_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuLog"; }
  static std::shared_ptr<ZuLog> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string code_;
  std::string source_;
  std::string text_;
  std::int32_t type_;
  time_point date_;
};
