/*
 * Keeps the demo conversations in memory and answers the thread operations that serveOn registers.
 * Each thread is a record plus a separate list of its items, found by id in threads_, while
 * threadOrder_ holds the ids in the order in which answers list them. A device takes part through
 * its linked user, whom threadUserOf turns into a thread user, making one when needed. New items
 * from post, addItem and startConversation pass through append, which numbers them.
 */
#include "devserver/internal/ZuDemoThreadsArea.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "devserver/internal/ZuDemoState.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSDate.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// The fields of a thread that ObtainThreadInfo and QueryThreads answer.
constexpr const char* kThreadFields[] = {"ThreadCode", "ThreadName", "ThreadParentId"};

}  // namespace

ZuDemoThreadsArea::ZuDemoThreadsArea(const std::filesystem::path& folder, ZuDemoState& state) : ZuDemoArea(state) {
  // The reactions to vacancies keep their conversations beside their rules,
  // each edition's in a file of its own.
  for (const std::string stem : {"threads", "chats"}) {
    for (const auto& user : ZuDemoArea::loadItems(folder, stem, "ThreadUsers")) threadUsers_[text(*user, "ThreadUserId")] = user;
    for (const auto& record : ZuDemoArea::loadItems(folder, stem, "Threads")) {
      const std::string id = text(*record, "ThreadId");
      Thread thread{copyOf(*record, "Threads", {"ThreadItems"}), {}};
      std::int64_t number = 0;
      for (const auto& item : record->list("ThreadItems")->items()) {
        auto copy = copyOf(*item, "ThreadItems");
        // Items are numbered by position from 1, whatever number the file gives, so item n is at
        // index n - 1; loadItems and append count on this.
        copy->attribute("ThreadItemNumber")->setValue(std::to_string(++number));
        thread.items.push_back(copy);
      }
      threads_[id] = std::move(thread);
      threadOrder_.push_back(id);
    }
  }
}

void ZuDemoThreadsArea::serveOn(const Serve& serve) {
  serve(kThreadControl, "LoadItems", handler(this, &ZuDemoThreadsArea::loadItems));
  serve(kThreadControl, "QueryThreads", handler(this, &ZuDemoThreadsArea::queryThreads));
  serve(kThreadControl, "ObtainUserThread", handler(this, &ZuDemoThreadsArea::obtainUserThread));
  serve(kThreadControl, "ObtainThreadInfo", handler(this, &ZuDemoThreadsArea::obtainThreadInfo));
  serve(kThreadControl, "ObtainThreadStates", handler(this, &ZuDemoThreadsArea::obtainThreadStates));
  serve(kThreadControl, "ObtainUserInfo", handler(this, &ZuDemoThreadsArea::obtainUserInfo));
  serve(kThreadControl, "Post", handler(this, &ZuDemoThreadsArea::post));
  serve(kThreadControl, "StopMonitoring", handler(this, &ZuDemoThreadsArea::stopMonitoring));
  serve(kThreadControl, "ObtainThreadByRule", handler(this, &ZuDemoThreadsArea::obtainThreadByRule));
}

ZuDemoThreadsArea::Thread& ZuDemoThreadsArea::threadFor(const std::string& threadId) {
  auto thread = threads_.find(threadId);
  if (thread == threads_.end()) throw ZuException("UnknownThread", "There is no thread '" + threadId + "'");
  return thread->second;
}

std::shared_ptr<ZuClass> ZuDemoThreadsArea::threadUserWithId(const std::string& threadUserId) const {
  auto user = threadUsers_.find(threadUserId);
  if (user == threadUsers_.end()) {
    throw ZuException("UnknownThreadUser", "There is no thread user '" + threadUserId + "'");
  }
  return user->second;
}

// Answers nullptr only when the device is unknown or linked to no user. The search goes by
// UserCode through the whole map, since threadUsers_ is keyed by ThreadUserId.
std::shared_ptr<ZuClass> ZuDemoThreadsArea::threadUserOf(ZuClass& message) {
  auto userCode = state_.userOf(message);
  if (!userCode) return nullptr;
  for (const auto& [id, user] : threadUsers_) {
    if (text(*user, "UserCode") == *userCode) return user;
  }
  // A user whom the files name in no conversation takes part as anyone does.
  const std::string name = text(*state_.userFor(*userCode), "UserDisplayName");
  auto user = std::make_shared<ZuClass>("ThreadUsers");
  const std::string id = madeId("0041", state_.nextId());
  user->attribute("ThreadUserId")->setValue(id);
  user->attribute("UserCode")->setValue(*userCode);
  user->attribute("UserDisplayName")->setValue(name.empty() ? *userCode : name);
  user->attribute("UserHasPicture")->setValue("false");
  // Stored so that the next call finds this user by UserCode and answers the same id; without it
  // each post would come from a new thread user.
  threadUsers_[id] = user;
  return user;
}

// The number is the size before adding plus one: a thread with 4 items gets number 5. That is also
// the new item count, which post answers. Items keep the order of the calls and are not sorted by
// createTime, so the last item need not have the latest time.
std::int64_t ZuDemoThreadsArea::append(Thread& thread, const std::string& threadUserId, Items elements,
                                       Date createTime) {
  auto item = std::make_shared<ZuClass>("ThreadItems");
  const auto number = static_cast<std::int64_t>(thread.items.size()) + 1;
  item->attribute("ThreadItemCreateTime")->setValue(NSDate::toDateTime(createTime));
  item->attribute("ThreadItemCreateUserId")->setValue(threadUserId);
  item->attribute("ThreadItemNumber")->setValue(std::to_string(number));
  item->list("Elements")->setItems(elements);
  thread.items.push_back(item);
  return number;
}

std::shared_ptr<ZuClass> ZuDemoThreadsArea::textElement(const std::string& text) {
  auto element = std::make_shared<ZuClass>("Elements");
  element->attribute("DocumentElementLocation")->setValue("1");
  element->attribute("DocumentElementType")->setValue("1");
  auto property = std::make_shared<ZuClass>("Properties");
  property->attribute("DocumentPropertyCode")->setValue("Text");
  property->attribute("DocumentPropertyType")->setValue("6");
  property->attribute("DocumentPropertyValue")->setValue(text);
  element->list("Properties")->setItems({property});
  return element;
}

std::int64_t ZuDemoThreadsArea::addItem(const std::string& threadId, const std::string& threadUserId,
                                        const std::string& text, Date createTime) {
  Thread& thread = threadFor(threadId);
  // Called only for its exception: an unknown author is refused before anything is added.
  threadUserWithId(threadUserId);
  return append(thread, threadUserId, {textElement(text)}, createTime);
}

// The checks of link, name, text and limit come before the count goes up and before anything is
// stored, so a request they refuse uses up none of the kMaxStarted conversations. On success the
// new ids are handed back through record.
void ZuDemoThreadsArea::startConversation(ZuClass& message, ZuClass& record, const std::string& parentId) {
  // Besides refusing an unlinked device, this makes sure that threadUserOf below finds a user code
  // and does not answer nullptr.
  state_.linkedUser(required(message, "DeviceCode"));
  const std::string name = topValue(record, "ThreadName").value_or("");
  const std::string firstText = topValue(record, "ThreadText").value_or("");
  if (name.empty()) throw ZuException("MissingRequiredField", "Element 'ThreadName' is mandatory");
  if (firstText.empty()) throw ZuException("MissingRequiredField", "Element 'ThreadText' is mandatory");
  if (startedCount_ >= kMaxStarted) throw ZuException("InvalidField", "No more conversations can be started");
  ++startedCount_;
  auto user = threadUserOf(message);
  const auto now = std::chrono::system_clock::now();
  const std::string id = madeId("0040", state_.nextId());
  auto thread = std::make_shared<ZuClass>("Threads");
  thread->attribute("ThreadId")->setValue(id);
  // Takes up to 12 characters from position 25 of the id; substr raises out_of_range when the id
  // is shorter than 25, so a change to the format of madeId matters here.
  thread->attribute("ThreadCode")->setValue("STARTED-" + id.substr(25, 12));
  thread->attribute("ThreadName")->setValue(name);
  thread->attribute("ThreadParentId")->setValue(parentId);
  thread->attribute("ThreadCreateTime")->setValue(NSDate::toDateTime(now));
  threads_[id] = Thread{thread, {}};
  threadOrder_.push_back(id);
  // Uses the same time as ThreadCreateTime, and becomes item 1 because the thread was stored
  // without items.
  append(threads_[id], text(*user, "ThreadUserId"), {textElement(firstText)}, now);
  Items values = valueCopies(record);
  for (const auto& [code, value] : {std::pair<const char*, std::string>{"ThreadId", id},
                                    {"ThreadUserId", text(*user, "ThreadUserId")},
                                    {"UserDisplayName", text(*user, "UserDisplayName")}}) {
    auto entry = std::make_shared<ZuClass>("DocumentPropertyValues");
    entry->attribute("DocumentPropertyCode")->setValue(code);
    entry->attribute("DocumentPropertyValue")->setValue(value);
    values.push_back(entry);
  }
  // Replaces the record's values with the copies followed by the three entries above, so the
  // caller finds the new ids in the record it passed in.
  record.list("DocumentPropertyValues")->setItems(values);
}

ZuDevServer::Response ZuDemoThreadsArea::loadItems(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  Thread& thread = threadFor(required(message, "ThreadId"));
  const std::int64_t from = number(message, "ThreadItemNumberFrom").value_or(1);
  const std::int64_t to = number(message, "ThreadItemNumberTo").value_or(static_cast<std::int64_t>(thread.items.size()));
  Items found;
  // Both ends are cut to the items there are. With 5 items, from 0 to 9 gives 1 to 5, from 4
  // without an end gives 4 and 5, and from 6 gives an empty list.
  for (std::int64_t n = std::max<std::int64_t>(from, 1); n <= to && n <= static_cast<std::int64_t>(thread.items.size());
       ++n) {
    found.push_back(copyOf(*thread.items[static_cast<std::size_t>(n - 1)], "ThreadItems"));
  }
  ZuClass reply("Message");
  // The size of the whole thread, not of the range, so a client can tell whether there is more to
  // fetch.
  reply.attribute("ThreadItemCount")->setValue(std::to_string(thread.items.size()));
  reply.list("ThreadItems")->setItems(found);
  return replyWith(request.operation, reply);
}

// Goes through threadOrder_, so conversations from the files come first and started ones follow.
// Without FilterThreadParentId the parent is empty, which matches just the threads that have no
// parent.
ZuDevServer::Response ZuDemoThreadsArea::queryThreads(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  const std::string parent = field(message, "FilterThreadParentId").value_or("");
  const std::string filter = lower(field(message, "FilterText").value_or(""));
  Items found;
  for (const auto& id : threadOrder_) {
    ZuClass& record = *threads_.at(id).record;
    if (text(record, "ThreadParentId") != parent || !contains(text(record, "ThreadName"), filter)) continue;
    auto answer = std::make_shared<ZuClass>("Threads");
    answer->attribute("ThreadId")->setValue(id);
    for (const char* name : kThreadFields) {
      if (auto value = field(record, name)) answer->attribute(name)->setValue(*value);
    }
    // Looks at all threads and not at found, so a thread is marked as having children even when
    // FilterText would match none of them.
    const bool hasChildren = std::any_of(threads_.begin(), threads_.end(), [&](const auto& other) {
      return text(*other.second.record, "ThreadParentId") == id;
    });
    answer->attribute("ThreadHasChildNodes")->setValue(hasChildren ? "true" : "false");
    found.push_back(answer);
  }
  ZuClass reply("Message");
  page(message, found, reply);
  reply.list("Threads")->setItems(found);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoThreadsArea::obtainUserThread(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  state_.linkedUser(required(message, "DeviceCode"));
  auto user = threadUserOf(message);
  if (!user) throw ZuException("UnknownThreadUser", "The device's user takes part in no conversation");
  ZuClass reply("Message");
  reply.attribute("ThreadUserId")->setValue(text(*user, "ThreadUserId"));
  // A thread user made by threadUserOf has no ThreadId, so the reply then carries the ThreadUserId
  // alone. A ThreadId that names no stored thread raises "UnknownThread".
  if (auto own = field(*user, "ThreadId")) {
    reply.attribute("ThreadId")->setValue(*own);
    if (auto code = field(*threadFor(*own).record, "ThreadCode")) reply.attribute("ThreadCode")->setValue(*code);
  }
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoThreadsArea::obtainThreadInfo(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  Thread& thread = threadFor(required(message, "ThreadId"));
  ZuClass reply("Message");
  for (const char* name : {"ThreadName", "ThreadCreateTime"}) {
    if (auto value = field(*thread.record, name)) reply.attribute(name)->setValue(*value);
  }
  reply.attribute("ThreadItemCount")->setValue(std::to_string(thread.items.size()));
  // back() needs an item, so an empty thread is answered with a count of 0 and no last time.
  if (!thread.items.empty()) {
    reply.attribute("ThreadItemLastCreateTime")->setValue(text(*thread.items.back(), "ThreadItemCreateTime"));
  }
  // A device without a user is still answered, merely without ThreadUserId. For a linked one this
  // can add a thread user, although the request only reads.
  if (auto user = threadUserOf(message)) reply.attribute("ThreadUserId")->setValue(text(*user, "ThreadUserId"));
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoThreadsArea::obtainThreadStates(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  Items states;
  for (const auto& asked : items(message, "ThreadStates")) {
    auto thread = threads_.find(required(*asked, "ThreadId"));
    // Skips an unknown thread where threadFor would raise, so one stale id does not spoil the
    // answer for the rest; the reply can be shorter than the request.
    if (thread == threads_.end()) continue;
    auto state = std::make_shared<ZuClass>("ThreadStates");
    state->attribute("ThreadId")->setValue(thread->first);
    state->attribute("ThreadItemCount")->setValue(std::to_string(thread->second.items.size()));
    if (!thread->second.items.empty()) {
      state->attribute("ThreadItemLastCreateTime")
          ->setValue(text(*thread->second.items.back(), "ThreadItemCreateTime"));
    }
    states.push_back(state);
  }
  ZuClass reply("Message");
  reply.list("ThreadStates")->setItems(states);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoThreadsArea::obtainUserInfo(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  // Asks by thread user id, the value that items carry in ThreadItemCreateUserId, so users made by
  // threadUserOf are answered too.
  auto user = threadUserWithId(required(message, "ThreadUserId"));
  ZuClass reply("Message");
  for (const char* name : {"UserCode", "UserDisplayName", "UserHasPicture"}) {
    if (auto value = field(*user, name)) reply.attribute(name)->setValue(*value);
  }
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoThreadsArea::post(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  state_.linkedUser(required(message, "DeviceCode"));
  Thread& thread = threadFor(required(message, "ThreadId"));
  auto user = threadUserOf(message);
  if (!user) throw ZuException("UnknownThreadUser", "The device's user takes part in no conversation");
  Items elements;
  // The elements are all checked and copied before append runs, so one property without a code
  // leaves the thread as it was. They arrive as ThreadElements and are stored as Elements, the
  // name under which append keeps them.
  for (const auto& element : items(message, "ThreadElements")) {
    for (const auto& property : items(*element, "Properties")) required(*property, "DocumentPropertyCode");
    elements.push_back(copyOf(*element, "Elements"));
  }
  if (elements.empty()) throw ZuException("MissingRequiredField", "Element 'ThreadElements' is mandatory");
  const std::int64_t count = append(thread, text(*user, "ThreadUserId"), std::move(elements), std::chrono::system_clock::now());
  ZuClass reply("Message");
  reply.attribute("ThreadItemCount")->setValue(std::to_string(count));
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoThreadsArea::stopMonitoring(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  // Nothing is kept about monitoring; the entries are checked for a ThreadId, but not whether such
  // a thread exists.
  for (const auto& thread : items(message, "Threads")) required(*thread, "ThreadId");
  return emptyReply(request.operation);
}

// Finds the conversation whose rule, folder document and object all match, the first in
// threadOrder_ when several do. Without FolderDocumentObjectId the empty string is compared, so
// only threads without an object match. No match is no error: the reply then has no ThreadId.
ZuDevServer::Response ZuDemoThreadsArea::obtainThreadByRule(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  const std::string rule = required(message, "RuleCode");
  const std::string folderDocumentId = required(message, "FolderDocumentId");
  const std::string recordId = field(message, "FolderDocumentObjectId").value_or("");
  ZuClass reply("Message");
  for (const auto& id : threadOrder_) {
    ZuClass& record = *threads_.at(id).record;
    if (text(record, "RuleCode") == rule && text(record, "FolderDocumentId") == folderDocumentId &&
        text(record, "FolderDocumentObjectId") == recordId) {
      reply.attribute("ThreadId")->setValue(id);
      break;
    }
  }
  return replyWith(request.operation, reply);
}
