/*
 * Builds thread summaries and carries them through a keyed archive. Fields that may be unknown are
 * left out of the archive when they hold nothing, and the decoder turns a missing key back into
 * none, so a bare state with only id, newest time and count survives the round trip as such. The
 * id and the count are written each time.
 */
#include "conversations/ZuThreadInfo.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Set up during static initialisation; the name must match className().
const NSKeyedUnarchiver::Registration kZuThreadInfo("ZuThreadInfo", &ZuThreadInfo::initWithCoder);

}  // namespace

ZuThreadInfo::ZuThreadInfo(std::string threadId, std::optional<std::string> threadName,
                           std::optional<Date> threadCreateTime, std::optional<Date> threadItemLastCreateTime,
                           std::int32_t threadItemCount, std::optional<std::string> threadUserId)
    : threadId_(std::move(threadId)),
      threadName_(std::move(threadName)),
      threadCreateTime_(threadCreateTime),
      threadItemLastCreateTime_(threadItemLastCreateTime),
      threadItemCount_(threadItemCount),
      threadUserId_(std::move(threadUserId)) {}

std::shared_ptr<ZuThreadInfo>
ZuThreadInfo::threadInfoWithThreadIdThreadNameThreadCreateTimeThreadItemLastCreateTimeThreadItemCountThreadUserId(
    std::string threadId, std::optional<std::string> threadName, std::optional<Date> threadCreateTime,
    std::optional<Date> threadItemLastCreateTime, std::int32_t threadItemCount,
    std::optional<std::string> threadUserId) {
  return std::make_shared<ZuThreadInfo>(std::move(threadId), std::move(threadName), threadCreateTime,
                                        threadItemLastCreateTime, threadItemCount, std::move(threadUserId));
}

void ZuThreadInfo::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(threadId_, "_threadId");
  // Only none is left out. An empty name is still written, so "known but empty" and "unknown" stay
  // apart after decoding.
  if (threadName_) coder.encodeObjectForKey(*threadName_, "_threadName");
  if (threadCreateTime_) coder.encodeObjectForKey(*threadCreateTime_, "_threadCreateTime");
  if (threadItemLastCreateTime_) coder.encodeObjectForKey(*threadItemLastCreateTime_, "_threadItemLastCreateTime");
  // Written even when 0, though a missing key would read as 0 too.
  coder.encodeInt32ForKey(threadItemCount_, "_threadItemCount");
  if (threadUserId_) coder.encodeObjectForKey(*threadUserId_, "_threadUserId");
}

std::shared_ptr<ZuThreadInfo> ZuThreadInfo::initWithCoder(NSKeyedUnarchiver& coder) {
  // The id is not optional, so a missing one becomes ""; the optional fields take the decoder's
  // result as it is.
  return std::make_shared<ZuThreadInfo>(coder.decodeObjectOfClassForKey<std::string>("_threadId").value_or(""),
                                        coder.decodeObjectOfClassForKey<std::string>("_threadName"),
                                        coder.decodeObjectOfClassForKey<Date>("_threadCreateTime"),
                                        coder.decodeObjectOfClassForKey<Date>("_threadItemLastCreateTime"),
                                        coder.decodeInt32ForKey("_threadItemCount"),
                                        coder.decodeObjectOfClassForKey<std::string>("_threadUserId"));
}
