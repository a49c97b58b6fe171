/*
 * Seeds an empty folder with sample messages, then serves whatever files the folder holds by
 * position. The constructor takes the count once, while messageAtIndex lists the folder again on
 * each call, so an index below messageCount() can give null once files have gone. Row heights come
 * from a view built for the measurement and then dropped.
 */
#include "maps/narrowcasts/ZuNarrowCastManager.h"

#include <string>

#include "maps/narrowcasts/ZuNarrowCast.h"
#include "maps/narrowcasts/ZuNarrowCastView.h"
#include "platform/foundation/NSRunLoop.h"
#include "runtime/NSString.h"

namespace {

constexpr int kDocumentsDirectory = 0;
constexpr int kSampleCount = 10;

}  // namespace

ZuNarrowCastManager::ZuNarrowCastManager() : messageStore_("ZuNarrowCasts", kDocumentsDirectory) {
  if (!messageStore_.hasAnyFile()) {
    const auto now = NSRunLoop::mainRunLoop()->wallNow();
    for (int i = 0; i < kSampleCount; ++i) {
      auto message = std::make_shared<ZuNarrowCast>(NSString::createGUID(), now, "Item " + std::to_string(i),
                                                    "Dit is item nummer " + std::to_string(i), 0);
      // The GUID is the file name, so file order is not item order: index 0 may well be "Item 7".
      messageStore_.archiveObjectToFile(message, message->messageId());
    }
  }
  messageCount_ = static_cast<std::int32_t>(messageStore_.contentsOfFolder().value_or(std::vector<std::string>{}).size());
}

std::shared_ptr<ZuNarrowCast> ZuNarrowCastManager::messageAtIndex(std::int32_t index) const {
  const auto names = messageStore_.contentsOfFolder().value_or(std::vector<std::string>{});
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return nullptr;
  return messageStore_.unarchiveObjectFromFile(names[static_cast<std::size_t>(index)]).objectOfClass<ZuNarrowCast>();
}

std::int32_t ZuNarrowCastManager::heightForMessageAtIndex(std::int32_t index) const {
  const auto message = messageAtIndex(index);
  if (!message) return 0;
  const auto view = std::make_shared<ZuNarrowCastView>(message->messageCreateTime(), message->messageName(),
                                                       message->messageText(), message->messageLevel());
  // The view's layout already cuts its height to whole points, so this cast loses nothing.
  return static_cast<std::int32_t>(view->height());
}
