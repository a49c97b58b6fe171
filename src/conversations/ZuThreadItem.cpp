/*
 * Holds one message, finds its plain text and carries it through a keyed archive. The text is
 * searched for in the elements on each call, not stored, so there is no second copy to keep in
 * step. User info and time mark may be null and are archived only when set; the flag for showing
 * the full create time starts as false again after decoding.
 */
#include "conversations/ZuThreadItem.h"

#include <utility>

#include "conversations/ZuThreadTime.h"
#include "conversations/ZuThreadUserInfo.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Set up during static initialisation; the name must match className().
const NSKeyedUnarchiver::Registration kZuThreadItem("ZuThreadItem", &ZuThreadItem::initWithCoder);

constexpr std::int32_t kTextElement = 1;

}  // namespace

ZuThreadItem::ZuThreadItem(Elements threadItemElements, Date threadItemCreateTime, std::string threadItemCreateUserId,
                           std::int32_t threadItemNumber, std::shared_ptr<ZuThreadUserInfo> threadItemUserInfo)
    : threadItemElements_(std::move(threadItemElements)),
      threadItemCreateTime_(threadItemCreateTime),
      threadItemCreateUserId_(std::move(threadItemCreateUserId)),
      threadItemNumber_(threadItemNumber),
      threadItemUserInfo_(std::move(threadItemUserInfo)) {}

std::shared_ptr<ZuThreadItem>
ZuThreadItem::threadItemWithElementsThreadItemCreateTimeThreadItemCreateUserIdThreadItemNumberThreadItemUserInfo(
    Elements threadItemElements, Date threadItemCreateTime, std::string threadItemCreateUserId,
    std::int32_t threadItemNumber, std::shared_ptr<ZuThreadUserInfo> threadItemUserInfo) {
  return std::make_shared<ZuThreadItem>(std::move(threadItemElements), threadItemCreateTime,
                                        std::move(threadItemCreateUserId), threadItemNumber,
                                        std::move(threadItemUserInfo));
}

std::optional<std::string> ZuThreadItem::text() const {
  for (const auto& element : threadItemElements_) {
    // The list may hold null entries, which are passed over like elements of another type.
    if (!element || element->documentElementType() != kTextElement) continue;
    for (const auto& property : element->documentProperties()) {
      // Returns at the first match, even if its value is empty; later elements are then not looked
      // at.
      if (property && property->documentPropertyCode() == "Text") return property->documentPropertyValue();
    }
  }
  return std::nullopt;
}

void ZuThreadItem::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(threadItemElements_, "_threadItemElements");
  coder.encodeObjectForKey(threadItemCreateTime_, "_threadItemCreateTime");
  coder.encodeObjectForKey(threadItemCreateUserId_, "_threadItemCreateUserId");
  coder.encodeInt32ForKey(threadItemNumber_, "_threadItemNumber");
  // A null user info or time mark writes no key.
  if (threadItemUserInfo_) coder.encodeObjectForKey(threadItemUserInfo_, "_threadItemUserInfo");
  if (threadItemTime_) coder.encodeObjectForKey(threadItemTime_, "_threadItemTime");
}

std::shared_ptr<ZuThreadItem> ZuThreadItem::initWithCoder(NSKeyedUnarchiver& coder) {
  // A missing create time falls back to Date{}, the clock's epoch, and a missing author to "", the
  // value that already stands for no named author.
  auto item = std::make_shared<ZuThreadItem>(
      coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentElement>("_threadItemElements"),
      coder.decodeObjectOfClassForKey<Date>("_threadItemCreateTime").value_or(Date{}),
      coder.decodeObjectOfClassForKey<std::string>("_threadItemCreateUserId").value_or(""),
      coder.decodeInt32ForKey("_threadItemNumber"),
      coder.decodeObjectOfClassForKey<ZuThreadUserInfo>("_threadItemUserInfo"));
  // The constructor takes no time mark, so it is set afterwards, directly on the private field.
  item->threadItemTime_ = coder.decodeObjectOfClassForKey<ZuThreadTime>("_threadItemTime");
  return item;
}
