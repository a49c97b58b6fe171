#include "editions/vamo/ZuVamoDashboardView.h"

#include "app/ZuVariables.h"
#include "editions/vamo/ZuVamoDashboardItem.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuBadge.h"

namespace {

constexpr CGFloat kBorder = 2;
constexpr CGFloat kImageSize = 48;
constexpr CGFloat kBadgeWidth = 44;
constexpr CGFloat kBadgeHeight = 24;

struct TileColors {
  std::shared_ptr<UIColor> border;
  std::shared_ptr<UIColor> background;
  std::shared_ptr<UIColor> foreground;
};

// The tile's colours by the build's application code, compared exactly.
TileColors tileColors() {
  const std::string code = ZuVapraSettings::bundleString("ApplicationCode").value_or("");
  auto bg = UIColor::colorFromHex(ZuVapraSettings::bundleString("NavigationBarBackgroundColor").value_or(""));
  auto fg = UIColor::colorFromHex(ZuVapraSettings::bundleString("NavigationBarForegroundColor").value_or(""));
  if (code == "QHRA") return {bg, UIColor::whiteColor(), fg};
  if (code == "KEMW") return {bg, bg, UIColor::whiteColor()};
  if (code == "TWKE" || code == "VELQ" || code == "KAZM") return {fg, fg, bg};
  if (code == "JQV") {
    return {KemColor::defaultItemBackgroundColor(), KemColor::defaultItemBackgroundColor(),
            KemColor::appMenuForegroundColor()};
  }
  return {bg, bg, fg};
}

}  // namespace

std::shared_ptr<ZuVamoDashboardView> ZuVamoDashboardView::initWithFrameDashboardItemOnSelected(
    CGRect frame, std::shared_ptr<ZuVamoDashboardItem> dashboardItem, OnSelected onSelected) {
  auto tile = std::make_shared<ZuVamoDashboardView>(Passkey{}, frame, std::move(dashboardItem), std::move(onSelected));
  tile->commonInit();
  return tile;
}

std::shared_ptr<ZuVamoDashboardView> ZuVamoDashboardView::initWithFrame(CGRect frame) {
  return initWithFrameDashboardItemOnSelected(frame, nullptr, nullptr);
}

ZuVamoDashboardView::ZuVamoDashboardView(Passkey, CGRect frame, std::shared_ptr<ZuVamoDashboardItem> dashboardItem,
                                         OnSelected onSelected)
    : UIView(frame), dashboardItem_(std::move(dashboardItem)), onSelected_(std::move(onSelected)) {
  if (!dashboardItem_) return;
  title_ = dashboardItem_->dashboardItemTitle();
  image_ = UIImage::imageNamed(dashboardItem_->dashboardItemImageName());
}

void ZuVamoDashboardView::commonInit() {
  const CGFloat width = frame().width();
  const CGFloat height = frame().height();
  const std::uint32_t fill = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
  borderView_ = std::make_shared<UIView>(CGRect{0, 0, width, height});
  borderView_->setAutoresizingMask(fill);
  backgroundView_ = std::make_shared<UIView>(CGRect{kBorder, kBorder, width - 2 * kBorder, height - 2 * kBorder});
  backgroundView_->setAutoresizingMask(fill);
  borderView_->addSubview(backgroundView_);
  const CGFloat inner = backgroundView_->frame().width();
  const CGFloat innerHeight = backgroundView_->frame().height();
  imageView_ = std::make_shared<UIImageView>(CGRect{(inner - kImageSize) / 2, innerHeight / 2 - kImageSize, kImageSize, kImageSize});
  badgeContainerView_ = std::make_shared<UIView>(CGRect{imageView_->frame().maxX() + 4, imageView_->frame().minY(), kBadgeWidth, kBadgeHeight});
  largeImageView_ = std::make_shared<UIImageView>(CGRect{8, 8, inner - 16, innerHeight - 44});
  largeImageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  largeImageView_->setHidden(true);
  largeImageBadgeContainerView_ = std::make_shared<UIView>(CGRect{inner - kBadgeWidth - 4, 8, kBadgeWidth, kBadgeHeight});
  titleLabel_ = std::make_shared<UILabel>(CGRect{8, innerHeight - 36, inner - 16, 30});
  titleLabel_->setTextAlignment(NSTextAlignment::Center);
  titleLabel_->setFont(UIFont::boldSystemFontOfSize(15));
  titleLabel_->setAdjustsFontSizeToFitWidth(true);
  for (const auto& view : {std::static_pointer_cast<UIView>(largeImageView_), std::static_pointer_cast<UIView>(imageView_),
                           badgeContainerView_, largeImageBadgeContainerView_, std::static_pointer_cast<UIView>(titleLabel_)}) {
    backgroundView_->addSubview(view);
  }
  tapButton_ = std::make_shared<UIButton>(CGRect{0, 0, width, height});
  tapButton_->setAutoresizingMask(fill);
  tapButton_->addTargetActionForControlEvents(std::static_pointer_cast<ZuVamoDashboardView>(shared_from_this()),
                                              &ZuVamoDashboardView::onSelect, UIControlEventTouchUpInside);
  // The tile's content lies on its tap target, so that a touch anywhere on
  // it, the title included, selects the tile.
  borderView_->setUserInteractionEnabled(false);
  tapButton_->addSubview(borderView_);
  addSubview(tapButton_);
  setupView();
}

void ZuVamoDashboardView::setupView() {
  const TileColors colors = tileColors();
  borderView_->setBackgroundColor(colors.border);
  backgroundView_->setBackgroundColor(colors.background);
  titleLabel_->setTextColor(colors.foreground);
  if (!title_.empty()) titleLabel_->setText(title_);
  if (image_) {
    if (dashboardItem_ && dashboardItem_->scaleImageToSize()) {
      largeImageView_->setImage(image_);
      largeImageView_->imageViewWithColor(colors.foreground);
      largeImageView_->setHidden(false);
      imageView_->setHidden(true);
    } else {
      imageView_->setImage(image_);
      imageView_->imageViewWithColor(colors.foreground);
    }
  }
  updateUnreadCount();
}

void ZuVamoDashboardView::updateUnreadCount() {
  if (!dashboardItem_ || !dashboardItem_->showUnreadCount()) return;
  auto services = ZuAppServices::installed();
  if (!services) return;
  std::weak_ptr<ZuVamoDashboardView> weak = std::static_pointer_cast<ZuVamoDashboardView>(shared_from_this());
  auto onCount = [weak](std::int32_t count) {
    if (auto self = weak.lock()) self->updateBadgeWithUnreadCount(count);
  };
  switch (dashboardItem_->dashboardItemType()) {
    case ZuVamoDashboardItem::kVacanciesTile: {
      auto organisation = ZuVariables::getSelectedOrganisation();
      if (!organisation) return;
      services->unreadDocumentCountInFolders({organisation->getCustomFolderIdWithFolderTypeCode("Vacatures")},
                                             onCount);
      return;
    }
    case ZuVamoDashboardItem::kGatheringsTile:
    case ZuVamoDashboardItem::kMessagesTile:
      services->unreadRecordCount(
          dashboardItem_->dashboardItemType() == ZuVamoDashboardItem::kGatheringsTile ? "Bijeenkomsten" : "QueryInbox",
          [onCount](std::int64_t count) { onCount(static_cast<std::int32_t>(count)); });
      return;
    default:
      return;
  }
}

void ZuVamoDashboardView::updateBadgeWithUnreadCount(std::int32_t count) {
  std::weak_ptr<ZuVamoDashboardView> weak = std::static_pointer_cast<ZuVamoDashboardView>(shared_from_this());
  NSRunLoop::mainRunLoop()->postTask([weak, count] {
    auto self = weak.lock();
    if (!self) return;
    const bool large = self->dashboardItem_ && self->dashboardItem_->scaleImageToSize();
    const auto& holder = large ? self->largeImageBadgeContainerView_ : self->badgeContainerView_;
    holder->setHidden(false);
    for (const auto& badge : std::vector<std::shared_ptr<UIView>>(holder->subviews())) badge->removeFromSuperview();
    if (count < 1) return;
    auto badge = std::make_shared<ZuBadge>(count, false);
    CGRect frame = badge->frame();
    frame.origin = {0, (holder->frame().height() - frame.height()) / 2};
    badge->setFrame(frame);
    holder->addSubview(badge);
  });
}

void ZuVamoDashboardView::onSelect() {
  if (onSelected_) onSelected_(dashboardItem_);
}
