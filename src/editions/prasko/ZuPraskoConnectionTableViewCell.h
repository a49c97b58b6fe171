#pragma once
// ZuPraskoConnectionTableViewCell: a connection of a record list (cell type
// 21): the connected member's picture, name and function, since when the
// two are connected, and at the trailing side a badge with the unread
// items of their conversation.
//
//   row->setFolderDocumentObject(connection);   // "Connectie sinds 05/03/2026, 09:30", badge "5"
//
// The unread count comes later from the thread manager; a count for the
// conversation of a record shown before is dropped. Main loop only.

#include <cstdint>
#include <memory>
#include <string>

#include "editions/prasko/ZuPraskoMemberTableViewCell.h"

class ZuPraskoConnectionTableViewCell : public ZuPraskoMemberTableViewCell {
 public:
  ZuPraskoConnectionTableViewCell();

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  // Keeps the id and shows its unread count; no id shows no badge and asks nothing.
  void setThreadId(const std::string& threadId);
  void layoutSubviews() override;

  // "Connectie sinds " and the moment's short date and time; "" when it does not read.
  static std::string connectionTimeLine(const std::string& wireDateTime);

  const std::string& threadId() const { return threadId_; }
  const std::shared_ptr<UIView>& rightView() const { return rightView_; }
  CGFloat rightViewWidthConstraint() const { return rightViewWidth_; }

 protected:
  CGFloat trailingWidth() const override { return rightViewWidth_; }

 private:
  void showUnreadCount(std::int32_t count);

  std::string threadId_;
  std::shared_ptr<UIView> rightView_;
  CGFloat rightViewWidth_ = 0;
};
