/*
 * Loads, posts and counts conversation items through the server connection and keeps the answers
 * in small file stores. Requests follow one path: check the input, find the connection, fill a
 * message with the common codes, send it, then turn the reply into model objects for the callback.
 * Loaded items pass through a second step that adds the writer's user info and caches them. The
 * number up to which a thread was loaded decides what counts as new or unread. The manager keeps
 * no cached data in memory, so its methods meet through the stores.
 */
#include "conversations/ZuThreadManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <system_error>
#include <utility>
#include <variant>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ThreadControlInterface.h"
#include "api/requests/ThreadControl_LoadItemsMessage.h"
#include "api/requests/ThreadControl_ObtainThreadByRuleMessage.h"
#include "api/requests/ThreadControl_ObtainThreadInfoMessage.h"
#include "api/requests/ThreadControl_ObtainThreadStatesMessage.h"
#include "api/requests/ThreadControl_ObtainUserInfoMessage.h"
#include "api/requests/ThreadControl_ObtainUserThreadMessage.h"
#include "api/requests/ThreadControl_PostMessage.h"
#include "api/requests/ThreadControl_QueryThreadsMessage.h"
#include "api/requests/ThreadControl_StopMonitoringMessage.h"
#include "api/requests/ZuRequestCodes.h"
#include "conversations/ZuThread.h"
#include "conversations/ZuThreadInfo.h"
#include "conversations/ZuThreadItem.h"
#include "conversations/ZuThreadUserInfo.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentConverter.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuRandomSource.h"
#include "platform/uikit/UIColor.h"
#include "runtime/NSString.h"
#include "runtime/ZuIdStoreName.h"
#include "runtime/ZuMessageSend.h"

namespace {

// removeThreadStores looks for the item folders in the documents directory, so this number and
// that lookup have to change together.
constexpr int kThreadItemsDirectory = 0;
constexpr int kCachesDirectory = 1;
// These names are the stores on disk. A new one must also be added to the list in
// removeThreadStores, or its data stays behind when the others are emptied.
const char* const kThreadInfo = "ThreadInfo";
const char* const kThreadUserInfo = "ThreadUserInfo";
const char* const kThreadLoadedTo = "ThreadLoadedTo";
const char* const kActiveThreadIds = "ActiveThreadIds";
const char* const kThreadByRuleThreadIds = "ThreadByRuleThreadIds";
const char* const kThreadColors = "ZuThreadColors";
// Followed by the thread id to form one store for each thread. removeThreadStores finds the
// folders by this same prefix.
const char* const kThreadItemsPrefix = "ThreadItems_";
// The items a range without an explicit end covers, and the newest items a
// first new-items load brings beyond the newest one.
constexpr std::int32_t kPageItems = 20;
// Leaves room below the file system's 255 bytes.
constexpr std::size_t kLongestRuleKey = 240;

// Treats an absent text and an empty one alike, which is how the methods below decide that a
// required id is missing.
bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

// Makes a new handle on each call, so changes made through one handle reach the others by way of
// the files.
ZuFiles threadCache(const char* name) { return ZuFiles(name, kCachesDirectory, ZuFiles::Keeping::kCache); }

std::string transactionOf(const char* operation) { return std::string("ThreadControl.") + operation; }

// Channels run from 0 to 255 here and are scaled to 0 to 1 when the colour object is made.
struct PaletteColour {
  const char* name;
  int red, green, blue;
};

// The platform's system colours, in the palette's order.
constexpr PaletteColour kPalette[] = {{"red", 255, 59, 48},    {"blue", 0, 122, 255},   {"pink", 255, 45, 85},
                                      {"orange", 255, 149, 0}, {"purple", 175, 82, 222}, {"green", 52, 199, 89},
                                      {"teal", 90, 200, 250},  {"yellow", 255, 204, 0}};

// Gives null for a name that is not in the palette. Removing or renaming an entry therefore leaves
// ids that were stored with the old name without a colour.
std::shared_ptr<UIColor> paletteColour(const std::string& name) {
  for (const auto& colour : kPalette) {
    if (name == colour.name) {
      // Dividing by 255.0 keeps the fraction: 122 becomes about 0.478, where whole-number division
      // would give 0.
      return UIColor::colorWithRedGreenBlueAlpha(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, 1.0);
    }
  }
  return nullptr;
}

// The bytes of the first UTF-8 character of `text`.
std::string firstCharacter(std::string_view text) {
  if (text.empty()) return "";
  const auto lead = static_cast<unsigned char>(text.front());
  // The high bits of the lead byte give the length: 0xC3 starts two bytes, 0xE2 three and 0xF0
  // four. A byte that cannot start a character counts as one, so the result still moves the caller
  // forward.
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A character broken off at the end of the text gives the bytes that are there.
  return std::string(text.substr(0, std::min(length, text.size())));
}

// Knows the ASCII blanks and does not depend on the locale. A non-breaking space, two bytes in
// UTF-8, is not a blank here.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// The manager must be owned by a shared_ptr. Its reply handlers hold it through weak_from_this,
// which is empty for an object on the stack, and several of them then stop without calling back.
ZuThreadManager::ZuThreadManager(std::shared_ptr<MapLibraryManager> mapLibraryManager,
                                 std::optional<std::string> organisationCode)
    : mapLibraryManager_(std::move(mapLibraryManager)), organisationCode_(std::move(organisationCode)) {}

// Looks the module up on each call instead of keeping it. No library manager, a module of another
// kind and an empty connection all give null, which callers report as a missing server connection.
std::shared_ptr<QuorvelConnection> ZuThreadManager::connection() const {
  if (!mapLibraryManager_) return nullptr;
  auto module = mapLibraryManager_->obtainModule("ServerConnection");
  auto* found = std::get_if<MapLibraryManager::ConnectionModule>(&module);
  return found ? *found : nullptr;
}

// Uses mapLibraryManager_ without a check, so call it after connection() has returned a
// connection, which proves the pointer is set.
template <typename Message>
void ZuThreadManager::addCodes(Message& message) const {
  ZuRequestCodes::setCodes(message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  ZuRequestCodes::setOrganisationCode(message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
}

// ---- Items

std::optional<ZuFiles> ZuThreadManager::getThreadItemStoreWithThreadId(const std::string& threadId) {
  // The id becomes part of a folder name, so one that is not fit for that gets no store. Callers
  // then go on without caching instead of failing.
  if (!ZuIdStoreName::isSafeId(threadId)) return std::nullopt;
  return ZuFiles(kThreadItemsPrefix + threadId, kThreadItemsDirectory, ZuFiles::Keeping::kCache);
}

// Gives the highest item number recorded as loaded for the thread. Zero stands for nothing loaded,
// and an unusable id or unreadable entry gives the same.
std::int32_t ZuThreadManager::getLoadedToNumberWithThreadId(const std::string& threadId) const {
  if (!ZuIdStoreName::isSafeId(threadId)) return 0;
  auto stored = threadCache(kThreadLoadedTo).unarchiveObjectFromFile(threadId);
  const std::string* text = stored.getIf<std::string>();
  std::int32_t number = 0;
  if (!text) return 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  // The whole text has to be a number that fits: "42" gives 42, while "42x" stops early and
  // "99999999999" overflows, so both give 0.
  return error == std::errc() && end == text->data() + text->size() ? number : 0;
}

void ZuThreadManager::setLoadedToNumberWithThreadIdLoadedTo(const std::string& threadId, std::int32_t loadedTo) const {
  if (!ZuIdStoreName::isSafeId(threadId)) return;
  // Written as decimal text because the getter reads a string and parses it.
  threadCache(kThreadLoadedTo).archiveObjectToFile(std::to_string(loadedTo), threadId);
}

// All or nothing: one item that is missing or not readable makes the whole range count as not
// cached, so the caller asks the server for all of it.
std::optional<ZuThreadManager::Items> ZuThreadManager::cachedRange(const std::optional<ZuFiles>& store,
                                                                   std::int32_t from, std::int32_t to) {
  if (!store || from > to) return std::nullopt;
  Items items;
  // The counter is wider than the bounds, so a range that ends at the largest 32-bit number still
  // ends instead of overflowing.
  for (std::int64_t number = from; number <= to; ++number) {
    auto item = store->unarchiveObjectFromFile(std::to_string(number)).objectOfClass<ZuThreadItem>();
    if (!item) return std::nullopt;
    items.push_back(item);
  }
  return items;
}

// Turns the reply into items without user info, which the user info pass adds later. An item with
// no create time, or with a number outside 32 bits, throws and so rejects the whole reply rather
// than dropping that item.
ZuThreadManager::Items ZuThreadManager::itemsOf(ThreadControl_LoadItemsMessage& reply) {
  Items items;
  for (DocumentGenericThreadItemClass wire : reply.ThreadItems()) {
    ZuThreadItem::Elements elements;
    for (DocumentGenericThreadElementClass element : wire.Elements()) {
      ZuDocumentElement::Properties properties;
      for (DocumentGenericDocumentPropertyClass property : element.Properties()) {
        properties.push_back(ZuDocumentConverter::propertyOf(property));
      }
      const std::int32_t type = element.DocumentElementType();
      const std::int32_t location = element.DocumentElementLocation();
      elements.push_back(std::make_shared<ZuDocumentElement>(type, location, std::move(properties), std::nullopt,
                                                             ZuDocumentElement::Expressions{}));
    }
    auto created = wire.ThreadItemCreateTime();
    if (!created) throw ZuException("ElementIsNull", "Trying to read from a null value");
    const std::int64_t number = wire.ThreadItemNumber();
    if (number < INT32_MIN || number > INT32_MAX) throw ZuException("InvalidField", "An item number is out of range");
    items.push_back(std::make_shared<ZuThreadItem>(std::move(elements), *created, wire.ThreadItemCreateUserId(),
                                                   static_cast<std::int32_t>(number), nullptr));
  }
  return items;
}

// Serves a range from the cache if it is complete there, otherwise from the server. The count
// given to the callback tells the cases apart: -1 for cached items, the server's item count for
// loaded ones and 0 with an error on failure.
void ZuThreadManager::loadItemsWithThreadIdThreadItemNumberFromThreadItemNumberToOnLoadItems(
    const std::optional<std::string>& threadId, std::int32_t from, std::int32_t to, OnLoadItems onLoadItems) {
  auto failed = [onLoadItems](const ZuException& failure) {
    if (onLoadItems) onLoadItems(std::nullopt, 0, failure);
  };
  if (!hasText(threadId)) return failed(ZuException("MissingThreadId", "A ThreadId is required to load items"));
  // Numbers start at 1, so lower bounds are raised. A thread with a count of 0, asked for its last
  // item, becomes the range 1 to 1.
  from = std::max(from, 1);
  to = std::max(to, 1);
  auto store = getThreadItemStoreWithThreadId(*threadId);
  if (auto cached = cachedRange(store, from, to)) {
    if (onLoadItems) onLoadItems(*cached, -1, std::nullopt);
    return;
  }
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->ThreadControlInterface()->createLoadItemsMessage();
  addCodes(*message);
  message->setThreadId(threadId);
  message->setThreadItemNumberFrom(from);
  message->setThreadItemNumberTo(to);
  // A weak reference lets the manager go away while the request is out. The store and callback are
  // captured by value because they must outlast this call.
  std::weak_ptr<ZuThreadManager> weak = weak_from_this();
  ZuMessageSend::send<ThreadControl_LoadItemsMessage>(
      message, transactionOf("LoadItems"),
      [weak, store, onLoadItems](const std::shared_ptr<ThreadControl_LoadItemsMessage>& reply) {
        const std::int64_t count = reply->isNullThreadItemCount() ? 0 : reply->ThreadItemCount();
        Items items = itemsOf(*reply);
        auto self = weak.lock();
        // Without the manager the user info step cannot run, so the reply is dropped and the
        // callback is not called.
        if (!self) return;
        // The items go to the callback after the user info pass, which also writes them to the
        // store. The server's count is carried past that step unchanged.
        self->obtainUserInfosWithThreadItemsThreadItemStoreOnObtainedUserInfos(
            items, store, [count, onLoadItems](const Items& done, const Error&) {
              if (onLoadItems) onLoadItems(done, static_cast<std::int32_t>(count), std::nullopt);
            });
      },
      failed);
}

void ZuThreadManager::loadItemsWithThreadIdOnLoadItems(const std::optional<std::string>& threadId,
                                                       OnLoadItems onLoadItems) {
  // Asks for items 1 to 20, the oldest of the thread and not the newest.
  loadItemsWithThreadIdThreadItemNumberFromThreadItemNumberToOnLoadItems(threadId, 1, kPageItems,
                                                                         std::move(onLoadItems));
}

// Gets the current item count from the server and hands it to the next step, or reports through
// onFailed. A missing id is sent on as an empty list, so obtainThreadStates makes the error for
// it.
void ZuThreadManager::withThreadItemCount(const std::optional<std::string>& threadId, OnLoadItems onFailed,
                                          std::function<void(std::int32_t count)> then) {
  std::vector<std::string> ids;
  if (hasText(threadId)) ids.push_back(*threadId);
  obtainThreadStatesWithThreadIdsOnObtainedThreadStates(
      ids, [onFailed, then = std::move(then)](const std::optional<Infos>& states, const Error& error) {
        // The error can be empty here, since a reply that lists no state is not a failed request.
        // onFailed then gets neither items nor an error.
        if (!states || states->empty() || !states->front()) {
          if (onFailed) onFailed(std::nullopt, 0, error);
          return;
        }
        then(states->front()->threadItemCount());
      });
}

// Loads what was added since the last load. It first asks the server for the count, compares that
// with the stored mark, loads the difference and then moves the mark.
void ZuThreadManager::loadNewItemsWithThreadIdOnLoadItems(const std::optional<std::string>& threadId,
                                                          OnLoadItems onLoadItems) {
  std::weak_ptr<ZuThreadManager> weak = weak_from_this();
  withThreadItemCount(threadId, onLoadItems, [weak, threadId, onLoadItems](std::int32_t count) {
    auto self = weak.lock();
    if (!self) return;
    // threadId has a value here, because withThreadItemCount reports a missing one as a failure
    // and does not call this step.
    const std::int32_t loaded = self->getLoadedToNumberWithThreadId(*threadId);
    if (count == loaded) {
      // Nothing new is a success with an empty list, so it differs from a failure, which gives no
      // list.
      if (onLoadItems) onLoadItems(Items{}, count, std::nullopt);
      return;
    }
    std::int32_t from = loaded + 1;
    // With 42 loaded and a count of 50 the range is 43 to 50. With nothing loaded it is 30 to 50,
    // which is 21 items, and a count of 12 gives 1 to 12.
    if (loaded <= 0) from = count > kPageItems ? count - kPageItems : 1;
    self->loadItemsWithThreadIdThreadItemNumberFromThreadItemNumberToOnLoadItems(
        threadId, from, count,
        [weak, threadId, count, onLoadItems](const std::optional<Items>& items, std::int32_t rangeCount,
                                             const Error& error) {
          auto strong = weak.lock();
          // The mark moves after the items have arrived, so a failed load is tried again from the
          // same start. It takes the count from the states request, since rangeCount is -1 when
          // the items came from the cache.
          if (items && strong) strong->setLoadedToNumberWithThreadIdLoadedTo(*threadId, count);
          if (onLoadItems) onLoadItems(items, rangeCount, error);
        });
  });
}

// Asks for the count first, as the number of the last item equals it, and then loads the range of
// that single number. If the manager is gone by then, the callback is not called.
void ZuThreadManager::loadLastItemWithThreadIdOnLoadItems(const std::optional<std::string>& threadId,
                                                          OnLoadItems onLoadItems) {
  std::weak_ptr<ZuThreadManager> weak = weak_from_this();
  withThreadItemCount(threadId, onLoadItems, [weak, threadId, onLoadItems](std::int32_t count) {
    if (auto self = weak.lock()) {
      self->loadItemsWithThreadIdThreadItemNumberFromThreadItemNumberToOnLoadItems(threadId, count, count,
                                                                                   onLoadItems);
    }
  });
}

// Reads the newest items up to the loaded mark from disk, without a request. Numbers missing from
// the store are skipped, unlike in cachedRange, so the result can have gaps.
ZuThreadManager::Items ZuThreadManager::loadLastCachedItemsWithThreadIdItemCount(const std::string& threadId,
                                                                                 std::int32_t itemCount) const {
  const std::int32_t end = getLoadedToNumberWithThreadId(threadId);
  auto store = getThreadItemStoreWithThreadId(threadId);
  Items items;
  if (end <= 0 || !store) return items;
  // Both ends are included: with a mark of 50 and an itemCount of 20 it reads 30 to 50, the same
  // range a first load of new items asks for. The 64-bit arithmetic keeps the subtraction from
  // overflowing.
  for (std::int64_t number = std::max<std::int64_t>(std::int64_t{end} - itemCount, 1); number <= end; ++number) {
    if (auto item = store->unarchiveObjectFromFile(std::to_string(number)).objectOfClass<ZuThreadItem>()) {
      items.push_back(item);
    }
  }
  return items;
}

void ZuThreadManager::getLastItemTextWithThreadIdOnGetLastItemText(const std::optional<std::string>& threadId,
                                                                   OnGetLastItemText onGetLastItemText) {
  loadLastItemWithThreadIdOnLoadItems(
      threadId, [onGetLastItemText](const std::optional<Items>& items, std::int32_t, const Error& error) {
        if (!onGetLastItemText) return;
        if (!items) return onGetLastItemText("", std::nullopt, error);
        for (const auto& item : *items) {
          // Takes the first item that has a text. An item made of other elements is passed over
          // and, if none has a text, ends in the TextNotFound error below.
          if (auto text = item ? item->text() : std::nullopt) {
            return onGetLastItemText(*text, item->threadItemCreateTime(), std::nullopt);
          }
        }
        onGetLastItemText("", std::nullopt,
                          ZuException("TextNotFound", "No text has been found for this thread element"));
      });
}

// Suggests how long to wait before polling the thread again, judged by the age of its last item:
// the longer a thread has been quiet, the longer the wait.
void ZuThreadManager::getTimerIntervalWithThreadIdOnGetTimerInterval(const std::optional<std::string>& threadId,
                                                                     OnGetTimerInterval onGetTimerInterval) {
  loadLastItemWithThreadIdOnLoadItems(
      threadId, [onGetTimerInterval](const std::optional<Items>& items, std::int32_t, const Error& error) {
        if (!onGetTimerInterval) return;
        // Without a last item the slowest interval of 60 seconds is given, together with the error
        // if there is one.
        if (!items || items->empty() || !items->back()) return onGetTimerInterval(60.0f, error);
        const std::chrono::duration<double> age =
            NSRunLoop::mainRunLoop()->wallNow() - items->back()->threadItemCreateTime();
        const float minutes = static_cast<float>(age.count() / 60.0);
        // An item 10 minutes old gives 3 seconds, one of 15 minutes 10, one of an hour 30 and one
        // of four hours or more 60. An item dated ahead of the device's clock has a negative age
        // and also gives 3.
        const float seconds = minutes >= 240.0f ? 60.0f : minutes >= 60.0f ? 30.0f : minutes >= 15.0f ? 10.0f : 3.0f;
        onGetTimerInterval(seconds, std::nullopt);
      });
}

// The state of one walk over a list of items. Those before next have been rebuilt into done, and
// those from next on still wait. The pending callback shares ownership, which keeps the state
// alive between replies.
struct ZuThreadManager::UserInfoPass {
  Items todo;
  std::size_t next = 0;
  Items done;
  std::optional<ZuFiles> store;
  OnObtainedUserInfos onObtained;

  // Rebuilds the next item with its user info and caches it.
  void attach(const std::shared_ptr<ZuThreadUserInfo>& info) {
    const auto& item = todo[next++];
    auto rebuilt = ZuThreadItem::threadItemWithElementsThreadItemCreateTimeThreadItemCreateUserIdThreadItemNumberThreadItemUserInfo(
        item->threadItemElements(), item->threadItemCreateTime(), item->threadItemCreateUserId(),
        item->threadItemNumber(), info);
    // This is where loaded items reach the cache. An item whose writer could not be looked up
    // never gets here, so cachedRange misses it and its range is loaded again next time.
    if (store) store->archiveObjectToFile(rebuilt, std::to_string(rebuilt->threadItemNumber()));
    done.push_back(std::move(rebuilt));
  }
  // The done items, then those left as they came.
  void finish() {
    // Keeps the length and order of the list. If the third of five items cannot be completed, done
    // holds two, and items three to five follow as they came.
    done.insert(done.end(), todo.begin() + static_cast<std::ptrdiff_t>(next), todo.end());
    // A failed lookup is not passed on as an error, because the items can be shown without user
    // info.
    if (onObtained) onObtained(done, std::nullopt);
  }
};

// Starts a pass over the items. The callback gets as many items as were passed in, with user info
// for those that were completed before the pass ended.
void ZuThreadManager::obtainUserInfosWithThreadItemsThreadItemStoreOnObtainedUserInfos(
    const Items& threadItems, const std::optional<ZuFiles>& threadItemStore, OnObtainedUserInfos onObtainedUserInfos) {
  auto pass = std::make_shared<UserInfoPass>();
  pass->todo = threadItems;
  pass->store = threadItemStore;
  pass->onObtained = std::move(onObtainedUserInfos);
  continueUserInfoPass(pass);
}

void ZuThreadManager::continueUserInfoPass(const std::shared_ptr<UserInfoPass>& pass) {
  // Cached user infos are taken in a loop, so that a long page of known
  // authors does not nest a call per item.
  while (pass->next < pass->todo.size()) {
    const auto& item = pass->todo[pass->next];
    // An item without a writer ends the pass, so the items after it keep no user info even if
    // their writers are known.
    if (!item || item->threadItemCreateUserId().empty()) return pass->finish();
    auto cached = freshUserInfo(item->threadItemCreateUserId());
    if (!cached) break;
    pass->attach(cached);
  }
  if (pass->next >= pass->todo.size()) return pass->finish();
  std::weak_ptr<ZuThreadManager> weak = weak_from_this();
  // Just the first unknown writer is asked for, and the pass goes on from the reply. Lookups
  // therefore run one after another, which keeps the items in order.
  obtainUserInfoWithThreadUserIdOnObtainedUserInfo(
      pass->todo[pass->next]->threadItemCreateUserId(),
      [weak, pass](const std::shared_ptr<ZuThreadUserInfo>& info, const Error& error) {
        auto self = weak.lock();
        // The pass is finished even if the manager is gone, so the callback still gets its items.
        if (error || !info || !self) return pass->finish();
        pass->attach(info);
        // The reply has been stored by now if the id can be a file name, so later items by the
        // same writer are met from the cache in the loop above.
        self->continueUserInfoPass(pass);
      });
}

// ---- Threads, infos, states and users

std::shared_ptr<ZuThreadInfo> ZuThreadManager::getThreadInfoWithThreadId(const std::string& threadId) const {
  // Reads the stored copy whatever its age and sends no request. Use obtainThreadInfo to renew it.
  if (!ZuIdStoreName::isSafeId(threadId)) return nullptr;
  return threadCache(kThreadInfo).unarchiveObjectFromFile(threadId).objectOfClass<ZuThreadInfo>();
}

// Asks the server on each call and overwrites the stored copy, which getThreadInfo then returns.
// Unlike user info, a stored copy does not save the request.
void ZuThreadManager::obtainThreadInfoWithThreadIdOnObtainedThreadInfo(const std::optional<std::string>& threadId,
                                                                       OnObtainedThreadInfo onObtained) {
  auto failed = [onObtained](const ZuException& failure) {
    if (onObtained) onObtained(nullptr, failure);
  };
  if (!hasText(threadId)) {
    return failed(ZuException("MissingThreadId", "A ThreadId is required to obtain thread info"));
  }
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->ThreadControlInterface()->createObtainThreadInfoMessage();
  addCodes(*message);
  message->setThreadId(threadId);
  ZuMessageSend::send<ThreadControl_ObtainThreadInfoMessage>(
      message, transactionOf("ObtainThreadInfo"),
      [id = *threadId, onObtained](const std::shared_ptr<ThreadControl_ObtainThreadInfoMessage>& reply) {
        // Takes a function instead of a value, so that the field is read after the null check and
        // not before it.
        auto text = [](bool isNull, const auto& read) { return isNull ? std::nullopt : std::optional(read()); };
        auto info = ZuThreadInfo::threadInfoWithThreadIdThreadNameThreadCreateTimeThreadItemLastCreateTimeThreadItemCountThreadUserId(
            id, text(reply->isNullThreadName(), [&] { return reply->ThreadName(); }),
            reply->isNullThreadCreateTime() ? std::nullopt : reply->ThreadCreateTime(),
            reply->isNullThreadItemLastCreateTime() ? std::nullopt : reply->ThreadItemLastCreateTime(),
            reply->isNullThreadItemCount() ? 0 : static_cast<std::int32_t>(reply->ThreadItemCount()),
            text(reply->isNullThreadUserId(), [&] { return reply->ThreadUserId(); }));
        // Stored under the id that was asked for. An id that cannot be a file name still gives the
        // caller its info, just without a stored copy.
        if (ZuIdStoreName::isSafeId(id)) threadCache(kThreadInfo).archiveObjectToFile(info, id);
        if (onObtained) onObtained(info, std::nullopt);
      },
      failed);
}

// Asks for several threads in one request. The infos follow the reply's rows, which are not
// matched with the ids asked for, so look at threadId and not at the position.
void ZuThreadManager::obtainThreadStatesWithThreadIdsOnObtainedThreadStates(const std::vector<std::string>& threadIds,
                                                                            OnObtainedThreadStates onObtained) {
  auto failed = [onObtained](const ZuException& failure) {
    if (onObtained) onObtained(std::nullopt, failure);
  };
  if (threadIds.empty()) {
    return failed(ZuException("MissingThreadId", "At least 1 ThreadId is required to obtain thread states"));
  }
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->ThreadControlInterface()->createObtainThreadStatesMessage();
  addCodes(*message);
  auto states = message->ThreadStates();
  for (const auto& id : threadIds) states.append().setThreadId(id);
  ZuMessageSend::send<ThreadControl_ObtainThreadStatesMessage>(
      message, transactionOf("ObtainThreadStates"),
      [onObtained](const std::shared_ptr<ThreadControl_ObtainThreadStatesMessage>& reply) {
        Infos infos;
        for (DocumentGenericThreadStateClass state : reply->ThreadStates()) {
          // A state carries an id, a last item time and a count. The other values stay absent, so
          // this info is not written over the fuller one in the store.
          infos.push_back(std::make_shared<ZuThreadInfo>(
              state.ThreadId(), std::nullopt, std::nullopt,
              state.isNullThreadItemLastCreateTime() ? std::nullopt : state.ThreadItemLastCreateTime(),
              state.isNullThreadItemCount() ? 0 : static_cast<std::int32_t>(state.ThreadItemCount()), std::nullopt));
        }
        if (onObtained) onObtained(infos, std::nullopt);
      },
      failed);
}

// Gives the stored user info while it is young enough and null otherwise. Age is counted from the
// time the info was made, and one of exactly kUserInfoLifetime still counts as fresh.
std::shared_ptr<ZuThreadUserInfo> ZuThreadManager::freshUserInfo(const std::string& threadUserId) {
  if (!ZuIdStoreName::isSafeId(threadUserId)) return nullptr;
  auto cached =
      threadCache(kThreadUserInfo).unarchiveObjectFromFile(threadUserId).objectOfClass<ZuThreadUserInfo>();
  if (!cached || NSRunLoop::mainRunLoop()->wallNow() - cached->objectCreateTime() > kUserInfoLifetime) return nullptr;
  return cached;
}

void ZuThreadManager::obtainUserInfoWithThreadUserIdOnObtainedUserInfo(const std::optional<std::string>& threadUserId,
                                                                       OnObtainedUserInfo onObtained) {
  auto failed = [onObtained](const ZuException& failure) {
    if (onObtained) onObtained(nullptr, failure);
  };
  if (!hasText(threadUserId)) {
    return failed(ZuException("MissingThreadUserId", "A ThreadUserId is required to obtain user info"));
  }
  // A fresh copy answers at once, before the connection is looked for, so known users can be shown
  // without a server.
  if (auto cached = freshUserInfo(*threadUserId)) {
    if (onObtained) onObtained(cached, std::nullopt);
    return;
  }
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->ThreadControlInterface()->createObtainUserInfoMessage();
  addCodes(*message);
  message->setThreadUserId(threadUserId);
  ZuMessageSend::send<ThreadControl_ObtainUserInfoMessage>(
      message, transactionOf("ObtainUserInfo"),
      [id = *threadUserId, onObtained](const std::shared_ptr<ThreadControl_ObtainUserInfoMessage>& reply) {
        // Making the info stamps it with the current time, so its lifetime starts when the reply
        // is handled. Missing texts become empty and a missing picture flag counts as false.
        auto info = ZuThreadUserInfo::threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture(
            id, reply->isNullUserCode() ? "" : reply->UserCode(),
            reply->isNullUserDisplayName() ? "" : reply->UserDisplayName(),
            !reply->isNullUserHasPicture() && reply->UserHasPicture());
        if (ZuIdStoreName::isSafeId(id)) threadCache(kThreadUserInfo).archiveObjectToFile(info, id);
        if (onObtained) onObtained(info, std::nullopt);
      },
      failed);
}

void ZuThreadManager::obtainUserThreadWithOnObtainedUserThread(OnObtainedUserThread onObtained) {
  // Without a callback there is no use for the answer, so nothing is sent. The handlers below rely
  // on this and call onObtained unchecked.
  if (!onObtained) return;
  auto failed = [onObtained](const ZuException& failure) {
    onObtained(std::nullopt, std::nullopt, std::nullopt, failure);
  };
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->ThreadControlInterface()->createObtainUserThreadMessage();
  addCodes(*message);
  ZuMessageSend::send<ThreadControl_ObtainUserThreadMessage>(
      message, transactionOf("ObtainUserThread"),
      [onObtained](const std::shared_ptr<ThreadControl_ObtainUserThreadMessage>& reply) {
        // This helper takes a finished value, so the argument is worked out before the null check
        // inside. That is why each call below tests for null itself before it reads the field.
        auto text = [](bool isNull, std::string value) { return isNull ? std::nullopt : std::optional(value); };
        onObtained(text(reply->isNullThreadId(), reply->isNullThreadId() ? "" : reply->ThreadId()),
                   text(reply->isNullThreadCode(), reply->isNullThreadCode() ? "" : reply->ThreadCode()),
                   text(reply->isNullThreadUserId(), reply->isNullThreadUserId() ? "" : reply->ThreadUserId()),
                   std::nullopt);
      },
      failed);
}

// Searches threads a page at a time. No argument is required: an empty filter, or a row number of
// zero or less, is left out of the message instead of being sent.
void ZuThreadManager::queryThreadsWithFilterThreadParentIdFilterTextSkipRowCountMaxRowCountOnQueryThreads(
    const std::optional<std::string>& filterThreadParentId, const std::optional<std::string>& filterText,
    std::int64_t skipRowCount, std::int64_t maxRowCount, OnQueryThreads onQueryThreads) {
  auto failed = [onQueryThreads](const ZuException& failure) {
    if (onQueryThreads) onQueryThreads(std::nullopt, failure);
  };
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->ThreadControlInterface()->createQueryThreadsMessage();
  addCodes(*message);
  if (hasText(filterThreadParentId)) message->setFilterThreadParentId(filterThreadParentId);
  if (hasText(filterText)) message->setFilterText(filterText);
  if (skipRowCount > 0) message->setSkipRowCount(skipRowCount);
  if (maxRowCount > 0) message->setMaxRowCount(maxRowCount);
  ZuMessageSend::send<ThreadControl_QueryThreadsMessage>(
      message, transactionOf("QueryThreads"),
      [onQueryThreads](const std::shared_ptr<ThreadControl_QueryThreadsMessage>& reply) {
        Threads threads;
        for (DocumentGenericThreadForQueryClass wire : reply->Threads()) {
          // Fields the server leaves out become empty texts or false, so a thread without a parent
          // has an empty parent id.
          threads.push_back(ZuThread::threadWithThreadIdThreadCodeThreadNameThreadParentIdThreadHasChildNodes(
              wire.ThreadId(), wire.isNullThreadCode() ? "" : wire.ThreadCode(),
              wire.isNullThreadName() ? "" : wire.ThreadName(),
              wire.isNullThreadParentId() ? "" : wire.ThreadParentId(),
              !wire.isNullThreadHasChildNodes() && wire.ThreadHasChildNodes()));
        }
        if (onQueryThreads) onQueryThreads(threads, std::nullopt);
      },
      failed);
}

// ---- Posting and monitoring

void ZuThreadManager::postThreadElementsWithThreadIdThreadElementsOnPostThreadElements(
    const std::optional<std::string>& threadId, const Elements& threadElements, OnPostThreadElements onPosted) {
  // Posting touches neither the item cache nor the loaded mark, so the new items count as unread
  // until loadNewItems has fetched them.
  auto failed = [onPosted](const ZuException& failure) {
    if (onPosted) onPosted(0, failure);
  };
  if (!hasText(threadId)) {
    return failed(ZuException("MissingThreadId", "A ThreadId is required to post thread elements"));
  }
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->ThreadControlInterface()->createPostMessage();
  addCodes(*message);
  message->setThreadId(threadId);
  auto wireElements = message->ThreadElements();
  for (const auto& element : threadElements) {
    // Null elements and null properties are skipped, so the message can hold fewer rows than the
    // list passed in.
    if (!element) continue;
    auto wire = wireElements.append();
    wire.setDocumentElementLocation(element->documentElementLocation());
    wire.setDocumentElementType(element->documentElementType());
    auto wireProperties = wire.Properties();
    for (const auto& property : element->documentProperties()) {
      if (!property) continue;
      auto out = wireProperties.append();
      auto textIf = [](const std::string& text) { return text.empty() ? std::nullopt : std::optional(text); };
      out.setDocumentPropertyCode(property->documentPropertyCode());
      // The fields below are sent if they differ from a fixed value: 3 for this mode, 1 for the
      // display mode, 0 for the other numbers and empty for texts. A property with just the code
      // Text, type 6 and value Hi, and those values elsewhere, sends three fields.
      if (property->documentPropertyCompletionMode() != 3) {
        out.setDocumentPropertyCompletionMode(property->documentPropertyCompletionMode());
      }
      if (auto text = textIf(property->documentPropertyDefaultValue())) out.setDocumentPropertyDefaultValue(text);
      if (property->documentPropertyDisplayMode() != 1) {
        out.setDocumentPropertyDisplayMode(property->documentPropertyDisplayMode());
      }
      if (auto text = textIf(property->documentPropertyHint())) out.setDocumentPropertyHint(text);
      if (auto text = textIf(property->documentPropertyInfoText())) out.setDocumentPropertyInfoText(text);
      if (property->documentPropertyLabelPosition() != 0) {
        out.setDocumentPropertyLabelPosition(property->documentPropertyLabelPosition());
      }
      if (auto text = textIf(property->documentPropertyName())) out.setDocumentPropertyName(text);
      if (property->documentPropertyRequirementType() != 0) {
        out.setDocumentPropertyRequirementType(property->documentPropertyRequirementType());
      }
      if (property->documentPropertyType() != 0) out.setDocumentPropertyType(property->documentPropertyType());
      if (auto text = textIf(property->documentPropertyValue())) out.setDocumentPropertyValue(text);
    }
  }
  ZuMessageSend::send<ThreadControl_PostMessage>(
      message, transactionOf("Post"),
      [onPosted](const std::shared_ptr<ThreadControl_PostMessage>& reply) {
        // The callback gets the thread's item count from the reply, or 0 if the reply has none. It
        // is not the number of elements posted.
        const std::int64_t count = reply->isNullThreadItemCount() ? 0 : reply->ThreadItemCount();
        if (onPosted) onPosted(static_cast<std::int32_t>(count), std::nullopt);
      },
      failed);
}

void ZuThreadManager::postThreadElementWithThreadIdThreadElementOnPostThreadElement(
    const std::optional<std::string>& threadId, const std::shared_ptr<ZuDocumentElement>& threadElement,
    OnPostThreadElements onPosted) {
  postThreadElementsWithThreadIdThreadElementsOnPostThreadElements(threadId, Elements{threadElement},
                                                                   std::move(onPosted));
}

// Tells the server to stop for these threads. The stored list of active threads is left as it is,
// so call removeActiveThreadId as well if the thread should no longer be counted.
void ZuThreadManager::stopMonitoringWithThreadIdsOnStoppedMonitoring(const std::vector<std::string>& threadIds,
                                                                     OnStoppedMonitoring onStopped) {
  auto failed = [onStopped](const ZuException& failure) {
    if (onStopped) onStopped(failure);
  };
  if (threadIds.empty()) {
    return failed(ZuException("MissingThreadIds", "At least 1 ThreadId is required to stop monitoring"));
  }
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->ThreadControlInterface()->createStopMonitoringMessage();
  addCodes(*message);
  auto threads = message->Threads();
  for (const auto& id : threadIds) threads.append().setThreadId(id);
  ZuMessageSend::send<ThreadControl_StopMonitoringMessage>(
      message, transactionOf("StopMonitoring"),
      [onStopped](const std::shared_ptr<ThreadControl_StopMonitoringMessage>&) {
        if (onStopped) onStopped(std::nullopt);
      },
      failed);
}

void ZuThreadManager::stopMonitoringWithThreadIdOnStoppedMonitoring(const std::string& threadId,
                                                                    OnStoppedMonitoring onStopped) {
  stopMonitoringWithThreadIdsOnStoppedMonitoring({threadId}, std::move(onStopped));
}

// ---- Active threads and unread counts

void ZuThreadManager::addActiveThreadId(const std::string& threadId) const {
  // The id is both file name and content, and getActiveThreadIds reads the names. Adding an id
  // twice rewrites one file, so the list has no duplicates.
  if (ZuIdStoreName::isSafeId(threadId)) threadCache(kActiveThreadIds).archiveObjectToFile(threadId, threadId);
}

void ZuThreadManager::removeActiveThreadId(const std::string& threadId) const {
  if (ZuIdStoreName::isSafeId(threadId)) threadCache(kActiveThreadIds).removeFile(threadId);
}

// Replaces the whole list: the old entries go first, then the new ones are added one by one. An
// absent list just clears it.
void ZuThreadManager::setActiveThreadIds(const std::optional<std::vector<std::string>>& threadIds) const {
  threadCache(kActiveThreadIds).removeAllFiles();
  for (const auto& id : threadIds.value_or(std::vector<std::string>{})) addActiveThreadId(id);
}

std::int32_t ZuThreadManager::getUnreadThreadItemCountWithThreadInfo(
    const std::shared_ptr<ZuThreadInfo>& threadInfo) const {
  if (!threadInfo) return 0;
  // A count of 50 with 42 loaded gives 8, and a thread that was never loaded counts in full. The
  // lower bound of 0 covers a mark above the server's count.
  return std::max(0, threadInfo->threadItemCount() - getLoadedToNumberWithThreadId(threadInfo->threadId()));
}

void ZuThreadManager::getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(
    const std::optional<std::string>& threadId, OnGetUnreadThreadItemCount onCount) {
  if (!hasText(threadId)) {
    // A missing id answers 0 without a request.
    if (onCount) onCount(0);
    return;
  }
  getUnreadThreadItemCountWithThreadIdsOnGetUnreadThreadItemCount({*threadId}, std::move(onCount));
}

// Adds up the unread items of all the threads with one states request. A failure, an empty list of
// ids and a manager that is gone all give 0, so the callback cannot tell them from nothing unread.
void ZuThreadManager::getUnreadThreadItemCountWithThreadIdsOnGetUnreadThreadItemCount(
    const std::vector<std::string>& threadIds, OnGetUnreadThreadItemCount onCount) {
  std::weak_ptr<ZuThreadManager> weak = weak_from_this();
  obtainThreadStatesWithThreadIdsOnObtainedThreadStates(
      threadIds, [weak, onCount](const std::optional<Infos>& states, const Error&) {
        std::int32_t count = 0;
        auto self = weak.lock();
        if (states && self) {
          for (const auto& state : *states) count += self->getUnreadThreadItemCountWithThreadInfo(state);
        }
        if (onCount) onCount(count);
      });
}

std::vector<std::string> ZuThreadManager::getActiveThreadIds() const {
  // The file names are the ids themselves. A folder that cannot be listed gives an empty list.
  return threadCache(kActiveThreadIds).contentsOfFolder().value_or(std::vector<std::string>{});
}

void ZuThreadManager::getUnreadThreadItemCountWithOnGetUnreadThreadItemCount(OnGetUnreadThreadItemCount onCount) {
  getUnreadThreadItemCountWithThreadIdsOnGetUnreadThreadItemCount(getActiveThreadIds(), std::move(onCount));
}

// ---- Threads by rule

std::string ZuThreadManager::getThreadByRuleKeyWithRuleCodeFolderDocumentIdFolderDocumentObjectId(
    const std::optional<std::string>& ruleCode, const std::optional<std::string>& folderDocumentId,
    const std::optional<std::string>& folderDocumentObjectId) {
  // An absent part is written as (null) and an empty one stays empty, so the two make different
  // keys. Rule R with folder F and no object gives ThreadByRule_R_F_(null).
  auto part = [](const std::optional<std::string>& value) { return value.value_or("(null)"); };
  return "ThreadByRule_" + part(ruleCode) + "_" + part(folderDocumentId) + "_" + part(folderDocumentObjectId);
}

namespace {

// A rule key is a file name only when each part is a safe id.
bool isStorableRuleKey(const std::string& key, std::initializer_list<const std::optional<std::string>*> parts) {
  // The parts are checked one by one, since the key's own underscores and (null) are not part of
  // any id. Absent and empty parts have nothing to check.
  for (const auto* value : parts) {
    if (hasText(*value) && !ZuIdStoreName::isSafeId(**value)) return false;
  }
  return key.size() <= kLongestRuleKey;
}

}  // namespace

std::optional<std::string> ZuThreadManager::getThreadIdWithRuleCodeFolderDocumentIdFolderDocumentObjectId(
    const std::optional<std::string>& ruleCode, const std::optional<std::string>& folderDocumentId,
    const std::optional<std::string>& folderDocumentObjectId) const {
  const std::string key =
      getThreadByRuleKeyWithRuleCodeFolderDocumentIdFolderDocumentObjectId(ruleCode, folderDocumentId,
                                                                          folderDocumentObjectId);
  // Gives the id that an earlier obtainThreadByRule stored, without a request. A key that could
  // not have been stored is not looked up.
  if (!isStorableRuleKey(key, {&ruleCode, &folderDocumentId, &folderDocumentObjectId})) return std::nullopt;
  auto stored = threadCache(kThreadByRuleThreadIds).unarchiveObjectFromFile(key);
  const std::string* id = stored.getIf<std::string>();
  return id ? std::optional(*id) : std::nullopt;
}

void ZuThreadManager::obtainThreadByRuleWithRuleCodeFolderDocumentIdFolderDocumentObjectIdOnDidObtainThreadId(
    const std::optional<std::string>& ruleCode, const std::optional<std::string>& folderDocumentId,
    const std::optional<std::string>& folderDocumentObjectId, OnDidObtainThreadId onObtained) {
  auto failed = [onObtained](const ZuException& failure) {
    if (onObtained) onObtained(std::nullopt, failure);
  };
  // The rule and the folder are required, while the object id may be left out.
  if (!hasText(ruleCode) || !hasText(folderDocumentId)) {
    return failed(ZuException("MissingValues", "A RuleCode and FolderDocumentId are required to obtain a thread"));
  }
  auto server = connection();
  if (!server) return failed(ZuMessageSend::noServerConnection());
  auto message = server->ThreadControlInterface()->createObtainThreadByRuleMessage();
  // Sets the same codes as addCodes, with the rule and folder in between, so a change to addCodes
  // has to be repeated here.
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  message->setRuleCode(ruleCode);
  message->setFolderDocumentId(folderDocumentId);
  ZuRequestCodes::setOrganisationCode(*message, organisationCode_, ZuRequestCodes::Organisation::kWhenPresent);
  if (hasText(folderDocumentObjectId)) message->setFolderDocumentObjectId(folderDocumentObjectId);
  const std::string key =
      getThreadByRuleKeyWithRuleCodeFolderDocumentIdFolderDocumentObjectId(ruleCode, folderDocumentId,
                                                                          folderDocumentObjectId);
  // Worked out before sending, so the handler needs neither the three parts nor the manager and
  // can still store the id after the manager is gone.
  const bool storable = isStorableRuleKey(key, {&ruleCode, &folderDocumentId, &folderDocumentObjectId});
  ZuMessageSend::send<ThreadControl_ObtainThreadByRuleMessage>(
      message, transactionOf("ObtainThreadByRule"),
      [key, storable, onObtained](const std::shared_ptr<ThreadControl_ObtainThreadByRuleMessage>& reply) {
        const std::string id = reply->isNullThreadId() ? "" : reply->ThreadId();
        // An empty id reaches the caller without an error but is not stored, so the next call asks
        // the server again.
        if (!id.empty() && storable) threadCache(kThreadByRuleThreadIds).archiveObjectToFile(id, key);
        if (onObtained) onObtained(id, std::nullopt);
      },
      failed);
}

// ---- Colours and initials

std::shared_ptr<UIColor> ZuThreadManager::getThreadColorWithId(const std::optional<std::string>& id) {
  // An id that is absent or cannot be a file name still gets a colour, but a new random one on
  // each call.
  const bool keeps = id && ZuIdStoreName::isSafeId(*id);
  const ZuFiles colours = threadCache(kThreadColors);
  if (keeps) {
    auto stored = colours.unarchiveObjectFromFile(*id);
    // A stored name gives the id the same palette entry each time. Since the name is kept and not
    // the numbers, changing an entry's channels also changes ids stored before.
    if (const std::string* name = stored.getIf<std::string>(); name && !name->empty()) return paletteColour(*name);
  }
  const auto& picked = kPalette[ZuRandomSource::shared()->random32() % std::size(kPalette)];
  if (keeps) colours.archiveObjectToFile(std::string(picked.name), *id);
  return paletteColour(picked.name);
}

std::string ZuThreadManager::getThreadUserInitialsWithUserDisplayName(
    const std::optional<std::string>& userDisplayName) {
  if (!hasText(userDisplayName)) return "";
  // A view into the caller's string, so trimming moves its ends without copying.
  std::string_view name = *userDisplayName;
  while (!name.empty() && isBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
  const std::size_t firstSpace = name.find(' ');
  if (firstSpace == std::string_view::npos) {
    const std::string first = firstCharacter(name);
    // A name without a space gives its first two characters: "sam" becomes "SA". Skipping the
    // bytes of the first character, not one byte, keeps accented letters whole. A single character
    // leaves nothing for the second, and a name of blanks gives an empty text.
    const std::string second = firstCharacter(name.substr(first.size()));
    return NSString::stringByCapitalizingFirstLetter(first) + NSString::stringByCapitalizingFirstLetter(second);
  }
  const std::string firstPart = NSString::stringByRemovingAllWhitespacesAndNewLine(name.substr(0, firstSpace));
  // Takes what follows the last space, so middle names are left out: "a b c" gives "AC". After
  // trimming, the name cannot end in a space, so there is text here.
  const std::string lastPart = NSString::stringByRemovingAllWhitespacesAndNewLine(name.substr(name.rfind(' ') + 1));
  // Cleaning both parts first matters because just spaces split the name. A tab next to the space
  // would otherwise be taken as the initial.
  return NSString::stringByCapitalizingFirstLetter(firstCharacter(firstPart)) +
         NSString::stringByCapitalizingFirstLetter(firstCharacter(lastPart));
}

void ZuThreadManager::removeThreadStores() {
  // Empties the shared stores by name. The item stores have a thread id in their names and need
  // the listing below.
  for (const char* name :
       {kThreadInfo, kThreadUserInfo, kThreadLoadedTo, kActiveThreadIds, kThreadByRuleThreadIds, kThreadColors}) {
    threadCache(name).removeAllFiles();
  }
  // The item folders are found by their prefix: one listing, at log-off only.
  std::error_code error;
  const std::filesystem::path documents = NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSDocumentDirectory);
  // With the error code passed in, a folder that cannot be opened gives an empty listing instead
  // of an exception, and the loop does not run.
  for (const auto& entry : std::filesystem::directory_iterator(documents, error)) {
    const std::string name = entry.path().filename().string();
    // A match at position 0 means the name starts with the prefix, so other entries in the
    // documents directory are left alone.
    if (name.rfind(kThreadItemsPrefix, 0) == 0) ZuFiles(name, kThreadItemsDirectory).removeAllFiles();
  }
}
