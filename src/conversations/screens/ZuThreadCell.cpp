/*
 * Builds and fills a conversation row whose setters store a value, create their view on first use
 * and update it afterwards. The views share the cell's width: the date takes room from the title,
 * and the badge takes room from the description and the last message. The setters therefore depend
 * on one another's labels, which the constructor creates in a fixed order. Reuse clears what
 * belonged to the earlier conversation and restores the full text widths.
 */
#include "conversations/screens/ZuThreadCell.h"

#include "conversations/screens/ZuRelativeDate.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"
#include "ui/ZuBadge.h"

namespace {

constexpr float kThreadCellTextX = 80;
constexpr float kThreadCellRightMargin = 31;
constexpr float kThreadCellBadgeGap = 8;
constexpr float kThreadCellBadgeY = 42;

std::shared_ptr<UIFont> threadCellFont() { return UIFont::fontWithNameSize("HelveticaNeue", 12); }
constexpr const char* kThreadCellGrey = "cccccc";

}  // namespace

ZuThreadCell::ZuThreadCell(const std::string& title, const std::string& description, const std::string& lastMessage,
                           std::optional<Date> date, float cellWidth, const std::string& reuseIdentifier)
    : ZuReusableTableViewCell(UITableViewCellStyle::Default, reuseIdentifier) {
  // The width comes first because the label frames are computed from it. The title must precede
  // the date, which narrows the title's label, and the later badge needs the description and last
  // message labels to exist.
  setWidth(cellWidth);
  setCellTitle(title);
  setCellDescription(description);
  setCellLastMessage(lastMessage);
  setCellDate(date);
  setCellImageUrl(std::nullopt);
}

float ZuThreadCell::getDescriptionWidth() const {
  // The room between the picture and the right margin: a cell 320 wide gives 320 - 80 - 31 = 209.
  return static_cast<float>(width()) - kThreadCellTextX - kThreadCellRightMargin;
}

void ZuThreadCell::prepareForReuse() {
  ZuReusableTableViewCell::prepareForReuse();
  setCellUnreadCount(0);
  setCellLastMessage("");
  setCellDate(std::nullopt);
  setCellImageUrl(std::nullopt);
  // Clearing the date and the count leaves the label widths alone, so the full width is given back
  // here, after the badge is gone. Without this a short title could stay cut off for the next
  // conversation.
  for (const auto& label : {titleLabel_, descriptionLabel_, lastMessageLabel_}) label->setWidth(getDescriptionWidth());
}

std::shared_ptr<UILabel> ZuThreadCell::makeLabel(CGRect frame, const std::string& hexColor,
                                                 std::shared_ptr<UIFont> font) {
  auto label = std::make_shared<UILabel>(frame);
  // An empty colour text means black, which the title uses.
  label->setTextColor(hexColor.empty() ? UIColor::blackColor() : UIColor::colorFromHex(hexColor));
  label->setFont(std::move(font));
  addSubview(label);
  return label;
}

void ZuThreadCell::setCellTitle(const std::string& title) {
  cellTitle_ = title;
  if (!titleLabel_)
    titleLabel_ = makeLabel({kThreadCellTextX, 15, getDescriptionWidth(), 18}, "",
                            UIFont::fontWithNameSize("HelveticaNeue-Medium", 14));
  titleLabel_->setText(title);
}

void ZuThreadCell::setCellDescription(const std::string& description) {
  cellDescription_ = description;
  if (!descriptionLabel_)
    descriptionLabel_ = makeLabel({kThreadCellTextX, 36, getDescriptionWidth(), 16}, "4c4c4c", threadCellFont());
  descriptionLabel_->setText(description);
}

void ZuThreadCell::setCellLastMessage(const std::string& lastMessage) {
  cellLastMessage_ = lastMessage;
  if (!lastMessageLabel_)
    lastMessageLabel_ = makeLabel({kThreadCellTextX, 55, getDescriptionWidth(), 16}, kThreadCellGrey, threadCellFont());
  lastMessageLabel_->setText(lastMessage);
  // Repeats the narrowing done when the badge was made, so the message keeps clear of it whichever
  // of the two is set first.
  if (unreadBadge_) lastMessageLabel_->setWidth(getDescriptionWidth() - unreadBadge_->width() - kThreadCellBadgeGap);
}

void ZuThreadCell::setCellDate(std::optional<Date> date) {
  cellDate_ = date;
  if (!dateLabel_) {
    dateLabel_ = makeLabel({15, 18, width() - 30, 15}, kThreadCellGrey, threadCellFont());
    dateLabel_->setNumberOfLines(0);
    dateLabel_->setTextAlignment(NSTextAlignment::Right);
  }
  if (!date) {
    dateLabel_->setText("");
    return;
  }
  // An earlier sizeToFit left the label as narrow as its old text. As the label may use any number
  // of lines, a longer text would wrap at that width, so the full width is restored before
  // fitting.
  dateLabel_->setWidth(width() - 30);
  dateLabel_->setText(ZuRelativeDate::textSince(*date, NSRunLoop::mainRunLoop()->wallNow()));
  dateLabel_->sizeToFit();
  dateLabel_->setOriginX(width() - dateLabel_->width() - kThreadCellRightMargin);
  // Leaves a gap of 8 before the date. In a cell 320 wide, a date 60 wide starts at 229 and the
  // title gets 141, ending at 80 + 141 = 221.
  titleLabel_->setWidth(width() - dateLabel_->width() - kThreadCellTextX - kThreadCellRightMargin -
                        kThreadCellBadgeGap);
}

void ZuThreadCell::setCellImageUrl(const std::optional<std::string>& imageUrl) {
  cellImageUrl_ = imageUrl;
  if (!pictureView_) {
    pictureView_ = std::make_shared<UIImageView>(CGRect{15, 20, 50, 50});
    pictureView_->setImage(UIImage::imageNamed(kDefaultPicture));
    pictureView_->setClipsToBounds(true);
    // Half the width, 25 of 50, makes the square picture a circle; clipping to the bounds cuts off
    // the image's corners.
    pictureView_->layer()->setCornerRadius(pictureView_->width() / 2);
    addSubview(pictureView_);
  }
  if (imageUrl && !imageUrl->empty()) {
    ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
        *imageUrl, pictureView_, kDefaultPicture, ZuImageLoader::kRefreshCached, nullptr);
  } else {
    // The load for an earlier address is cancelled before the default goes back, so that it does
    // not replace the default later.
    ZuImageLoader::cancelImageLoadOfImageView(*pictureView_);
    pictureView_->setImage(UIImage::imageNamed(kDefaultPicture));
  }
}

void ZuThreadCell::setCellUnreadCount(std::int32_t unreadCount) {
  cellUnreadCount_ = unreadCount;
  // A badge is made anew for a count, and the old one has to leave the cell first, or both would
  // be drawn.
  if (unreadBadge_) {
    unreadBadge_->removeFromSuperview();
    unreadBadge_ = nullptr;
  }
  if (unreadCount <= 0) return;
  unreadBadge_ = std::make_shared<ZuBadge>(unreadCount);
  unreadBadge_->setOriginY(kThreadCellBadgeY);
  // Placed by its own width, so its right edge stays 31 points from the cell's edge however wide
  // the count makes it.
  unreadBadge_->setOriginX(width() - unreadBadge_->width() - kThreadCellRightMargin);
  addSubview(unreadBadge_);
  const float narrowed = getDescriptionWidth() - static_cast<float>(unreadBadge_->width()) - kThreadCellBadgeGap;
  descriptionLabel_->setWidth(narrowed);
  lastMessageLabel_->setWidth(narrowed);
}
