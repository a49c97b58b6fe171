/*
 * Builds trace entries for the log and moves them in and out of a keyed archive. A new entry has
 * its braces stripped and gets the current time, while one read back takes its fields from the
 * archive as they are.
 */
#include "library/MapTrace.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSRunLoop.h"

namespace {

const NSKeyedUnarchiver::Registration kMapTraceRegistration("MapTrace", &MapTrace::initWithCoder);

}  // namespace

MapTrace::MapTrace(std::optional<std::string> code, std::string source, std::string text, std::int32_t type)
    : source_(stringByStrippingBraces(std::move(source))),
      text_(stringByStrippingBraces(std::move(text))),
      type_(type),
      timestamp_(NSRunLoop::mainRunLoop()->wallNow()) {
  // An absent code stays absent, which keeps it distinct from an empty one.
  if (code) code_ = stringByStrippingBraces(std::move(*code));
}

MapTrace::MapTrace(std::string source, std::string text, std::int32_t type)
    : MapTrace(std::nullopt, std::move(source), std::move(text), type) {}

std::string MapTrace::stringByStrippingBraces(std::string text) {
  std::erase_if(text, [](char c) { return c == '{' || c == '}'; });
  return text;
}

void MapTrace::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(code_, "code");
  coder.encodeObjectForKey(source_, "source");
  coder.encodeObjectForKey(text_, "text");
  coder.encodeInt32ForKey(type_, "type");
  coder.encodeObjectForKey(timestamp_, "timestamp");
}

std::string MapTrace::className() const { return "MapTrace"; }

std::shared_ptr<MapTrace> MapTrace::initWithCoder(NSKeyedUnarchiver& coder) {
  // Uses the private default constructor, which neither strips braces nor reads the clock;
  // std::make_shared could not reach it.
  auto trace = std::shared_ptr<MapTrace>(new MapTrace());
  trace->code_ = coder.decodeObjectOfClassForKey<std::string>("code");
  trace->source_ = coder.decodeObjectOfClassForKey<std::string>("source").value_or("");
  trace->text_ = coder.decodeObjectOfClassForKey<std::string>("text").value_or("");
  trace->type_ = coder.decodeInt32ForKey("type");
  // Without a stored time the trace gets the clock's epoch, not the time of reading.
  trace->timestamp_ = coder.decodeObjectOfClassForKey<std::chrono::system_clock::time_point>("timestamp")
                          .value_or(std::chrono::system_clock::time_point());
  return trace;
}
