#pragma once
// ZuDemoThreadsArea: conversations. The threads of threads.xml with their
// items, the participants' thread user ids and infos, posts as the device's
// user, conversations that a form starts, and items added as another user
// through the control surface. Every user takes part: one the files do not
// name becomes a thread user at the first need. What changes lives in
// memory only.
//
//   ZuDemoThreadsArea threads(folder, state);
//   threads.serveOn(serve);
//   threads.addItem("{T1}", "{thread-user-2}", "Hello", now);   // under the organisation's lock

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/internal/ZuDemoArea.h"

class ZuDemoThreadsArea : public ZuDemoArea {
 public:
  static constexpr const char* kThreadControl = "Moltrix.Document.Generic.ThreadControl";
  // The conversations that forms may start while the server runs.
  static constexpr std::int64_t kMaxStarted = 500;

  ZuDemoThreadsArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;

  using Date = std::chrono::system_clock::time_point;

  // Adds a text item to the thread as the thread user, created at
  // `createTime`; returns its number. Raises "UnknownThread" or
  // "UnknownThreadUser".
  std::int64_t addItem(const std::string& threadId, const std::string& threadUserId, const std::string& text,
                       Date createTime);
  // Starts a conversation as the message's user, under `parentId`: a new
  // thread named by the record's "ThreadName" value whose first item is its
  // "ThreadText" value; adds the thread's "ThreadId", "ThreadUserId" and
  // "UserDisplayName" to the record's values. Raises "UnknownDevice" for a
  // device linked to no user, "MissingRequiredField" without a name or text.
  void startConversation(ZuClass& message, ZuClass& record, const std::string& parentId);

 private:
  struct Thread {
    std::shared_ptr<ZuClass> record;  // without its ThreadItems
    Items items;                      // numbered 1, 2, ... in order
  };

  // The thread of that id; raises "UnknownThread".
  Thread& threadFor(const std::string& threadId);
  // The thread user of the device's user, made at the first need; none
  // for a device linked to no user.
  std::shared_ptr<ZuClass> threadUserOf(ZuClass& message);
  std::shared_ptr<ZuClass> threadUserWithId(const std::string& threadUserId) const;
  // Appends an item of `elements` by the user; returns its number.
  std::int64_t append(Thread& thread, const std::string& threadUserId, Items elements, Date createTime);

  Response loadItems(const Request& request);
  Response queryThreads(const Request& request);
  Response obtainUserThread(const Request& request);
  Response obtainThreadInfo(const Request& request);
  Response obtainThreadStates(const Request& request);
  Response obtainUserInfo(const Request& request);
  Response post(const Request& request);
  Response stopMonitoring(const Request& request);
  Response obtainThreadByRule(const Request& request);
  // A text element as the chat sends it.
  static std::shared_ptr<ZuClass> textElement(const std::string& text);

  std::map<std::string, Thread> threads_;               // by ThreadId, in id order
  std::vector<std::string> threadOrder_;                // as threads.xml lists them
  std::map<std::string, std::shared_ptr<ZuClass>> threadUsers_;  // by ThreadUserId
  std::int64_t startedCount_ = 0;
};
