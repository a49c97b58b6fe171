/*
 * Builds the user record either fresh, stamped with the main run loop's wall clock, or from an
 * archive with its old stamp, writing and reading the same five keys.
 */
#include "conversations/ZuThreadUserInfo.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSRunLoop.h"

namespace {

// Runs during static initialisation, before any archive is read. The string equals what
// className() returns, so the two have to change together.
const NSKeyedUnarchiver::Registration kZuThreadUserInfo("ZuThreadUserInfo", &ZuThreadUserInfo::initWithCoder);

}  // namespace

// Reads the clock once and delegates, so that the members are set in one constructor only.
ZuThreadUserInfo::ZuThreadUserInfo(std::string threadUserId, std::string userCode, std::string userDisplayName,
                                   bool userHasPicture)
    : ZuThreadUserInfo(std::move(threadUserId), std::move(userCode), std::move(userDisplayName), userHasPicture,
                       NSRunLoop::mainRunLoop()->wallNow()) {}

ZuThreadUserInfo::ZuThreadUserInfo(std::string threadUserId, std::string userCode, std::string userDisplayName,
                                   bool userHasPicture, Date objectCreateTime)
    : threadUserId_(std::move(threadUserId)),
      userCode_(std::move(userCode)),
      userDisplayName_(std::move(userDisplayName)),
      userHasPicture_(userHasPicture),
      objectCreateTime_(objectCreateTime) {}

std::shared_ptr<ZuThreadUserInfo> ZuThreadUserInfo::threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture(
    std::string threadUserId, std::string userCode, std::string userDisplayName, bool userHasPicture) {
  return std::make_shared<ZuThreadUserInfo>(std::move(threadUserId), std::move(userCode), std::move(userDisplayName),
                                            userHasPicture);
}

void ZuThreadUserInfo::encodeWithCoder(NSKeyedArchiver& coder) const {
  // The key strings are the stored format. initWithCoder looks up the same ones, so after a rename
  // on one side older archives read back with empty texts or an epoch stamp.
  coder.encodeObjectForKey(threadUserId_, "_threadUserId");
  coder.encodeObjectForKey(userCode_, "_userCode");
  coder.encodeObjectForKey(userDisplayName_, "_userDisplayName");
  coder.encodeBoolForKey(userHasPicture_, "_userHasPicture");
  coder.encodeObjectForKey(objectCreateTime_, "_objectCreateTime");
}

std::shared_ptr<ZuThreadUserInfo> ZuThreadUserInfo::initWithCoder(NSKeyedUnarchiver& coder) {
  auto text = [&coder](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  // Uses the constructor that takes a time: the shorter one would stamp the record with the
  // present and make an old copy look new.
  return std::make_shared<ZuThreadUserInfo>(text("_threadUserId"), text("_userCode"), text("_userDisplayName"),
                                            coder.decodeBoolForKey("_userHasPicture"),
                                            coder.decodeObjectOfClassForKey<Date>("_objectCreateTime").value_or(Date{}));
}
