#pragma once
// KemCalvioChatOverviewTableViewCell: one conversation of a chat overview:
// a card with the other party's picture (their initials on the thread's
// colour until a picture has loaded), the conversation's name, its last
// message with its age, and an unread badge whose space closes at 0.
//
//   row->setFolderDocumentObject(record);         // name and initials
//   row->latestMessageLabel()->setText(text);      // the overview's part
//   row->setUserPictureUrl(address);
//   row->updateBadgeWithUnreadCount(3);
//
// The overview starts a fill of the row before asking for its parts, so
// that parts still coming for a conversation shown before are dropped.
// Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/ZuReusableTableViewCell.h"

class UIImageView;
class UILabel;
class ZuFolderDocumentObject;

class KemCalvioChatOverviewTableViewCell : public ZuReusableTableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "KemCalvioChatOverviewTableViewCell";

  KemCalvioChatOverviewTableViewCell();

  static CGFloat defaultHeight() { return 84; }

  // Takes the conversation from the record ("ThreadId", "ThreadName",
  // "UserDisplayName"); the record is not kept.
  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record);
  // The initials of the name, or of the conversation's name when it has none.
  void updateUserPictureWithUserDisplayName(const std::optional<std::string>& userDisplayName);
  // Loads the picture; the initials stay until it has.
  void setUserPictureUrl(const std::string& url);
  // Queued on the main loop, for the fill in progress: a badge above 0,
  // else none and no space.
  void updateBadgeWithUnreadCount(std::int32_t count);

  // Handed out again for another conversation: the last message, its age
  // and the badge of the one before go until the new one's parts come.
  void prepareForReuse() override;
  void layoutSubviews() override;

  const std::string& threadId() const { return threadId_; }
  const std::string& threadName() const { return threadName_; }
  const std::shared_ptr<UIView>& cardView() const { return cardView_; }
  const std::shared_ptr<UIView>& userImageBackgroundView() const { return userImageBackgroundView_; }
  const std::shared_ptr<UIImageView>& userImageView() const { return userImageView_; }
  const std::shared_ptr<UILabel>& userImagePlaceholderLabel() const { return userImagePlaceholderLabel_; }
  const std::shared_ptr<UILabel>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<UILabel>& latestMessageLabel() const { return latestMessageLabel_; }
  const std::shared_ptr<UILabel>& timeAgoLabel() const { return timeAgoLabel_; }
  const std::shared_ptr<UIView>& badgeBackgroundView() const { return badgeBackgroundView_; }
  // The badge container's width: the badge's, or 0 without one.
  CGFloat badgeBackgroundViewWidth() const { return badgeBackgroundViewWidth_; }

 private:
  // A badge above 0, else none and no space.
  void showBadgeWithUnreadCount(std::int32_t count);

  std::string threadId_;
  std::string threadName_;
  std::shared_ptr<UIView> cardView_;
  std::shared_ptr<UIView> userImageBackgroundView_;
  std::shared_ptr<UIImageView> userImageView_;
  std::shared_ptr<UILabel> userImagePlaceholderLabel_;
  std::shared_ptr<UILabel> userNameLabel_;
  std::shared_ptr<UILabel> latestMessageLabel_;
  std::shared_ptr<UILabel> timeAgoLabel_;
  std::shared_ptr<UIView> badgeBackgroundView_;
  CGFloat badgeBackgroundViewWidth_ = 0;
};
