#pragma once
// ZuThreadManager: the client of the server's thread interface and the
// keeper of what the app stores about conversations: item ranges by item
// number with a per-thread item cache, the loaded-to number that drives the
// chat's paging and the unread counts, participants' user infos (fresh for
// a day), thread infos and states, posts, threads by rule, the active
// thread ids, and a stable colour and the initials of a participant.
//
//   manager->loadNewItemsWithThreadIdOnLoadItems("{T1}", [](const auto& items, std::int32_t count,
//                                                            const auto& error) { ... });
//   manager->getTimerIntervalWithThreadIdOnGetTimerInterval("{T1}", [](float seconds, const auto&) { ... });
//
// Requests go on the library's server connection with its application and
// device codes, the organisation code when the manager has a non-empty one,
// and the transaction "ThreadControl.<operation>". Callbacks run on the main
// loop, once; an absent callback is not called. Bad input is answered
// through the callback at once, without a request; nothing raises. A reply
// that lacks a field the manager needs fails the request.
//
// Stores: "ThreadInfo", "ThreadUserInfo", "ThreadLoadedTo",
// "ActiveThreadIds" and "ThreadByRuleThreadIds" in the caches directory,
// one file per id; each thread's items in "ThreadItems_<thread id>" in the
// documents directory, one file per item number. An id that is unsafe as a
// file name is never used as one: its thread is not cached. Main loop only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"
#include "runtime/ZuFiles.h"

class MapLibraryManager;
class QuorvelConnection;
class UIColor;
class ZuDocumentElement;
class ZuThread;
class ZuThreadInfo;
class ZuThreadItem;
class ZuThreadUserInfo;

class ZuThreadManager : public std::enable_shared_from_this<ZuThreadManager> {
 public:
  using Date = std::chrono::system_clock::time_point;
  using Error = std::optional<ZuException>;
  using Items = std::vector<std::shared_ptr<ZuThreadItem>>;
  using Infos = std::vector<std::shared_ptr<ZuThreadInfo>>;
  using Threads = std::vector<std::shared_ptr<ZuThread>>;
  using Elements = std::vector<std::shared_ptr<ZuDocumentElement>>;
  // (items in ascending number, or none on failure; the thread's item count
  // with the items, -1 when all came from the cache, 0 on failure; failure).
  using OnLoadItems = std::function<void(const std::optional<Items>& items, std::int32_t count, const Error& error)>;
  using OnGetLastItemText = std::function<void(const std::string& text, const std::optional<Date>& createTime,
                                               const Error& error)>;
  using OnGetTimerInterval = std::function<void(float seconds, const Error& error)>;
  using OnObtainedUserInfos = std::function<void(const Items& items, const Error& error)>;
  using OnObtainedThreadInfo = std::function<void(const std::shared_ptr<ZuThreadInfo>& info, const Error& error)>;
  using OnObtainedThreadStates = std::function<void(const std::optional<Infos>& states, const Error& error)>;
  using OnObtainedUserInfo = std::function<void(const std::shared_ptr<ZuThreadUserInfo>& info, const Error& error)>;
  using OnObtainedUserThread =
      std::function<void(const std::optional<std::string>& threadId, const std::optional<std::string>& threadCode,
                         const std::optional<std::string>& threadUserId, const Error& error)>;
  using OnQueryThreads = std::function<void(const std::optional<Threads>& threads, const Error& error)>;
  using OnPostThreadElements = std::function<void(std::int32_t threadItemCount, const Error& error)>;
  using OnStoppedMonitoring = std::function<void(const Error& error)>;
  using OnGetUnreadThreadItemCount = std::function<void(std::int32_t count)>;
  using OnDidObtainThreadId = std::function<void(const std::optional<std::string>& threadId, const Error& error)>;

  // How long a cached user info serves.
  static constexpr std::chrono::seconds kUserInfoLifetime{86400};

  ZuThreadManager(std::shared_ptr<MapLibraryManager> mapLibraryManager, std::optional<std::string> organisationCode);

  // ---- Items

  // "LoadItems" of the range, both ends raised to 1 at least. A range whose
  // every item file is cached answers from the cache before returning
  // (count -1), without a request. Loaded items get their authors' user
  // infos and are cached.
  void loadItemsWithThreadIdThreadItemNumberFromThreadItemNumberToOnLoadItems(
      const std::optional<std::string>& threadId, std::int32_t from, std::int32_t to, OnLoadItems onLoadItems);
  // The range 1 to 20.
  void loadItemsWithThreadIdOnLoadItems(const std::optional<std::string>& threadId, OnLoadItems onLoadItems);
  // The items after the loaded-to number (the newest 21 on a first load),
  // up to the thread's item count, which then becomes the loaded-to number.
  // Nothing is sent when the count equals it: an empty list.
  void loadNewItemsWithThreadIdOnLoadItems(const std::optional<std::string>& threadId, OnLoadItems onLoadItems);
  // The newest item; the loaded-to number is not touched.
  void loadLastItemWithThreadIdOnLoadItems(const std::optional<std::string>& threadId, OnLoadItems onLoadItems);
  // The cached items from `itemCount` below the loaded-to number up to it,
  // oldest first; missing files are skipped. Empty without a loaded-to number.
  Items loadLastCachedItemsWithThreadIdItemCount(const std::string& threadId, std::int32_t itemCount) const;
  // The text and create time of the newest item's first "Text" property of
  // an element of type 1; "TextNotFound" when it has none.
  void getLastItemTextWithThreadIdOnGetLastItemText(const std::optional<std::string>& threadId,
                                                    OnGetLastItemText onGetLastItemText);
  // The chat's polling interval by the age of the newest item: 60 s from
  // 240 minutes, 30 s from 60, 10 s from 15, else 3 s; 60 s for a thread
  // without items or on failure (with the failure).
  void getTimerIntervalWithThreadIdOnGetTimerInterval(const std::optional<std::string>& threadId,
                                                      OnGetTimerInterval onGetTimerInterval);
  // Attaches each item's author's user info, in order, caching each item
  // done; at the first user info that cannot be had, the items left follow
  // as they are, uncached. Never fails.
  void obtainUserInfosWithThreadItemsThreadItemStoreOnObtainedUserInfos(const Items& threadItems,
                                                                        const std::optional<ZuFiles>& threadItemStore,
                                                                        OnObtainedUserInfos onObtainedUserInfos);
  // The thread's item folder; none for an id unsafe as a file name.
  static std::optional<ZuFiles> getThreadItemStoreWithThreadId(const std::string& threadId);
  // 0 when none is stored.
  std::int32_t getLoadedToNumberWithThreadId(const std::string& threadId) const;
  void setLoadedToNumberWithThreadIdLoadedTo(const std::string& threadId, std::int32_t loadedTo) const;

  // ---- Threads, infos, states and users

  // The cached full info, or none.
  std::shared_ptr<ZuThreadInfo> getThreadInfoWithThreadId(const std::string& threadId) const;
  // "ObtainThreadInfo"; the info is cached under the thread id.
  void obtainThreadInfoWithThreadIdOnObtainedThreadInfo(const std::optional<std::string>& threadId,
                                                        OnObtainedThreadInfo onObtained);
  // "ObtainThreadStates": one state-shaped info per returned record, in
  // reply order. Nothing is cached.
  void obtainThreadStatesWithThreadIdsOnObtainedThreadStates(const std::vector<std::string>& threadIds,
                                                             OnObtainedThreadStates onObtained);
  // The cached user info while fresh, else "ObtainUserInfo", cached.
  void obtainUserInfoWithThreadUserIdOnObtainedUserInfo(const std::optional<std::string>& threadUserId,
                                                        OnObtainedUserInfo onObtained);
  // "ObtainUserThread"; nothing without a callback.
  void obtainUserThreadWithOnObtainedUserThread(OnObtainedUserThread onObtained);
  // "QueryThreads" with the filters that are not empty, and the row counts
  // above 0.
  void queryThreadsWithFilterThreadParentIdFilterTextSkipRowCountMaxRowCountOnQueryThreads(
      const std::optional<std::string>& filterThreadParentId, const std::optional<std::string>& filterText,
      std::int64_t skipRowCount, std::int64_t maxRowCount, OnQueryThreads onQueryThreads);

  // ---- Posting and monitoring

  // "Post": each element with its location and type and each property's
  // fields that differ from their defaults. Changes no store.
  void postThreadElementsWithThreadIdThreadElementsOnPostThreadElements(const std::optional<std::string>& threadId,
                                                                        const Elements& threadElements,
                                                                        OnPostThreadElements onPosted);
  void postThreadElementWithThreadIdThreadElementOnPostThreadElement(
      const std::optional<std::string>& threadId, const std::shared_ptr<ZuDocumentElement>& threadElement,
      OnPostThreadElements onPosted);
  void stopMonitoringWithThreadIdsOnStoppedMonitoring(const std::vector<std::string>& threadIds,
                                                      OnStoppedMonitoring onStopped);
  void stopMonitoringWithThreadIdOnStoppedMonitoring(const std::string& threadId, OnStoppedMonitoring onStopped);

  // ---- Active threads and unread counts

  void addActiveThreadId(const std::string& threadId) const;
  void removeActiveThreadId(const std::string& threadId) const;
  // Replaces the active ids; none only clears them.
  void setActiveThreadIds(const std::optional<std::vector<std::string>>& threadIds) const;
  // The active ids, in no particular order.
  std::vector<std::string> getActiveThreadIds() const;
  // The info's item count beyond the loaded-to number, never below 0.
  std::int32_t getUnreadThreadItemCountWithThreadInfo(const std::shared_ptr<ZuThreadInfo>& threadInfo) const;
  // Every failure counts 0.
  void getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(const std::optional<std::string>& threadId,
                                                                      OnGetUnreadThreadItemCount onCount);
  void getUnreadThreadItemCountWithThreadIdsOnGetUnreadThreadItemCount(const std::vector<std::string>& threadIds,
                                                                       OnGetUnreadThreadItemCount onCount);
  // Over the active threads.
  void getUnreadThreadItemCountWithOnGetUnreadThreadItemCount(OnGetUnreadThreadItemCount onCount);

  // ---- Threads by rule

  // "ThreadByRule_<rule>_<folder document>_<record>", "(null)" for an absent part.
  static std::string getThreadByRuleKeyWithRuleCodeFolderDocumentIdFolderDocumentObjectId(
      const std::optional<std::string>& ruleCode, const std::optional<std::string>& folderDocumentId,
      const std::optional<std::string>& folderDocumentObjectId);
  std::optional<std::string> getThreadIdWithRuleCodeFolderDocumentIdFolderDocumentObjectId(
      const std::optional<std::string>& ruleCode, const std::optional<std::string>& folderDocumentId,
      const std::optional<std::string>& folderDocumentObjectId) const;
  // "ObtainThreadByRule"; a non-empty id is cached under the rule key.
  void obtainThreadByRuleWithRuleCodeFolderDocumentIdFolderDocumentObjectIdOnDidObtainThreadId(
      const std::optional<std::string>& ruleCode, const std::optional<std::string>& folderDocumentId,
      const std::optional<std::string>& folderDocumentObjectId, OnDidObtainThreadId onObtained);

  // ---- Colours and initials

  // A colour of the palette, picked at random once per id and kept; an
  // absent id gets a fresh pick each time, kept nowhere.
  static std::shared_ptr<UIColor> getThreadColorWithId(const std::optional<std::string>& id);
  // The first letters of the first and last words, or the first two of a
  // single word, upper-cased; "" for an absent or blank name.
  static std::string getThreadUserInitialsWithUserDisplayName(const std::optional<std::string>& userDisplayName);

  // Empties every conversation store: items, infos, user infos, loaded-to
  // numbers, rule ids, colours and active ids. For log-off.
  static void removeThreadStores();

 private:
  // The library's server connection; none when there is no library or module.
  std::shared_ptr<QuorvelConnection> connection() const;
  // Sets the three codes every request carries.
  template <typename Message>
  void addCodes(Message& message) const;
  // Builds the items of a LoadItems reply.
  static Items itemsOf(class ThreadControl_LoadItemsMessage& reply);
  // The cached items from..to when every one is there; none otherwise.
  static std::optional<Items> cachedRange(const std::optional<ZuFiles>& store, std::int32_t from, std::int32_t to);
  // The fresh cached user info, or none.
  static std::shared_ptr<ZuThreadUserInfo> freshUserInfo(const std::string& threadUserId);
  // The user-info pass from item `next` on.
  struct UserInfoPass;
  void continueUserInfoPass(const std::shared_ptr<UserInfoPass>& pass);
  // The first state of the one thread, then `then` with its item count.
  void withThreadItemCount(const std::optional<std::string>& threadId, OnLoadItems onFailed,
                           std::function<void(std::int32_t count)> then);

  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::optional<std::string> organisationCode_;
};
