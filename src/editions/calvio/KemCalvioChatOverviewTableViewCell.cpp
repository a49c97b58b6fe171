/*
 * Draws one conversation row as a card with a round picture, two lines of text, a time and an
 * unread badge. Setting the record comes first: it stores the thread's id and name, from which the
 * coloured circle and the initials are made, and it clears any earlier picture. A picture URL
 * given afterwards replaces the initials once its image has loaded. Badge changes run later on the
 * main run loop and store the badge's width, which layout uses to shorten the message line.
 */
#include "editions/calvio/KemCalvioChatOverviewTableViewCell.h"

#include <algorithm>
#include <initializer_list>

#include "conversations/ZuThreadManager.h"
#include "editions/vamo/ZuEditionRowLabel.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/ZuFolderDocumentObject.h"
#include "settings/KemColor.h"
#include "ui/ZuBadge.h"

namespace {

constexpr CGFloat kCardInsetX = 8;
constexpr CGFloat kCardInsetY = 4;
constexpr CGFloat kPictureSize = 50;
constexpr CGFloat kPadding = 12;
constexpr CGFloat kTimeWidth = 90;

}  // namespace

KemCalvioChatOverviewTableViewCell::KemCalvioChatOverviewTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier),
      cardView_(std::make_shared<UIView>()),
      userImageBackgroundView_(std::make_shared<UIView>()),
      userImageView_(std::make_shared<UIImageView>()),
      userImagePlaceholderLabel_(ZuEditionRowLabel::labelWithSizeColorBold(18, KemColor::whiteTextColor(), true)),
      userNameLabel_(ZuEditionRowLabel::labelWithSizeColorBold(16, KemColor::blackTextColor(), true)),
      latestMessageLabel_(ZuEditionRowLabel::labelWithSizeColorBold(14, KemColor::grayTextColor())),
      timeAgoLabel_(ZuEditionRowLabel::labelWithSizeColorBold(12, KemColor::appForegroundColor())),
      badgeBackgroundView_(std::make_shared<UIView>()) {
  setBackgroundColor(UIColor::clearColor());
  contentView()->setBackgroundColor(UIColor::clearColor());
  cardView_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  cardView_->layer()->setCornerRadius(4);
  userImageBackgroundView_->setClipsToBounds(true);
  // Half of 50 gives a radius of 25, which turns the square into a circle; clipping to bounds cuts
  // the picture to the same shape.
  userImageBackgroundView_->layer()->setCornerRadius(kPictureSize / 2);
  userImagePlaceholderLabel_->setTextAlignment(NSTextAlignment::Center);
  timeAgoLabel_->setTextAlignment(NSTextAlignment::Right);
  userImageView_->setHidden(true);
  userImageBackgroundView_->addSubview(userImagePlaceholderLabel_);
  // Added after the initials, so the picture lies over them when both share the circle.
  userImageBackgroundView_->addSubview(userImageView_);
  contentView()->addSubview(cardView_);
  for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
           userImageBackgroundView_, userNameLabel_, latestMessageLabel_, timeAgoLabel_, badgeBackgroundView_}) {
    cardView_->addSubview(view);
  }
  setFrame({0, 0, 375, defaultHeight()});
}

// A null record empties the id and the name, so a reused row does not keep the previous
// conversation's text. Both fields must be set before the picture update below, which reads them.
void KemCalvioChatOverviewTableViewCell::setFolderDocumentObject(
    const std::shared_ptr<ZuFolderDocumentObject>& record) {
  threadId_ = record ? record->getDocumentPropertyValueWithPropertyCode("ThreadId") : "";
  threadName_ = record ? record->getDocumentPropertyValueWithPropertyCode("ThreadName") : "";
  userNameLabel_->setText(threadName_);
  updateUserPictureWithUserDisplayName(record ? record->getDocumentPropertyValueWithPropertyCode("UserDisplayName")
                                              : std::string());
}

// Puts the row back to coloured circle and initials. Call it before setUserPictureUrl(), since it
// cancels a running load and hides the picture.
void KemCalvioChatOverviewTableViewCell::updateUserPictureWithUserDisplayName(
    const std::optional<std::string>& userDisplayName) {
  // A missing or empty display name falls back to the thread's name, so the initials of a thread
  // named "Garden Club" come from that name.
  const std::string name = userDisplayName && !userDisplayName->empty() ? *userDisplayName : threadName_;
  userImageBackgroundView_->setBackgroundColor(ZuThreadManager::getThreadColorWithId(threadId_));
  userImagePlaceholderLabel_->setText(ZuThreadManager::getThreadUserInitialsWithUserDisplayName(name));
  // A row shown again for another conversation drops the last one's picture.
  ZuImageLoader::cancelImageLoadOfImageView(*userImageView_);
  userImageView_->setImage(nullptr);
  userImageView_->setHidden(true);
  userImagePlaceholderLabel_->setHidden(false);
}

// Needs a cell already owned by a shared_ptr, because shared_from_this() throws otherwise. The
// callback holds the cell weakly, so a slow download does not keep a discarded row alive.
void KemCalvioChatOverviewTableViewCell::setUserPictureUrl(const std::string& url) {
  std::weak_ptr<KemCalvioChatOverviewTableViewCell> weak =
      std::static_pointer_cast<KemCalvioChatOverviewTableViewCell>(shared_from_this());
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      url, userImageView_, "", ZuImageLoader::kRefreshCached,
      [weak](const std::shared_ptr<UIImage>&, const std::optional<NSError>& error) {
        auto self = weak.lock();
        // After a failed load the initials stay visible, as they are hidden only on success.
        if (!self || error) return;
        self->userImageView_->setHidden(false);
        self->userImagePlaceholderLabel_->setHidden(true);
      });
}

// Swaps the badge in a task on the main run loop, so the new count is not visible when this
// returns. A count of zero or less leaves no badge and a width of 0.
void KemCalvioChatOverviewTableViewCell::updateBadgeWithUnreadCount(std::int32_t count) {
  std::weak_ptr<KemCalvioChatOverviewTableViewCell> weak =
      std::static_pointer_cast<KemCalvioChatOverviewTableViewCell>(shared_from_this());
  NSRunLoop::mainRunLoop()->postTask([weak, count] {
    auto self = weak.lock();
    if (!self) return;
    self->badgeBackgroundView_->setHidden(false);
    // A copy of the list, since removing a badge changes the container's own subviews during the
    // loop.
    const auto badges = self->badgeBackgroundView_->subviews();
    for (const auto& badge : badges) badge->removeFromSuperview();
    self->badgeBackgroundViewWidth_ = 0;
    if (count > 0) {
      auto badge = std::make_shared<ZuBadge>(count, false);
      const CGSize size = badge->frame().size;
      badge->setFrame({0, 0, size.width, size.height});
      self->badgeBackgroundView_->addSubview(badge);
      self->badgeBackgroundViewWidth_ = size.width;
    }
    // The stored width also decides how wide the message label is, so the row is laid out again
    // within the same task.
    self->setNeedsLayout();
    self->layoutIfNeeded();
  });
}

// Works from the right edge inwards. In a row 375 wide the card is 375 - 16 = 359 wide, its right
// text edge is at 347 and its text starts at 12 + 50 + 12 = 74. The name then gets 347 - 90 - 8 -
// 74 = 175. The clamps to 0 keep very narrow rows from producing negative sizes.
void KemCalvioChatOverviewTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  contentView()->setFrame(bounds());
  const CGRect card{kCardInsetX, kCardInsetY, std::max<CGFloat>(0, bounds().width() - 2 * kCardInsetX),
                    std::max<CGFloat>(0, bounds().height() - 2 * kCardInsetY)};
  cardView_->setFrame(card);
  const CGFloat pictureTop = (card.height() - kPictureSize) / 2;
  userImageBackgroundView_->setFrame({kPadding, pictureTop, kPictureSize, kPictureSize});
  userImagePlaceholderLabel_->setFrame({0, 0, kPictureSize, kPictureSize});
  userImageView_->setFrame({0, 0, kPictureSize, kPictureSize});
  const CGFloat textLeft = kPadding + kPictureSize + kPadding;
  const CGFloat right = card.width() - kPadding;
  timeAgoLabel_->setFrame({right - kTimeWidth, 14, kTimeWidth, 16});
  // The badge keeps the height it was made with; without one the background collapses to 0 by 0.
  const CGFloat badgeHeight = badgeBackgroundView_->subviews().empty()
                                  ? 0
                                  : badgeBackgroundView_->subviews().front()->frame().size.height;
  badgeBackgroundView_->setFrame({right - badgeBackgroundViewWidth_, 40, badgeBackgroundViewWidth_, badgeHeight});
  userNameLabel_->setFrame({textLeft, 12, std::max<CGFloat>(0, right - kTimeWidth - 8 - textLeft), 22});
  // The gap of 8 is taken only when there is a badge. In the same row the message is 347 - 74 =
  // 273 wide without one, and 245 beside a badge 20 wide.
  const CGFloat messageRight = right - (badgeBackgroundViewWidth_ > 0 ? badgeBackgroundViewWidth_ + 8 : 0);
  latestMessageLabel_->setFrame({textLeft, 40, std::max<CGFloat>(0, messageRight - textLeft), 20});
}
