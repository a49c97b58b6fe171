#pragma once
// ZuOstraChatList: the conversations of the user's matches as the chat
// overview lists them: the match records sorted by their last message,
// newest first, each one a chat (by its "AdHocThreadId") or a speed chat
// (by its "SpeedThreadId"), whichever of the two comes first in the record;
// records with neither are left out.
//
//   auto list = ZuOstraChatList::listWithRecords(records);
//   list.threadIds;                     // the chats' conversations
//   threads->setActiveThreadIds(list.activeThreadIds());
//
// A value; safe on any thread.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZuFolderDocumentObject;

class ZuOstraChatList {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;

  // The match states the overview asks for, in order.
  static constexpr std::array<std::int32_t, 17> kListedMatchStates{5,  6,  7,  8,  9,  10,  11,  93, 94,
                                                                   95, 96, 97, 98, 99, 100, 101, 102};

  static ZuOstraChatList listWithRecords(const Records& records);

  // The chats' conversation ids followed by the speed chats'.
  std::vector<std::string> activeThreadIds() const;

  // YES for the completed and denied matches, whose conversations are read only.
  static bool isReadOnlyMatchState(const std::string& matchState);

  std::vector<std::string> threadIds;
  Records chats;
  std::vector<std::string> speedChatThreadIds;
  Records speedChats;
};
