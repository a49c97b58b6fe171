#include "editions/calvio/KemPendraChatOverviewViewController.h"

void KemPendraChatOverviewViewController::getUnreadItemCountWithOnDidGetUnreadItemCount(
    OnDidGetUnreadItemCount onDidGetUnreadItemCount) {
  if (onDidGetUnreadItemCount) onDidGetUnreadItemCount(0);
}
