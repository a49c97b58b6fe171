/*
 * Archives a thread time and restores it; both directions must use the same two keys, and the
 * registration links the class name to the restoring function.
 */
#include "conversations/ZuThreadTime.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuThreadTime("ZuThreadTime", &ZuThreadTime::initWithCoder);

}  // namespace

void ZuThreadTime::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(date_, "date");
  coder.encodeInt64ForKey(threadItemNumber_, "threadItemNumber");
}

std::shared_ptr<ZuThreadTime> ZuThreadTime::initWithCoder(NSKeyedUnarchiver& coder) {
  // An archive without a date yields the clock's epoch.
  return std::make_shared<ZuThreadTime>(coder.decodeObjectOfClassForKey<Date>("date").value_or(Date{}),
                                        coder.decodeInt64ForKey("threadItemNumber"));
}
