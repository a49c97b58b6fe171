#include "editions/prasko/ZuPraskoCrossedTableViewCell.h"

#include "editions/prasko/ZuPraskoRowViews.h"

void ZuPraskoCrossedTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  // Without a match time the time line stays empty.
  fillMember(record, values["UserDisplayName"], values["UserFunctionDescription"],
             ZuPraskoRowViews::relativeTime(values["MatchCreateTime"], false), values["UserId"]);
}
