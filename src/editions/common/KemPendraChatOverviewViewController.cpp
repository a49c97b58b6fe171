#include "editions/common/KemPendraChatOverviewViewController.h"

#include <utility>

void KemPendraChatOverviewViewController::getUnreadItemCountWithOnDidGetUnreadItemCount(
    OnDidGetUnreadItemCount onDidGetUnreadItemCount) {
  getUnreadItemCountWithRuleCodeOnDidGetUnreadItemCount(kRuleCode, std::move(onDidGetUnreadItemCount));
}
