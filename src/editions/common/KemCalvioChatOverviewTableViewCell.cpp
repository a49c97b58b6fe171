#include "editions/common/KemCalvioChatOverviewTableViewCell.h"

#include <algorithm>
#include <initializer_list>

#include "conversations/ZuThreadManager.h"
#include "editions/common/ZuEditionRowViews.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/ZuFolderDocumentObject.h"
#include "settings/KemColor.h"
#include "ui/ZuBadge.h"

namespace {

constexpr CGFloat kChatCardInsetX = 8;
constexpr CGFloat kChatCardInsetY = 4;
constexpr CGFloat kChatPictureSize = 50;
constexpr CGFloat kChatPadding = 12;
constexpr CGFloat kChatTimeWidth = 90;

}  // namespace

KemCalvioChatOverviewTableViewCell::KemCalvioChatOverviewTableViewCell()
    : ZuReusableTableViewCell(UITableViewCellStyle::Default, kReuseIdentifier),
      cardView_(std::make_shared<UIView>()),
      userImageBackgroundView_(std::make_shared<UIView>()),
      userImageView_(std::make_shared<UIImageView>()),
      userImagePlaceholderLabel_(ZuEditionRowViews::labelWithSizeColorBold(18, KemColor::whiteTextColor(), true)),
      userNameLabel_(ZuEditionRowViews::labelWithSizeColorBold(15, KemColor::blackTextColor(), true)),
      latestMessageLabel_(ZuEditionRowViews::labelWithSizeColorBold(13, KemColor::grayTextColor())),
      timeAgoLabel_(ZuEditionRowViews::labelWithSizeColorBold(12, KemColor::appForegroundColor())),
      badgeBackgroundView_(std::make_shared<UIView>()) {
  setBackgroundColor(UIColor::clearColor());
  contentView()->setBackgroundColor(UIColor::clearColor());
  cardView_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  cardView_->layer()->setCornerRadius(4);
  userImageBackgroundView_->setClipsToBounds(true);
  userImageBackgroundView_->layer()->setCornerRadius(kChatPictureSize / 2);
  userImagePlaceholderLabel_->setTextAlignment(NSTextAlignment::Center);
  timeAgoLabel_->setTextAlignment(NSTextAlignment::Right);
  latestMessageLabel_->setNumberOfLines(2);
  // A long name is shortened at its end beside the message's age.
  userNameLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
  userImageView_->setHidden(true);
  userImageBackgroundView_->addSubview(userImagePlaceholderLabel_);
  userImageBackgroundView_->addSubview(userImageView_);
  contentView()->addSubview(cardView_);
  for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
           userImageBackgroundView_, userNameLabel_, latestMessageLabel_, timeAgoLabel_, badgeBackgroundView_}) {
    cardView_->addSubview(view);
  }
  setFrame({0, 0, 375, defaultHeight()});
}

void KemCalvioChatOverviewTableViewCell::setFolderDocumentObject(
    const std::shared_ptr<ZuFolderDocumentObject>& record) {
  threadId_ = record ? record->getDocumentPropertyValueWithPropertyCode("ThreadId") : "";
  threadName_ = record ? record->getDocumentPropertyValueWithPropertyCode("ThreadName") : "";
  userNameLabel_->setText(threadName_);
  updateUserPictureWithUserDisplayName(record ? record->getDocumentPropertyValueWithPropertyCode("UserDisplayName")
                                              : std::string());
}

void KemCalvioChatOverviewTableViewCell::updateUserPictureWithUserDisplayName(
    const std::optional<std::string>& userDisplayName) {
  const std::string name = userDisplayName && !userDisplayName->empty() ? *userDisplayName : threadName_;
  userImageBackgroundView_->setBackgroundColor(ZuThreadManager::getThreadColorWithId(threadId_));
  userImagePlaceholderLabel_->setText(ZuThreadManager::getThreadUserInitialsWithUserDisplayName(name));
  // A row shown again for another conversation drops the last one's picture.
  ZuImageLoader::cancelImageLoadOfImageView(*userImageView_);
  userImageView_->setImage(nullptr);
  userImageView_->setHidden(true);
  userImagePlaceholderLabel_->setHidden(false);
}

void KemCalvioChatOverviewTableViewCell::setUserPictureUrl(const std::string& url) {
  std::weak_ptr<KemCalvioChatOverviewTableViewCell> weak =
      std::static_pointer_cast<KemCalvioChatOverviewTableViewCell>(shared_from_this());
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      url, userImageView_, "", ZuImageLoader::kRefreshCached,
      [weak](const std::shared_ptr<UIImage>&, const std::optional<NSError>& error) {
        auto self = weak.lock();
        if (!self || error) return;
        self->userImageView_->setHidden(false);
        self->userImagePlaceholderLabel_->setHidden(true);
      });
}

void KemCalvioChatOverviewTableViewCell::updateBadgeWithUnreadCount(std::int32_t count) {
  NSRunLoop::mainRunLoop()->postTask([current = currentFill<KemCalvioChatOverviewTableViewCell>(), count] {
    if (auto self = current()) self->showBadgeWithUnreadCount(count);
  });
}

void KemCalvioChatOverviewTableViewCell::showBadgeWithUnreadCount(std::int32_t count) {
  badgeBackgroundView_->setHidden(false);
  const auto badges = badgeBackgroundView_->subviews();
  for (const auto& badge : badges) badge->removeFromSuperview();
  badgeBackgroundViewWidth_ = 0;
  if (count > 0) {
    auto badge = std::make_shared<ZuBadge>(count, false);
    const CGSize size = badge->frame().size;
    badge->setFrame({0, 0, size.width, size.height});
    badgeBackgroundView_->addSubview(badge);
    badgeBackgroundViewWidth_ = size.width;
  }
  setNeedsLayout();
  layoutIfNeeded();
}

void KemCalvioChatOverviewTableViewCell::prepareForReuse() {
  ZuReusableTableViewCell::prepareForReuse();
  latestMessageLabel_->setText("");
  timeAgoLabel_->setText("");
  showBadgeWithUnreadCount(0);
}

void KemCalvioChatOverviewTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  contentView()->setFrame(bounds());
  const CGRect card{kChatCardInsetX, kChatCardInsetY, std::max<CGFloat>(0, bounds().width() - 2 * kChatCardInsetX),
                    std::max<CGFloat>(0, bounds().height() - 2 * kChatCardInsetY)};
  cardView_->setFrame(card);
  const CGFloat pictureTop = (card.height() - kChatPictureSize) / 2;
  userImageBackgroundView_->setFrame({kChatPadding, pictureTop, kChatPictureSize, kChatPictureSize});
  userImagePlaceholderLabel_->setFrame({0, 0, kChatPictureSize, kChatPictureSize});
  userImageView_->setFrame({0, 0, kChatPictureSize, kChatPictureSize});
  const CGFloat textLeft = kChatPadding + kChatPictureSize + kChatPadding;
  const CGFloat right = card.width() - kChatPadding;
  // The age takes the room its text needs; the name the rest of its line.
  const CGFloat timeWidth = std::min(kChatTimeWidth, timeAgoLabel_->sizeThatFits({kChatTimeWidth, 16}).width);
  timeAgoLabel_->setFrame({right - timeWidth, 12, timeWidth, 16});
  userNameLabel_->setFrame({textLeft, 8, std::max<CGFloat>(0, right - timeWidth - 8 - textLeft), 22});
  const CGFloat badgeHeight = badgeBackgroundView_->subviews().empty()
                                  ? 0
                                  : badgeBackgroundView_->subviews().front()->frame().size.height;
  badgeBackgroundView_->setFrame({right - badgeBackgroundViewWidth_, 36, badgeBackgroundViewWidth_, badgeHeight});
  const CGFloat messageRight = right - (badgeBackgroundViewWidth_ > 0 ? badgeBackgroundViewWidth_ + 8 : 0);
  latestMessageLabel_->setFrame({textLeft, 32, std::max<CGFloat>(0, messageRight - textLeft), 36});
}
