/*
 * Lets a log entry be stored in a keyed archive and rebuilt: encodeWithCoder writes the values
 * under fixed keys, and initWithCoder reads them back.
 */
#include "app/ZuLog.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Registers the decoder under the class name during static initialisation.
const NSKeyedUnarchiver::Registration kZuLog("ZuLog", &ZuLog::initWithCoder);

}  // namespace

ZuLog::ZuLog(std::string code, std::string source, std::string text, std::int32_t type, time_point date)
    : code_(std::move(code)), source_(std::move(source)), text_(std::move(text)), type_(type), date_(date) {}

void ZuLog::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(code_, "code");
  coder.encodeObjectForKey(source_, "source");
  coder.encodeObjectForKey(text_, "text");
  coder.encodeInt32ForKey(type_, "type");
  // This key differs from the field's name; initWithCoder must read the same one.
  coder.encodeObjectForKey(date_, "timestamp");
}

std::shared_ptr<ZuLog> ZuLog::initWithCoder(NSKeyedUnarchiver& coder) {
  // A missing text becomes empty and a missing date the clock's epoch, so an incomplete archive
  // still gives an entry.
  return std::make_shared<ZuLog>(coder.decodeObjectOfClassForKey<std::string>("code").value_or(""),
                                 coder.decodeObjectOfClassForKey<std::string>("source").value_or(""),
                                 coder.decodeObjectOfClassForKey<std::string>("text").value_or(""),
                                 coder.decodeInt32ForKey("type"),
                                 coder.decodeObjectOfClassForKey<ZuValue::Date>("timestamp").value_or(time_point{}));
}
