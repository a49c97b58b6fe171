#include "editions/calvio/KemCalvioChatOverviewViewController.h"

std::string KemCalvioChatOverviewViewController::getRuleCodeWithChatType(std::int32_t chatType) {
  switch (chatType) {
    case 0:
      return "ClientVacatureReacties";
    case 1:
      return "ConsulentVacatureReacties";
    case 2:
      return "ConsulentAlleVacatureReacties";
    default:
      return "";
  }
}

void KemCalvioChatOverviewViewController::getUnreadItemCountWithChatTypeOnDidGetUnreadItemCount(
    std::int32_t /*chatType*/, OnDidGetUnreadItemCount onDidGetUnreadItemCount) {
  if (onDidGetUnreadItemCount) onDidGetUnreadItemCount(0);
}

std::string KemCalvioChatOverviewViewController::ruleCodeAtLoad() const { return getRuleCodeWithChatType(chatType_); }

void KemCalvioChatOverviewViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  ruleCode_ = ruleCodeAtLoad();
}
