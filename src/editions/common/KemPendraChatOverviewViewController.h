#pragma once
// KemPendraChatOverviewViewController: the Pendra edition's chat overview,
// the Calvio one without chat types: it always lists the rule
// "AppQueryChatOverview".
//
//   tabs.push_back(std::make_shared<KemPendraChatOverviewViewController>());
//
// Main loop only.

#include "editions/common/KemCalvioChatOverviewViewController.h"

class KemPendraChatOverviewViewController : public KemCalvioChatOverviewViewController {
 public:
  static constexpr const char* kRuleCode = "AppQueryChatOverview";

  // The unread items of the rule's conversations, summed; nothing happens
  // without a callback.
  static void getUnreadItemCountWithOnDidGetUnreadItemCount(OnDidGetUnreadItemCount onDidGetUnreadItemCount);

 protected:
  std::string ruleCodeAtLoad() const override { return kRuleCode; }
};
