#pragma once
// KemCalvioChatOverviewViewController: the user's conversations that a
// server rule returns as records, in reply order, fifteen at a time, with
// pull to refresh; a row opens the chat, and "+" offers the forms that start
// a conversation. In the Calvio edition the conversations are reactions to
// vacancies: chat type 0 the client's own, 1 those the consultant handles,
// 2 all of them.
//
//   auto chats = std::make_shared<KemCalvioChatOverviewViewController>();
//   chats->setChatType(1);
//   chats->setChatOverviewTitle(ZuVapraSettings::localizedString("SideMenuRowMyVacancyReplies"));
//   navigation->pushViewControllerAnimated(chats, true);
//
//   KemCalvioChatOverviewViewController::getUnreadItemCountWithChatTypeOnDidGetUnreadItemCount(
//       0, [](std::int32_t count) { ... });   // for a badge
//
// Main loop only.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/ZuViewController.h"

class KemCalvioChatOverviewViewController : public ZuViewController {
 public:
  using OnDidGetUnreadItemCount = std::function<void(std::int32_t count)>;

  // Set by the creator before the screen loads.
  std::int32_t chatType() const { return chatType_; }
  void setChatType(std::int32_t chatType) { chatType_ = chatType; }
  // Shown as the navigation title when not empty.
  const std::string& chatOverviewTitle() const { return chatOverviewTitle_; }
  void setChatOverviewTitle(std::string title) { chatOverviewTitle_ = std::move(title); }
  // The rule that lists the conversations; set when the screen loads.
  const std::string& ruleCode() const { return ruleCode_; }

  // "ClientVacatureReacties", "ConsulentVacatureReacties",
  // "ConsulentAlleVacatureReacties" for 0, 1, 2; "" for any other type.
  static std::string getRuleCodeWithChatType(std::int32_t chatType);
  // The unread items of the chat type's conversations, summed; nothing
  // happens without a callback.
  static void getUnreadItemCountWithChatTypeOnDidGetUnreadItemCount(std::int32_t chatType,
                                                                     OnDidGetUnreadItemCount onDidGetUnreadItemCount);

  void viewDidLoad() override;

 protected:
  // The rule this member lists at load.
  virtual std::string ruleCodeAtLoad() const;

 private:
  std::int32_t chatType_ = 0;
  std::string chatOverviewTitle_;
  std::string ruleCode_;
};
