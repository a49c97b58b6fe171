#include "editions/prasko/ZuPraskoCrossedTableViewCell.h"

#include "conversations/screens/ZuRelativeDate.h"
#include "platform/foundation/NSRunLoop.h"
#include "runtime/NSString.h"

void ZuPraskoCrossedTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  // A match time that does not read leaves the time line empty.
  const auto matched = NSString::toDateTime(values["MatchCreateTime"]);
  fillMember(record, values["UserDisplayName"], values["UserFunctionDescription"],
             matched ? ZuRelativeDate::textSince(*matched, NSRunLoop::mainRunLoop()->wallNow()) : "", values["UserId"]);
}
