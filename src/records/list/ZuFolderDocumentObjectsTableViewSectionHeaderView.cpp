/*
 * Builds the title label and, where wanted, the badge once in the constructor, then places them on
 * each layout pass. The badge sits in a container that is there even without one, and the title
 * takes the width that remains.
 */
#include "records/list/ZuFolderDocumentObjectsTableViewSectionHeaderView.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSectionsConfigItem.h"
#include "settings/KemColor.h"
#include "ui/ZuBadge.h"

namespace {

constexpr CGFloat kSectionTitleGap = 8;
constexpr CGFloat kSectionTitleBottom = 10;
constexpr CGFloat kSectionTitleHeight = 30;

}  // namespace

ZuFolderDocumentObjectsTableViewSectionHeaderView::ZuFolderDocumentObjectsTableViewSectionHeaderView(
    std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem> configItem, std::int64_t itemCount)
    : UIView(CGRectZero), configItem_(std::move(configItem)), itemCount_(itemCount) {
  setBackgroundColor(KemColor::defaultBackgroundColor());
  headerViewTitleLabel_ = std::make_shared<UILabel>();
  headerViewTitleLabel_->setFont(UIFont::boldSystemFontOfSize(17));
  headerViewTitleLabel_->setTextColor(KemColor::darkGrayTextColor());
  headerViewTitleLabel_->setText(configItem_ ? configItem_->sectionTitle.value_or("") : "");
  badgeView_ = std::make_shared<UIView>();
  if (configItem_ && configItem_->showSectionItemCount && itemCount_ > 0) {
    // The badge takes a 32-bit number, so a larger count is capped before the cast and cannot wrap
    // to a negative one.
    badge_ = std::make_shared<ZuBadge>(static_cast<std::int32_t>(std::min<std::int64_t>(itemCount_, INT32_MAX)));
    badgeView_->addSubview(badge_);
  }
  addSubview(badgeView_);
  addSubview(headerViewTitleLabel_);
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionHeaderView>
ZuFolderDocumentObjectsTableViewSectionHeaderView::sectionHeaderViewWithConfigItemItemCount(
    std::shared_ptr<ZuFolderDocumentObjectsTableViewSectionsConfigItem> configItem, std::int64_t itemCount) {
  return std::make_shared<ZuFolderDocumentObjectsTableViewSectionHeaderView>(std::move(configItem), itemCount);
}

void ZuFolderDocumentObjectsTableViewSectionHeaderView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGRect all = bounds();
  // The title row hangs from the bottom edge: a header 60 high gives 60 - 10 - 30 = 20. One lower
  // than 40 would give a negative top, so the row then starts at 0.
  const CGFloat top = std::max<CGFloat>(0, all.height() - kSectionTitleBottom - kSectionTitleHeight);
  CGFloat x = kInset;
  if (badge_) {
    // The badge keeps its own size and is centred in the row. With a badge 24 wide the title
    // starts at 15 + 24 + 8 = 47, and without one at 15.
    const CGSize size = badge_->frame().size;
    badgeView_->setFrame({x, top + (kSectionTitleHeight - size.height) / 2, size.width, size.height});
    badge_->setFrame({0, 0, size.width, size.height});
    x += size.width + kSectionTitleGap;
  } else {
    badgeView_->setFrame({x, top, 0, kSectionTitleHeight});
  }
  headerViewTitleLabel_->setFrame({x, top, std::max<CGFloat>(0, all.width() - x - kInset), kSectionTitleHeight});
}
