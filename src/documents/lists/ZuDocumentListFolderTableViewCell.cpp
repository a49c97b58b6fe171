/*
 * Shows a folder's name at once and its unread badge from a task on the main loop. The task
 * rebuilds the badge, records its width in badgeWidth_ and asks for layout; layoutSubviews then
 * works from the arrow leftwards, so a wider badge leaves less room for the name.
 */
#include "documents/lists/ZuDocumentListFolderTableViewCell.h"

#include <vector>

#include "content/ZuFolderInfo.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIFont.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuBadge.h"

namespace {

constexpr CGFloat kFolderRowMargin = 15;
constexpr CGFloat kFolderArrowSide = 24;

}  // namespace

ZuDocumentListFolderTableViewCell::ZuDocumentListFolderTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier),
      folderNameLabel_(std::make_shared<UILabel>()),
      badgeBackgroundView_(std::make_shared<UIView>()),
      arrowIconImageView_(std::make_shared<UIImageView>()) {
  setBackgroundColor(KemColor::defaultItemBackgroundColor());
  folderNameLabel_->setFont(UIFont::systemFontOfSize(16));
  folderNameLabel_->setTextColor(KemColor::blackTextColor());
  arrowIconImageView_->setImageNamed("baseline_keyboard_arrow_right_white_24pt");
  arrowIconImageView_->imageViewWithColor(KemColor::blackTextColor());
  contentView()->addSubview(folderNameLabel_);
  contentView()->addSubview(badgeBackgroundView_);
  contentView()->addSubview(arrowIconImageView_);
}

void ZuDocumentListFolderTableViewCell::setFolderInfo(const ZuFolderInfo& folderInfo) {
  folderNameLabel_->setText(folderInfo.folderName);
  // Twelve documents with nine read give a badge of 3.
  updateBadgeWithUnreadCount(folderInfo.folderDocumentAggregatedCount - folderInfo.folderDocumentAggregatedReadCount);
}

void ZuDocumentListFolderTableViewCell::updateBadgeWithUnreadCount(std::int32_t unreadCount) {
  // The task holds the row weakly, so a row freed before it runs is skipped. The row must already
  // be owned by a shared pointer: inside the constructor this would be empty and the task would do
  // nothing.
  std::weak_ptr<UIView> weak = weak_from_this();
  NSRunLoop::mainRunLoop()->postTask([weak, unreadCount] {
    auto self = std::static_pointer_cast<ZuDocumentListFolderTableViewCell>(weak.lock());
    if (!self) return;
    self->badgeBackgroundView_->setHidden(false);
    // Walks a copy, because removing a view changes the list of subviews. Clearing first keeps
    // repeated updates from stacking badges.
    for (const auto& old : std::vector<std::shared_ptr<UIView>>(self->badgeBackgroundView_->subviews())) {
      old->removeFromSuperview();
    }
    self->badgeWidth_ = 0;
    if (unreadCount >= 1) {
      auto badge = std::make_shared<ZuBadge>(unreadCount, !ZuVapraSettings::hasInvertedBadgeColors());
      self->badgeWidth_ = badge->width();
      self->badgeBackgroundView_->addSubview(badge);
    }
    self->setNeedsLayout();
  });
}

void ZuDocumentListFolderTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = contentView()->bounds().width();
  const CGFloat height = contentView()->bounds().height();
  const CGFloat arrowX = width - kFolderRowMargin - kFolderArrowSide;
  arrowIconImageView_->setFrame({arrowX, (height - kFolderArrowSide) / 2, kFolderArrowSide, kFolderArrowSide});
  // The badge's right edge on the holder's, centred in the row.
  const CGFloat badgeX = arrowX - 8 - badgeWidth_;
  badgeBackgroundView_->setFrame({badgeX, 0, badgeWidth_, height});
  for (const auto& badge : badgeBackgroundView_->subviews()) {
    badge->setFrame({0, (height - badge->height()) / 2, badge->width(), badge->height()});
  }
  folderNameLabel_->setFrame({kFolderRowMargin, (height - 20) / 2, badgeX - 8 - kFolderRowMargin, 20});
}
