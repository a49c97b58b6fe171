/*
 * Sorts match records into two pairs of parallel lists, conversation ids with their records, one
 * pair for chats and one for speed chats. listWithRecords drops null records, orders the rest by
 * last message and then files each under the first thread property it carries. activeThreadIds
 * joins the ids of both pairs.
 */
#include "editions/ostra/ZuOstraChatList.h"

#include <algorithm>
#include <array>
#include <optional>

#include "records/ZuFolderDocumentObject.h"
#include "runtime/NSString.h"

namespace {

// Records without a readable time sort after all others, in reply order.
std::optional<std::chrono::system_clock::time_point> lastItemTime(const ZuFolderDocumentObject& record) {
  return NSString::toDateTime(record.getDocumentPropertyValueWithPropertyCode("ThreadItemLastCreateTime"));
}

}  // namespace

ZuOstraChatList ZuOstraChatList::listWithRecords(const Records& records) {
  Records sorted;
  for (const auto& record : records) {
    if (record) sorted.push_back(record);
  }
  // Two records without a time count as equal, so the stable sort keeps their reply order: none, 5
  // March, none, 6 March becomes 6 March, 5 March, none, none.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    auto timeA = lastItemTime(*a);
    auto timeB = lastItemTime(*b);
    if (!timeB) return timeA.has_value();
    return timeA && *timeA > *timeB;
  });
  ZuOstraChatList list;
  for (const auto& record : sorted) {
    for (const auto& value : record->documentPropertyValues()) {
      if (!value) continue;
      const std::string& code = value->documentPropertyCode();
      if (code == "AdHocThreadId") {
        // A property without a value still pushes an empty id, so that one index finds the same
        // conversation in both lists.
        list.threadIds.push_back(value->documentPropertyValue().value_or(""));
        list.chats.push_back(record);
        break;
      }
      if (code == "SpeedThreadId") {
        list.speedChatThreadIds.push_back(value->documentPropertyValue().value_or(""));
        list.speedChats.push_back(record);
        break;
      }
    }
  }
  return list;
}

std::vector<std::string> ZuOstraChatList::activeThreadIds() const {
  std::vector<std::string> ids = threadIds;
  ids.insert(ids.end(), speedChatThreadIds.begin(), speedChatThreadIds.end());
  return ids;
}

bool ZuOstraChatList::isReadOnlyMatchState(const std::string& matchState) {
  static constexpr std::array<const char*, 11> kReadOnly{"11", "93", "94", "95", "96", "97",
                                                         "98", "99", "100", "101", "102"};
  return std::find(kReadOnly.begin(), kReadOnly.end(), matchState) != kReadOnly.end();
}
