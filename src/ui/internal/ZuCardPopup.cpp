/*
 * Lays out and animates a popup card whose parts come from the subclass. Showing attaches the
 * popup to the window, builds the background and the card, then springs the card from the hidden
 * to the resting centre while the background fades in. Closing runs the same two animations
 * backwards, and the end of the fade triggers the caller's block and the removal. The layout
 * depends on the popup's width, so the frame is set before anything is built.
 */
#include "ui/internal/ZuCardPopup.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIVisualEffectView.h"

namespace {

constexpr CGFloat kSpringDamping = 0.7;
constexpr CGFloat kSpringVelocity = 3.0;
// The platform's option that lets animated content take touches.
constexpr std::uint32_t kAllowAnimatedContent = 1 << 1;
constexpr CGFloat kNarrowScreen = 640;
constexpr CGFloat kNarrowCardWidth = 310;

}  // namespace

std::shared_ptr<UIWindow> ZuCardPopup::applicationWindow() {
  auto application = UIApplication::sharedApplication();
  if (const auto& delegate = application->delegate()) {
    if (auto window = delegate->window()) return window;
  }
  return application->keyWindow();
}

void ZuCardPopup::springAnimation(double duration, const std::function<void()>& animations) {
  UIView::animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
      duration, 0, kSpringDamping, kSpringVelocity, kAllowAnimatedContent, animations, nullptr);
}

ZuCardPopup::ZuCardPopup(std::optional<std::string> headerTitle, std::string cancelButtonTitle)
    : UIView(UIScreen::mainScreen()->bounds()),
      headerTitle_(headerTitle.value_or("")),
      cancelButtonTitle_(std::move(cancelButtonTitle)),
      cancelButtonHighlightedColor_(UIColor::grayColor()),
      cancelButtonBackgroundColor_(UIColor::colorWithRedGreenBlueAlpha(236.0 / 255, 240.0 / 255, 241.0 / 255, 1)) {}

void ZuCardPopup::show() {
  // Multiple selection forces the footer on, and it stays on for later shows.
  if (allowMultipleSelection_ && !needFooterView_) needFooterView_ = true;
  if (auto window = applicationWindow()) {
    // Without a window the popup keeps the screen bounds from its constructor, and the views are
    // still built.
    setFrame(window->frame());
    window->addSubview(shared_from_this());
  }
  setupSubviews();
  performContainerAnimation();
}

void ZuCardPopup::setupSubviews() {
  const CGFloat w = width();
  // Added before the card, so it lies beneath it. It is kept for later shows, while the card is
  // replaced each time.
  if (!backgroundDimmingView_) buildBackgroundDimmingView();

  if (containerView_) containerView_->removeFromSuperview();
  const CGFloat cardWidth = UIScreen::mainScreen()->bounds().width() <= kNarrowScreen ? kNarrowCardWidth : 0.8 * w;
  containerView_ = std::make_shared<UIView>(CGRect{0, 0, cardWidth, 0});
  containerView_->setBackgroundColor(containerBackgroundColor());
  containerView_->layer()->setCornerRadius(3);
  containerView_->setClipsToBounds(true);
  addSubview(containerView_);

  // The content, header and footer are 80 % of the popup wide whatever the
  // card's width, and centred in the card: from its left edge they would
  // leave the card's right part blank on a narrow phone.
  auto content = buildContentView(0.8 * w);
  headerView_ = buildHeaderView(content->width());
  // Built after the content because the footer starts at the content's lower edge.
  footerview_ = buildFooterView(content->frame().maxY(), content->width());
  // On a popup and screen 320 wide the card is 310 and the content 256, so the inset is floor(54 /
  // 2) = 27.
  const CGFloat inset = std::floor((cardWidth - content->width()) / 2);
  for (const auto& part : {content, headerView_, footerview_}) {
    // An unused footer has zero size and needs no centring.
    if (part->frame().size != CGSizeZero) part->setOriginX(inset);
    containerView_->addSubview(part);
  }

  containerView_->setHeight(headerView_->height() + content->height() + footerview_->height());
  // Comes after the height is set, since changing the height later would move the centre. In a
  // popup 480 high the centre rests at 240 and hides at 720, which keeps any card up to 480 high
  // below the edge.
  containerView_->setCenter(hiddenCenter());
}

void ZuCardPopup::buildBackgroundDimmingView() {
  // A square of the longer side covers the popup in either orientation: 320 by 480 gives 480 by
  // 480.
  const CGFloat side = std::max(width(), height());
  backgroundDimmingView_ = std::make_shared<UIVisualEffectView>(UIBlurEffectStyle::Dark, CGRect{0, 0, side, side});
  backgroundDimmingView_->setAlpha(0);
  if (tapBackgroundToDismiss_) {
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTargetAction(std::static_pointer_cast<ZuCardPopup>(shared_from_this()), &ZuCardPopup::cancelButtonPressed);
    backgroundDimmingView_->addGestureRecognizer(tap);
  }
  addSubview(backgroundDimmingView_);
}

void ZuCardPopup::performContainerAnimation() {
  auto container = containerView_;
  const CGPoint center = restingCenter();
  springAnimation(animationDuration_, [container, center] { container->setCenter(center); });
  auto dimming = backgroundDimmingView_;
  UIView::animateWithDurationAnimations(kFadeDuration, [dimming] { dimming->setAlpha(kDimmedAlpha); });
}

void ZuCardPopup::closeWithBlock(std::function<void()> block) {
  auto container = containerView_;
  const CGPoint center = hiddenCenter();
  // The null checks here and in the fade let a popup close that was never shown.
  if (container) springAnimation(animationDuration_, [container, center] { container->setCenter(center); });
  auto dimming = backgroundDimmingView_;
  // The animation does not keep the popup alive by itself, and the block runs even if the popup is
  // gone by then.
  std::weak_ptr<UIView> weak = weak_from_this();
  UIView::animateWithDurationAnimationsCompletion(
      kFadeDuration,
      [dimming] {
        if (dimming) dimming->setAlpha(0);
      },
      [weak, block = std::move(block)](bool) {
        // Locked before the block runs, so a block that drops the last outside reference cannot
        // destroy the popup before it is removed.
        auto self = weak.lock();
        if (block) block();
        if (self) self->removeFromSuperview();
      });
}

std::shared_ptr<UIButton> ZuCardPopup::footerButton(CGRect frame, const std::string& title,
                                                    const std::shared_ptr<UIColor>& normal,
                                                    const std::shared_ptr<UIColor>& highlighted,
                                                    const std::shared_ptr<UIColor>& background, bool bold) {
  auto button = std::make_shared<UIButton>(frame);
  button->setTitleForState(title, UIControlStateNormal);
  button->setTitleColorForState(normal, UIControlStateNormal);
  button->setTitleColorForState(highlighted, UIControlStateHighlighted);
  button->titleLabel()->setFont(bold ? UIFont::boldSystemFontOfSize(16) : UIFont::systemFontOfSize(16));
  button->setBackgroundColor(background);
  return button;
}
