#pragma once
// MapTrace: one entry of the library's trace log: what happened (code), who
// reports it (source), the message and its type, and when it was made.
//
//   auto trace = std::make_shared<MapTrace>("obtainGateways", "MapConnectionManager",
//                                           "Obtain gateways [Started]", MapTrace::kInformation);
//
// Making a trace removes every "{" and "}" from code, source and text and
// stamps it with the run loop's wall-clock time. Immutable; archived under
// "code", "source", "text", "type" and "timestamp".

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class MapTrace : public NSCoding {
 public:
  static constexpr std::int32_t kInformation = 0;
  static constexpr std::int32_t kWarning = 1;
  static constexpr std::int32_t kError = 2;
  static constexpr std::int32_t kCrash = 3;
  // Document views and clicks, geofence and beacon triggers.
  static constexpr std::int32_t kActivityEvent = 4;

  MapTrace(std::optional<std::string> code, std::string source, std::string text, std::int32_t type);
  // A trace without code.
  MapTrace(std::string source, std::string text, std::int32_t type);

  // The text without "{" and "}".
  static std::string stringByStrippingBraces(std::string text);

  const std::optional<std::string>& code() const { return code_; }
  const std::string& source() const { return source_; }
  const std::string& text() const { return text_; }
  std::int32_t type() const { return type_; }
  std::chrono::system_clock::time_point timestamp() const { return timestamp_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapTrace> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  MapTrace() = default;

  std::optional<std::string> code_;
  std::string source_;
  std::string text_;
  std::int32_t type_ = 0;
  std::chrono::system_clock::time_point timestamp_;
};
