/*
 * Builds a tile whose views nest in one button: a background fills the button and holds the image,
 * the title and the badge holder. The factory creates the object first and sets it up second,
 * since the set-up needs a shared owner. Set-up builds and constrains the views, then setupView
 * fills them from the title and image held by the base class and asks the virtual colour methods.
 * Counts take another path: they are posted to the main loop, where showBadge replaces what the
 * holder contains.
 */
#include "navigation/KemDashboardItemView.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuBadge.h"

namespace {

constexpr CGFloat kItemViewImageSize = 36;
// The image starts where the badge holder ends: 6 points of inset plus a holder of 28 - 6 = 22
// points.
constexpr CGFloat kItemViewImageTop = 28;
constexpr CGFloat kItemViewInset = 6;

}  // namespace

KemDashboardItemView::KemDashboardItemView(Passkey, CGRect frame, std::shared_ptr<KemDashboardItem> item,
                                           OnSelected onSelected)
    : KemDashboardTileView(frame, std::move(item), std::move(onSelected)) {}

std::shared_ptr<KemDashboardItemView> KemDashboardItemView::initWithFrameDashboardItemOnSelected(
    CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected) {
  // setUp cannot run in the constructor: shared_from_this has no owner there, and the colour and
  // unread hooks would not reach a derived class's overrides.
  auto tile = std::make_shared<KemDashboardItemView>(Passkey{}, frame, std::move(item), std::move(onSelected));
  tile->setUp();
  return tile;
}

std::shared_ptr<KemDashboardItemView> KemDashboardItemView::initWithFrame(CGRect frame) {
  return initWithFrameDashboardItemOnSelected(frame, nullptr, nullptr);
}

void KemDashboardItemView::setUp() {
  addContentButton();
  auto button = contentButton();
  dashboardItemBackgroundView_ = std::make_shared<UIView>();
  addToContent(*button, dashboardItemBackgroundView_);
  dashboardItemImageView_ = std::make_shared<UIImageView>();
  dashboardItemTitleLabel_ = std::make_shared<UILabel>();
  dashboardItemTitleLabel_->setFont(UIFont::systemFontOfSize(13));
  dashboardItemTitleLabel_->setTextAlignment(NSTextAlignment::Center);
  dashboardItemTitleLabel_->setNumberOfLines(2);
  dashboardItemBadgeBackgroundView_ = std::make_shared<UIView>();
  // Stays hidden until the first showBadge, which leaves it shown even for a count of 0.
  dashboardItemBadgeBackgroundView_->setHidden(true);
  auto* background = dashboardItemBackgroundView_.get();
  // The views join the background before their constraints are activated, as Auto Layout needs a
  // common ancestor for the two views a constraint ties.
  for (const auto& view : {std::static_pointer_cast<UIView>(dashboardItemImageView_),
                           std::static_pointer_cast<UIView>(dashboardItemTitleLabel_), dashboardItemBadgeBackgroundView_}) {
    addToContent(*background, view);
  }
  // In a 100 by 100 tile the image takes x 32 to 68 and y 28 to 64, the title x 6 to 94 from y 72
  // down, and the badge holder x 50 to 94 and y 6 to 28. Right edges take negative constants,
  // since the constant is added to the parent's edge.
  NSLayoutConstraint::activateConstraints({
      pin(dashboardItemBackgroundView_, NSLayoutAttribute::Left, button.get(), NSLayoutAttribute::Left),
      pin(dashboardItemBackgroundView_, NSLayoutAttribute::Top, button.get(), NSLayoutAttribute::Top),
      pin(dashboardItemBackgroundView_, NSLayoutAttribute::Right, button.get(), NSLayoutAttribute::Right),
      pin(dashboardItemBackgroundView_, NSLayoutAttribute::Bottom, button.get(), NSLayoutAttribute::Bottom),
      pin(dashboardItemImageView_, NSLayoutAttribute::CenterX, background, NSLayoutAttribute::CenterX),
      pin(dashboardItemImageView_, NSLayoutAttribute::Top, background, NSLayoutAttribute::Top, kItemViewImageTop),
      fixed(dashboardItemImageView_, NSLayoutAttribute::Width, kItemViewImageSize),
      fixed(dashboardItemImageView_, NSLayoutAttribute::Height, kItemViewImageSize),
      pin(dashboardItemTitleLabel_, NSLayoutAttribute::Left, background, NSLayoutAttribute::Left, kItemViewInset),
      pin(dashboardItemTitleLabel_, NSLayoutAttribute::Right, background, NSLayoutAttribute::Right,
                  -kItemViewInset),
      pin(dashboardItemTitleLabel_, NSLayoutAttribute::Top, dashboardItemImageView_.get(),
                  NSLayoutAttribute::Bottom, 8),
      // Above the image, so that a badge never covers it.
      pin(dashboardItemBadgeBackgroundView_, NSLayoutAttribute::Top, background, NSLayoutAttribute::Top,
                  kItemViewInset),
      pin(dashboardItemBadgeBackgroundView_, NSLayoutAttribute::Right, background, NSLayoutAttribute::Right,
                  -kItemViewInset),
      fixed(dashboardItemBadgeBackgroundView_, NSLayoutAttribute::Width, 44),
      fixed(dashboardItemBadgeBackgroundView_, NSLayoutAttribute::Height, kItemViewImageTop - kItemViewInset),
  });
  // Last, so that an updateUnreadCount override finds the badge holder already built.
  setupView();
}

void KemDashboardItemView::setupView() {
  dashboardItemBackgroundView_->setBackgroundColor(cardColor());
  dashboardItemTitleLabel_->setTextColor(foregroundColor());
  if (!title().empty()) dashboardItemTitleLabel_->setText(title());
  // Tinted without asking the item's shouldUpdateImageColor, unlike in KemDashboardView.
  if (image()) {
    dashboardItemImageView_->setImage(image());
    dashboardItemImageView_->imageViewWithColor(iconColor());
  }
  updateUnreadCount();
}

std::shared_ptr<UIColor> KemDashboardItemView::cardColor() const { return KemColor::appMenuButtonBackgroundColor(); }

// An override changes the image's tint too, unless iconColor is overridden as well.
std::shared_ptr<UIColor> KemDashboardItemView::foregroundColor() const {
  return KemColor::appMenuButtonForegroundColor();
}

void KemDashboardItemView::updateBadgeWithUnreadCount(std::int32_t count) {
  // The task holds the tile weakly, so a queued count neither keeps a dropped tile alive nor
  // touches it once it is gone.
  NSRunLoop::mainRunLoop()->postTask([weak = std::weak_ptr<KemDashboardItemView>(
                                          std::static_pointer_cast<KemDashboardItemView>(shared_from_this())),
                                      count] {
    if (auto tile = weak.lock()) tile->showBadge(count);
  });
}

void KemDashboardItemView::showBadge(std::int32_t count) {
  auto holder = dashboardItemBadgeBackgroundView_;
  holder->setHidden(false);
  // A copy of the list, since removing a badge changes the holder's subviews during the loop.
  const auto badges = holder->subviews();
  for (const auto& badge : badges) badge->removeFromSuperview();
  if (count <= 0) return;
  auto badge = std::make_shared<ZuBadge>(count, !ZuVapraSettings::hasInvertedBadgeColors());
  // The badge's own size is read before constraints take over its frame; pinned at the right, a
  // wider badge grows to the left.
  const CGSize size = badge->frame().size;
  holder->addSubview(badge);
  badge->setTranslatesAutoresizingMaskIntoConstraints(false);
  NSLayoutConstraint::activateConstraints({
      pin(badge, NSLayoutAttribute::Right, holder.get(), NSLayoutAttribute::Right),
      pin(badge, NSLayoutAttribute::Top, holder.get(), NSLayoutAttribute::Top),
      fixed(badge, NSLayoutAttribute::Width, size.width),
      fixed(badge, NSLayoutAttribute::Height, size.height),
  });
  setNeedsLayout();
}
