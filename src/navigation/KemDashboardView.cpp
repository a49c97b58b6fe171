/*
 * Builds a row from a button holding image, title and badge container, and shapes its corners
 * during layout. Set-up runs after construction, creates and constrains the views, then fills them
 * from the item and adds the shadow. The title's right edge hangs on the badge container, whose
 * stored width constraint setUnreadItemCount changes, so a count takes room from the title.
 * setRoundedCorners only records a mode; layoutSubviews undoes the former shape and applies the
 * recorded one to the current bounds.
 */
#include "navigation/KemDashboardView.h"

#include <algorithm>
#include <cstdint>

#include "platform/uikit/CAShapeLayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"
#include "ui/ZuBadge.h"

namespace {

// In a tile 320 wide the image takes x 15 to 39 and the title starts at 51; the badge container
// ends at 305, so the title ends at 297 without a badge.
constexpr CGFloat kDashboardViewMargin = 15;
constexpr CGFloat kDashboardViewImageSize = 24;
constexpr CGFloat kDashboardViewBadgeHeight = 22;

}  // namespace

KemDashboardView::KemDashboardView(Passkey, CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected)
    : KemDashboardTileView(frame, std::move(item), std::move(onSelected)) {}

std::shared_ptr<KemDashboardView> KemDashboardView::initWithFrameDashboardItemOnSelected(
    CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected) {
  auto tile = std::make_shared<KemDashboardView>(Passkey{}, frame, std::move(item), std::move(onSelected));
  // Needs the owner that make_shared has just set up, because addContentButton calls
  // shared_from_this.
  tile->setUp();
  return tile;
}

std::shared_ptr<KemDashboardView> KemDashboardView::initWithFrame(CGRect frame) {
  return initWithFrameDashboardItemOnSelected(frame, nullptr, nullptr);
}

void KemDashboardView::setUp() {
  addContentButton();
  // mainView is the content button, which is null until addContentButton has run.
  auto main = mainView();
  main->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  imageView_ = std::make_shared<UIImageView>();
  titleLabel_ = std::make_shared<UILabel>();
  titleLabel_->setFont(UIFont::systemFontOfSize(15));
  badgeContainerView_ = std::make_shared<UIView>();
  cornerStripView_ = std::make_shared<UIView>();
  cornerStripView_->setHidden(true);
  // The strip goes in first and so lies beneath the image, title and badge.
  for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
           cornerStripView_, imageView_, titleLabel_, badgeContainerView_}) {
    addToContent(*main, view);
  }
  // addToContent turned this off, but the strip is placed by its frame in layoutSubviews, not by
  // constraints.
  cornerStripView_->setTranslatesAutoresizingMaskIntoConstraints(true);
  badgeContainerViewWidthConstraint_ = fixed(badgeContainerView_, NSLayoutAttribute::Width, 0);
  NSLayoutConstraint::activateConstraints({
      pin(imageView_, NSLayoutAttribute::Left, main.get(), NSLayoutAttribute::Left, kDashboardViewMargin),
      pin(imageView_, NSLayoutAttribute::CenterY, main.get(), NSLayoutAttribute::CenterY),
      fixed(imageView_, NSLayoutAttribute::Width, kDashboardViewImageSize),
      fixed(imageView_, NSLayoutAttribute::Height, kDashboardViewImageSize),
      pin(titleLabel_, NSLayoutAttribute::Left, imageView_.get(), NSLayoutAttribute::Right, 12),
      pin(titleLabel_, NSLayoutAttribute::CenterY, main.get(), NSLayoutAttribute::CenterY),
      pin(titleLabel_, NSLayoutAttribute::Right, badgeContainerView_.get(), NSLayoutAttribute::Left, -8),
      pin(badgeContainerView_, NSLayoutAttribute::Right, main.get(), NSLayoutAttribute::Right,
                       -kDashboardViewMargin),
      pin(badgeContainerView_, NSLayoutAttribute::CenterY, main.get(), NSLayoutAttribute::CenterY),
      fixed(badgeContainerView_, NSLayoutAttribute::Height, kDashboardViewBadgeHeight),
      badgeContainerViewWidthConstraint_,
  });
  setupView();
  setShadow();
}

void KemDashboardView::setupView() {
  setBackgroundColor(KemColor::defaultItemBackgroundColor());
  titleLabel_->setTextColor(KemColor::grayTextColor());
  if (!title().empty()) titleLabel_->setText(title());
  if (!image()) return;
  imageView_->setImage(image());
  if (dashboardItem() && dashboardItem()->shouldUpdateImageColor) imageView_->imageViewWithColor(KemColor::grayTextColor());
}

void KemDashboardView::setShadow() {
  layer()->setShadowColor(UIColor::colorFromHex("000000"));
  layer()->setShadowOffset({0, 0});
  layer()->setShadowOpacity(0.1f);
  // Clipping to the bounds would cut off the shadow, which falls outside them.
  layer()->setMasksToBounds(false);
}

void KemDashboardView::setUnreadItemCount(std::int64_t count) {
  // Copied before the loop, which takes badges out of the container as it goes.
  const auto badges = badgeContainerView_->subviews();
  for (const auto& badge : badges) badge->removeFromSuperview();
  if (count <= 0) {
    badgeContainerViewWidthConstraint_->setConstant(0);
    setNeedsLayout();
    return;
  }
  // ZuBadge is given 32 bits: a count of 3000000000 is capped at 2147483647, where a bare cast
  // would turn it negative.
  auto badge = std::make_shared<ZuBadge>(static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX)));
  const CGSize size = badge->frame().size;
  badgeContainerView_->addSubview(badge);
  badge->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The badge gets no width constraint of its own; pinned to both sides, it takes its width from
  // the container.
  badgeContainerViewWidthConstraint_->setConstant(size.width);
  NSLayoutConstraint::activateConstraints({
      pin(badge, NSLayoutAttribute::Left, badgeContainerView_.get(), NSLayoutAttribute::Left),
      pin(badge, NSLayoutAttribute::Right, badgeContainerView_.get(), NSLayoutAttribute::Right),
      pin(badge, NSLayoutAttribute::CenterY, badgeContainerView_.get(), NSLayoutAttribute::CenterY),
      fixed(badge, NSLayoutAttribute::Height, size.height),
  });
  setNeedsLayout();
}

void KemDashboardView::setRoundedCorners(std::int32_t roundedCorners) {
  // Kept for layoutSubviews, as the mask and strip depend on bounds that may still change.
  roundedCorners_ = roundedCorners;
  setNeedsLayout();
}

void KemDashboardView::layoutSubviews() {
  KemDashboardTileView::layoutSubviews();
  auto main = mainView();
  const CGRect bounds = main->bounds();
  // A shape chosen before is undone, so that a tile moved in its column
  // keeps no corners of its old place.
  main->layer()->setMask(nullptr);
  layer()->setCornerRadius(0);
  // Undoes the clear colour that modes 1 and 2 set below.
  setBackgroundColor(main->backgroundColor());
  cornerStripView_->setHidden(true);
  std::uint32_t corners = 0;
  CGRect strip{};
  if (roundedCorners_ == 1) {
    corners = UIRectCornerTopLeft | UIRectCornerTopRight;
    // With a main view 56 high the strip covers y 53 to 56, the edge away from the rounded
    // corners.
    strip = {0, bounds.height() - kCornerRadius, bounds.width(), kCornerRadius};
  } else if (roundedCorners_ == 2) {
    corners = UIRectCornerBottomLeft | UIRectCornerBottomRight;
    strip = {0, 0, bounds.width(), kCornerRadius};
  } else if (roundedCorners_ == 3) {
    layer()->setCornerRadius(kCornerRadius);
    return;
  } else {
    return;
  }
  auto mask = std::make_shared<CAShapeLayer>();
  mask->setPath(UIBezierPath::bezierPathWithRoundedRectByRoundingCornersCornerRadii(bounds, corners,
                                                                                   {kCornerRadius, kCornerRadius}));
  main->layer()->setMask(mask);
  // The mask cuts only the main view; the tile's own square background would otherwise show in the
  // cut corners.
  setBackgroundColor(UIColor::clearColor());
  cornerStripView_->setBackgroundColor(main->backgroundColor());
  cornerStripView_->setFrame(strip);
  cornerStripView_->setHidden(false);
}
