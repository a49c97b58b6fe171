#pragma once
// ZuThreadCell: the row of a list of conversations: the other participant's
// round picture on the left, the thread's title, a description line and the
// last message, the relative date of the last message on the right and an
// unread badge below it. Laid out with fixed frames from the cell's width;
// the title never runs under the date. A list that fills a reused cell
// starts a fill first, so that answers for the row before are dropped.
//
//   auto cell = std::make_shared<ZuThreadCell>("Support", "Sam Support", "", std::nullopt, 320, "ChatOverviewCell");
//   cell->setCellLastMessage("We will send someone");
//   cell->setCellDate(lastItemTime);
//   cell->setCellUnreadCount(3);
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/ZuReusableTableViewCell.h"

class UIFont;
class UIImageView;
class UILabel;
class ZuBadge;

class ZuThreadCell : public ZuReusableTableViewCell {
 public:
  using Date = std::chrono::system_clock::time_point;

  // The picture of a participant without one.
  static constexpr const char* kDefaultPicture = "IconProfileDefault";

  // Sets the cell's width, then the title, description, last message and
  // date in that order, and the default picture.
  ZuThreadCell(const std::string& title, const std::string& description, const std::string& lastMessage,
               std::optional<Date> date, float cellWidth, const std::string& reuseIdentifier);

  void setCellTitle(const std::string& title);
  void setCellDescription(const std::string& description);
  // Narrowed by a badge shown.
  void setCellLastMessage(const std::string& lastMessage);
  // No date empties the date label and moves nothing; a date shows how long
  // ago it was, right-aligned 31 points from the edge, and narrows the title.
  void setCellDate(std::optional<Date> date);
  // An absent or empty address shows the default picture; another is loaded,
  // the default showing until it arrives.
  void setCellImageUrl(const std::optional<std::string>& imageUrl);
  // A count above 0 shows a badge under the date, and narrows the
  // description and the last message; 0 or less shows none.
  void setCellUnreadCount(std::int32_t unreadCount);

  // The cell's width − 80 − 31.
  float getDescriptionWidth() const;

  // Handed out again for another conversation: the last message, its date,
  // the picture and the badge of the one before go, and the texts get back
  // the room those took, until the new conversation's answers come.
  void prepareForReuse() override;

  const std::string& cellTitle() const { return cellTitle_; }
  const std::string& cellDescription() const { return cellDescription_; }
  const std::string& cellLastMessage() const { return cellLastMessage_; }
  const std::optional<Date>& cellDate() const { return cellDate_; }
  const std::optional<std::string>& cellImageUrl() const { return cellImageUrl_; }
  std::int32_t cellUnreadCount() const { return cellUnreadCount_; }

  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UILabel>& descriptionLabel() const { return descriptionLabel_; }
  const std::shared_ptr<UILabel>& lastMessageLabel() const { return lastMessageLabel_; }
  const std::shared_ptr<UILabel>& dateLabel() const { return dateLabel_; }
  const std::shared_ptr<UIImageView>& pictureView() const { return pictureView_; }
  const std::shared_ptr<ZuBadge>& unreadBadge() const { return unreadBadge_; }

 private:
  // The label at the frame with that colour and font, added to the cell.
  std::shared_ptr<UILabel> makeLabel(CGRect frame, const std::string& hexColor, std::shared_ptr<UIFont> font);

  std::string cellTitle_;
  std::string cellDescription_;
  std::string cellLastMessage_;
  std::optional<Date> cellDate_;
  std::optional<std::string> cellImageUrl_;
  std::int32_t cellUnreadCount_ = 0;
  std::shared_ptr<UIImageView> pictureView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> descriptionLabel_;
  std::shared_ptr<UILabel> lastMessageLabel_;
  std::shared_ptr<UILabel> dateLabel_;
  std::shared_ptr<ZuBadge> unreadBadge_;
};
