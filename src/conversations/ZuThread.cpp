/*
 * Builds thread values and carries them through a keyed archive. Encoding writes the five fields
 * under fixed keys and decoding reads the same keys back, so a key renamed on one side alone loses
 * that field. The registration ties the class name to the decoder.
 */
#include "conversations/ZuThread.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// The name must stay the same as the one className() returns.
const NSKeyedUnarchiver::Registration kZuThread("ZuThread", &ZuThread::initWithCoder);

}  // namespace

ZuThread::ZuThread(std::string threadId, std::string threadCode, std::string threadName, std::string threadParentId,
                   bool threadHasChildNodes)
    : threadId_(std::move(threadId)),
      threadCode_(std::move(threadCode)),
      threadName_(std::move(threadName)),
      threadParentId_(std::move(threadParentId)),
      threadHasChildNodes_(threadHasChildNodes) {}

std::shared_ptr<ZuThread> ZuThread::threadWithThreadIdThreadCodeThreadNameThreadParentIdThreadHasChildNodes(
    std::string threadId, std::string threadCode, std::string threadName, std::string threadParentId,
    bool threadHasChildNodes) {
  return std::make_shared<ZuThread>(std::move(threadId), std::move(threadCode), std::move(threadName),
                                    std::move(threadParentId), threadHasChildNodes);
}

void ZuThread::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(threadId_, "threadId");
  coder.encodeObjectForKey(threadCode_, "threadCode");
  coder.encodeObjectForKey(threadName_, "threadName");
  coder.encodeObjectForKey(threadParentId_, "threadParentId");
  coder.encodeBoolForKey(threadHasChildNodes_, "threadHasChildNodes");
}

std::shared_ptr<ZuThread> ZuThread::initWithCoder(NSKeyedUnarchiver& coder) {
  // A missing key gives "" instead of failing, so a thread archived with an empty parent id and
  // one archived without the key come back alike.
  auto text = [&coder](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  return std::make_shared<ZuThread>(text("threadId"), text("threadCode"), text("threadName"), text("threadParentId"),
                                    coder.decodeBoolForKey("threadHasChildNodes"));
}
