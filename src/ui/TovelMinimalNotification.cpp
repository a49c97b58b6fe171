/*
 * Shows a banner that slides in over its superview and out again, telling a delegate before and
 * after each slide. The app style is a ready-made card moved by its frame; the coloured styles are
 * built from labels and accessory views and moved by constraints. A factory builds the banner, and
 * the caller adds it to a superview before show(). Adding a coloured banner parks it just outside
 * the chosen edge; show() and dismiss() then swap its vertical constraints and let slide() animate
 * the layout.
 */
#include "ui/TovelMinimalNotification.h"

#include <iostream>

#include "platform/foundation/NSTimer.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "ui/TovelMinimalNotificationArt.h"
#include "ui/internal/ZuNotificationCard.h"

namespace {

using Attribute = NSLayoutAttribute;
using Constraints = TovelMinimalNotification::Constraints;

constexpr double kDamping = 0.7;
constexpr double kVelocity = 0.3;
// The option that lets the banner's content animate with it.
constexpr std::uint32_t kAllowAnimatedContent = 1u << 2;
// The labels' margins and least height.
constexpr CGFloat kLabelPadding = 20;
constexpr CGFloat kLabelHeight = 20;
// The accessory views' margin, size, and the labels' least width beside them.
constexpr CGFloat kAccessoryPadding = 10;
constexpr CGFloat kAccessorySize = 60;
constexpr CGFloat kLabelWidth = 100;
// The standard space between two views side by side.
constexpr CGFloat kSpacing = 8;
constexpr CGFloat kIconSize = 30;
constexpr double kAccessoryFade = 0.3;

std::shared_ptr<NSLayoutConstraint> equal(const std::shared_ptr<UIView>& item, Attribute attribute, UIView* toItem,
                                          Attribute toAttribute, CGFloat constant = 0) {
  // The multiplier is 1, so the item's edge lies at the other's edge plus the constant: -20 on a
  // right or bottom edge means 20 points inside it.
  return NSLayoutConstraint::constraintWithItem(item, attribute, toItem, toAttribute, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> sized(const std::shared_ptr<UIView>& item, Attribute attribute,
                                          NSLayoutRelation relation, CGFloat value) {
  return NSLayoutConstraint::constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(
      item, attribute, relation, nullptr, Attribute::NotAnAttribute, 1, value);
}

// Lets go of the stored constraints and installs the new ones in their place.
void replace(Constraints& stored, Constraints fresh) {
  // The old list goes first: the off-screen and on-screen positions of a banner contradict each
  // other and must not be active together.
  NSLayoutConstraint::deactivateConstraints(stored);
  stored = std::move(fresh);
  NSLayoutConstraint::activateConstraints(stored);
}

void release(Constraints& stored) {
  NSLayoutConstraint::deactivateConstraints(stored);
  stored.clear();
}

}  // namespace

std::shared_ptr<TovelMinimalNotification>
TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
    std::int64_t style, const std::string& title, const std::string& subTitle, double dismissalDelay,
    std::function<void()> touchHandler) {
  // The steps below need a shared_ptr that owns the banner, for targets and weak references. None
  // exists yet inside the constructor, which is why the style is applied here.
  auto banner = std::make_shared<TovelMinimalNotification>(Passkey{}, style, title);
  if (banner->isColoured()) {
    // Labels come before the style, because the colour setters reach only labels that exist. The
    // other way round, the texts would miss the style's colour.
    banner->setTitleWithSubTitle(title, subTitle);
    banner->setStyleAnimated(style, false);
  } else {
    banner->closeButton_->addTargetActionForControlEvents(banner, &TovelMinimalNotification::dismiss,
                                                          UIControlEventTouchUpInside);
  }
  if (dismissalDelay > 0) banner->dismissalDelay_ = dismissalDelay;
  if (touchHandler) {
    banner->touchHandler_ = std::move(touchHandler);
    banner->tapGesture_ = std::make_shared<UITapGestureRecognizer>();
    banner->tapGesture_->addTargetAction(banner, &TovelMinimalNotification::handleTap);
    banner->addGestureRecognizer(banner->tapGesture_);
    banner->setUserInteractionEnabled(true);
  }
  return banner;
}

std::shared_ptr<TovelMinimalNotification> TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelay(
    std::int64_t style, const std::string& title, const std::string& subTitle, double dismissalDelay) {
  return notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(style, title, subTitle, dismissalDelay, nullptr);
}

std::shared_ptr<TovelMinimalNotification> TovelMinimalNotification::notificationWithStyleTitleSubTitle(
    std::int64_t style, const std::string& title, const std::string& subTitle) {
  return notificationWithStyleTitleSubTitleDismissalDelay(style, title, subTitle, 0);
}

// A coloured banner gets an empty content view pinned to its four edges, which the factory fills,
// and leaves its own position to constraints. The app style gets its finished card and a frame.
TovelMinimalNotification::TovelMinimalNotification(Passkey, std::int64_t style, const std::string& title) {
  if (style != kAppStyle) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView_ = std::make_shared<UIView>();
    contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(contentView_);
    NSLayoutConstraint::activateConstraints({
        equal(contentView_, Attribute::Top, this, Attribute::Top),
        equal(contentView_, Attribute::Bottom, this, Attribute::Bottom),
        equal(contentView_, Attribute::Left, this, Attribute::Left),
        equal(contentView_, Attribute::Right, this, Attribute::Right),
    });
    return;
  }
  currentStyle_ = kAppStyle;
  contentView_ = ZuNotificationCard::make(title, UIColor::colorWithRedGreenBlueAlpha(239 / 255.0, 239 / 255.0,
                                                                                        239 / 255.0, 1));
  const CGRect card = contentView_->frame();
  // On a card 320 points wide the button spans 275 to 315, 5 points short of the right edge. The
  // insets of 10 leave 20 by 20 points for the image inside the 40-point button.
  closeButton_ = std::make_shared<UIButton>(CGRect{card.size.width - 45, 12, 40, 40});
  closeButton_->setImageForState(UIImage::imageNamed("IconNotificationClose"), UIControlStateNormal);
  closeButton_->setImageEdgeInsets(UIEdgeInsets{10, 10, 10, 10});
  contentView_->addSubview(closeButton_);
  // The banner starts exactly one card height above the superview's top edge, so sliding in is a
  // move to y = 0.
  setFrame(CGRect{card.origin.x, -card.size.height, card.size.width, card.size.height});
  addSubview(contentView_);
}

// Before the banner has a superview, the side is only remembered, and didMoveToSuperview() applies
// it. Called while a coloured banner is showing, this puts it off screen at once, so choose the
// side before show().
void TovelMinimalNotification::setPresentFromTop(bool fromTop) {
  presentFromTop_ = fromTop;
  if (isColoured() && superview()) configureInitialNotificationConstraintsForTopPresentation(fromTop);
}

void TovelMinimalNotification::didMoveToSuperview() {
  if (isColoured() && superview()) configureInitialNotificationConstraintsForTopPresentation(presentFromTop_);
}

void TovelMinimalNotification::configureInitialNotificationConstraintsForTopPresentation(bool top) {
  auto parent = superview();
  if (!parent) return;
  auto self = shared_from_this();
  // For the top, the banner's bottom edge meets the parent's top edge; for the bottom, its top
  // edge meets the parent's bottom edge. Either way it lies just outside the parent.
  replace(notificationVerticalConstraints_,
          {sized(self, Attribute::Height, NSLayoutRelation::Equal, kHeight),
           top ? equal(self, Attribute::Bottom, parent.get(), Attribute::Top)
               : equal(self, Attribute::Top, parent.get(), Attribute::Bottom)});
  replace(notificationHorizontalConstraints_,
          {equal(self, Attribute::Left, parent.get(), Attribute::Left), equal(self, Attribute::Right, parent.get(), Attribute::Right)});
  // Laying out now fixes the starting point of the next slide. When slide() calls this inside its
  // animation, the same layout is what moves the banner out.
  parent->layoutIfNeeded();
}

void TovelMinimalNotification::show() {
  auto parent = superview();
  if (!parent) {
    std::clog << "TovelMinimalNotification: show needs a superview\n";
    return;
  }
  if (auto delegate = delegate_.lock()) delegate->willShowNotification(*this);
  // A banner at the top covers the place where the status bar would draw
  // over it.
  if ((!isColoured() || presentFromTop_) && !statusBarHiding_) statusBarHiding_ = ZuStatusBarHiding::hideStatusBar();
  // The constraints change here without a layout pass; slide() does the layout inside its
  // animation, which turns the jump into a movement.
  if (isColoured()) {
    auto self = shared_from_this();
    replace(notificationVerticalConstraints_,
            {sized(self, Attribute::Height, NSLayoutRelation::Equal, kHeight),
             presentFromTop_ ? equal(self, Attribute::Top, parent.get(), Attribute::Top)
                             : equal(self, Attribute::Bottom, parent.get(), Attribute::Bottom)});
  }
  slide(true, [](TovelMinimalNotification& banner) {
    // The timer starts once the slide has ended, so a delay of 3 keeps the banner in place for
    // about 3 seconds, not counting the slide. It holds the banner weakly and does nothing if the
    // banner has gone.
    if (banner.dismissalDelay_ > 0) {
      auto weak = banner.weakSelf();
      banner.dismissalTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
          ZuClock::seconds(banner.dismissalDelay_), false, [weak](NSTimer&) {
            if (auto self = weak.lock()) self->dismiss();
          });
    }
    if (auto delegate = banner.delegate_.lock()) delegate->didShowNotification(banner);
  });
}

void TovelMinimalNotification::dismiss() {
  if (auto delegate = delegate_.lock()) delegate->willDisimissNotification(*this);
  // A dismissal by the close button or by code stops a running timer, which would otherwise
  // dismiss a second time.
  if (dismissalTimer_) {
    dismissalTimer_->invalidate();
    dismissalTimer_ = nullptr;
  }
  slide(false, [](TovelMinimalNotification& banner) {
    // The handle is kept until the slide out has ended; clearing it lets the next show() take a
    // new one. The banner itself is left in its superview, so it can be shown again.
    banner.statusBarHiding_.reset();
    if (auto delegate = banner.delegate_.lock()) delegate->didDismissNotification(banner);
  });
}

void TovelMinimalNotification::handleTap() {
  if (touchHandler_) touchHandler_();
}

std::weak_ptr<TovelMinimalNotification> TovelMinimalNotification::weakSelf() {
  return std::static_pointer_cast<TovelMinimalNotification>(shared_from_this());
}

void TovelMinimalNotification::slide(bool in, std::function<void(TovelMinimalNotification&)> done) {
  auto weak = weakSelf();
  UIView::animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
      kSlideDuration, 0, kDamping, kVelocity, kAllowAnimatedContent,
      [this, in] {
        if (isColoured()) {
          // Sliding in needs no change here, as show() has already put in the on-screen
          // constraints; sliding out puts the off-screen ones back.
          if (!in) configureInitialNotificationConstraintsForTopPresentation(presentFromTop_);
          if (superview()) superview()->layoutIfNeeded();
          return;
        }
        const CGRect card = contentView_->frame();
        // A card 64 points high moves from y = -64 to 0 and back.
        setFrame(CGRect{card.origin.x, in ? 0 : -card.size.height, card.size.width, card.size.height});
      },
      [weak, done = std::move(done)](bool) {
        // The finished flag is ignored, so an interrupted slide runs the follow-up too. The weak
        // pointer covers a banner released during the slide.
        if (auto self = weak.lock()) done(*self);
      });
}

// --- The coloured styles ------------------------------------------------------------

void TovelMinimalNotification::setStyleAnimated(std::int64_t style, bool animated) {
  if (!isColoured()) return;
  accessoryView_ = std::make_shared<UIView>();
  accessoryView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  currentStyle_ = style;
  std::shared_ptr<UIColor> background;
  std::shared_ptr<UIColor> text = UIColor::notificationWhiteColor();
  std::shared_ptr<UIImage> icon;
  switch (style) {
    case kStyleError:
      background = UIColor::notificationRedColor();
      // The icon is given the banner's own colour and lies on a view filled with the text colour,
      // so it looks cut out.
      icon = TovelMinimalNotificationArt::imageOfCrossWithColor(background);
      break;
    case kStyleSuccess:
      background = UIColor::notificationGreenColor();
      icon = TovelMinimalNotificationArt::imageOfCheckmarkWithColor(background);
      break;
    case kStyleMessage:
      background = UIColor::notificationOrangeColor();
      icon = TovelMinimalNotificationArt::imageOfInfoWithColor(background);
      break;
    case kStyleWarning:
      background = UIColor::notificationYellowColor();
      text = UIColor::notificationBlackColor();
      icon = TovelMinimalNotificationArt::imageOfWarningWithBGColorForgroundColor(background, text);
      break;
    // Values without a case of their own get blue with the info icon.
    default:
      background = UIColor::notificationBlueColor();
      icon = TovelMinimalNotificationArt::imageOfInfoWithColor(background);
      break;
  }
  contentView_->setBackgroundColor(background);
  setTitleColor(text);
  setSubTitleColor(text);
  accessoryView_->setBackgroundColor(text);
  auto iconView = std::make_shared<UIImageView>(icon);
  iconView->setContentMode(UIViewContentMode::ScaleAspectFit);
  iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
  accessoryView_->addSubview(iconView);
  NSLayoutConstraint::activateConstraints({
      equal(iconView, Attribute::CenterX, accessoryView_.get(), Attribute::CenterX),
      equal(iconView, Attribute::CenterY, accessoryView_.get(), Attribute::CenterY),
      sized(iconView, Attribute::Width, NSLayoutRelation::LessThanOrEqual, kIconSize),
      sized(iconView, Attribute::Height, NSLayoutRelation::LessThanOrEqual, kIconSize),
  });
  setLeftAccessoryViewAnimated(accessoryView_, animated);
}

std::shared_ptr<UILabel> TovelMinimalNotification::makeLabel(const std::string& text) {
  auto label = std::make_shared<UILabel>();
  label->setAdjustsFontSizeToFitWidth(true);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  label->setText(text);
  contentView_->addSubview(label);
  return label;
}

// Labels exist only for texts that are not empty: an empty text removes its label and constraints,
// another text creates or reuses one. The vertical layout depends on both, so a title or a
// subtitle alone is centred and a pair is stacked.
void TovelMinimalNotification::setTitleWithSubTitle(const std::string& title, const std::string& subTitle) {
  if (!isColoured()) return;
  UIView* content = contentView_.get();
  if (!title.empty()) {
    if (!titleLabel_) {
      titleLabel_ = makeLabel(title);
      replace(titleLabelVerticalConsraints_, {equal(titleLabel_, Attribute::CenterY, content, Attribute::CenterY)});
      replace(titleLabelHorizontalConsraints_, horizontalConstraintsOfNewLabel(titleLabel_));
    }
    titleLabel_->setText(title);
  } else if (titleLabel_) {
    release(titleLabelVerticalConsraints_);
    release(titleLabelHorizontalConsraints_);
    titleLabel_->removeFromSuperview();
    titleLabel_ = nullptr;
  }
  if (!subTitle.empty()) {
    if (!subTitleLabel_) subTitleLabel_ = makeLabel(subTitle);
    // The title's centring has to go first, since the stack below places the title too.
    release(titleLabelVerticalConsraints_);
    if (titleLabel_) {
      // This list also holds the title's own constraints. The stack needs at least 20 + 20 + 20 +
      // 20 = 80 points of height: padding, two labels, padding.
      replace(subTitleLabelVerticalConsraints_,
              {equal(titleLabel_, Attribute::Top, content, Attribute::Top, kLabelPadding),
               sized(titleLabel_, Attribute::Height, NSLayoutRelation::GreaterThanOrEqual, kLabelHeight),
               equal(subTitleLabel_, Attribute::Top, titleLabel_.get(), Attribute::Bottom),
               sized(subTitleLabel_, Attribute::Height, NSLayoutRelation::GreaterThanOrEqual, kLabelHeight),
               equal(subTitleLabel_, Attribute::Bottom, content, Attribute::Bottom, -kLabelPadding)});
    } else {
      replace(subTitleLabelVerticalConsraints_,
              {equal(subTitleLabel_, Attribute::CenterY, content, Attribute::CenterY)});
    }
    replace(subTitleLabelHorizontalConsraints_, horizontalConstraintsOfNewLabel(subTitleLabel_));
    subTitleLabel_->setText(subTitle);
  } else if (subTitleLabel_) {
    // This also frees the title, whose stacked position is kept in the subtitle's list.
    release(subTitleLabelVerticalConsraints_);
    release(subTitleLabelHorizontalConsraints_);
    subTitleLabel_->removeFromSuperview();
    subTitleLabel_ = nullptr;
    // The title stacked over the subtitle is centred again.
    if (titleLabel_) {
      replace(titleLabelVerticalConsraints_, {equal(titleLabel_, Attribute::CenterY, content, Attribute::CenterY)});
    }
  }
}

// Has no effect without a title label, and the font is not remembered for a label made later.
void TovelMinimalNotification::setTitleFont(std::shared_ptr<UIFont> font) {
  if (titleLabel_) titleLabel_->setFont(std::move(font));
}

void TovelMinimalNotification::setSubTitleFont(std::shared_ptr<UIFont> font) {
  if (subTitleLabel_) subTitleLabel_->setFont(std::move(font));
}

void TovelMinimalNotification::setTitleColor(std::shared_ptr<UIColor> color) {
  if (titleLabel_) titleLabel_->setTextColor(std::move(color));
}

void TovelMinimalNotification::setSubTitleColor(std::shared_ptr<UIColor> color) {
  if (subTitleLabel_) subTitleLabel_->setTextColor(std::move(color));
}

void TovelMinimalNotification::setLeftAccessoryViewAnimated(std::shared_ptr<UIView> view, bool animated) {
  setAccessoryViewAnimated(Side::Left, std::move(view), animated);
}

void TovelMinimalNotification::setRightAccessoryViewAnimated(std::shared_ptr<UIView> view, bool animated) {
  setAccessoryViewAnimated(Side::Right, std::move(view), animated);
}

// Fades the slot's present view out, swaps it in the completion and fades the new one in; a null
// view empties the slot instead. Without animation the same steps run with a duration of 0. The
// completions hold the banner weakly, as it may be released before they run.
void TovelMinimalNotification::setAccessoryViewAnimated(Side side, std::shared_ptr<UIView> view, bool animated) {
  if (!isColoured()) return;
  const double duration = animated ? kAccessoryFade : 0;
  auto weak = weakSelf();
  auto current = accessoryOf(side);
  if (view) {
    UIView::animateWithDurationAnimationsCompletion(
        duration, [current] { if (current) current->setAlpha(0); },
        [weak, side, view, current, duration](bool) {
          auto self = weak.lock();
          if (!self) return;
          if (current) current->removeFromSuperview();
          // The slot and the view hierarchy must be up to date before the label constraints are
          // rebuilt, because those read the slot and tie the labels to the view.
          self->accessoryOf(side) = view;
          view->setContentMode(UIViewContentMode::ScaleAspectFit);
          view->setAlpha(0);
          view->setTranslatesAutoresizingMaskIntoConstraints(false);
          self->contentView_->addSubview(view);
          NSLayoutConstraint::activateConstraints({
              equal(view, Attribute::CenterY, self->contentView_.get(), Attribute::CenterY),
              sized(view, Attribute::Height, NSLayoutRelation::Equal, kAccessorySize),
          });
          // Only the view's vertical place and height are set above; its width and horizontal
          // place come with the labels' constraints.
          self->replaceLabelsHorizontalConstraints(side);
          // Layout comes first, so that makeRound() meets the view at its laid-out size.
          self->layoutIfNeeded();
          view->makeRound();
          UIView::animateWithDurationAnimations(duration, [view] { view->setAlpha(1); });
        });
    return;
  }
  if (!current || current->superview() != contentView_) return;
  UIView::animateWithDurationAnimationsCompletion(
      duration, [current] { current->setAlpha(0); },
      [weak, side, current, duration](bool) {
        auto self = weak.lock();
        if (!self) return;
        // Walks a copy, because removing a subview changes the list being read.
        for (const auto& subview : std::vector(current->subviews())) subview->removeFromSuperview();
        // The labels take the side's room back once it has gone.
        self->accessoryOf(side) = nullptr;
        // With the slot empty for a moment, the new constraints ignore the view; putting it back
        // keeps it reachable until it is really removed. For a left view, the labels' left edge
        // goes from 10 + 60 + 8 = 78 back to 10.
        self->replaceLabelsHorizontalConstraints(side);
        self->accessoryOf(side) = current;
        UIView::animateWithDurationAnimationsCompletion(
            duration, [self] { self->layoutIfNeeded(); },
            [weak, side, current](bool) {
              current->removeFromSuperview();
              auto banner = weak.lock();
              // Another view may have taken the slot during the animation; then that one stays.
              if (banner && banner->accessoryOf(side) == current) banner->accessoryOf(side) = nullptr;
            });
      });
}

// Each label's list repeats the accessory views' constraints, so either label alone keeps them in
// place.
void TovelMinimalNotification::replaceLabelsHorizontalConstraints(Side side) {
  if (titleLabel_) replace(titleLabelHorizontalConsraints_, horizontalConstraintsOf(titleLabel_, side));
  if (subTitleLabel_) replace(subTitleLabelHorizontalConsraints_, horizontalConstraintsOf(subTitleLabel_, side));
}

TovelMinimalNotification::Constraints TovelMinimalNotification::horizontalConstraintsOfNewLabel(
    const std::shared_ptr<UILabel>& label) const {
  // Beside accessory views a new label is laid out as for the left side, which gives the wider gap
  // before a right view when both are there. With no accessory view the margins are 20, not the 10
  // that remain after one is removed.
  if (leftAccessoryView_ || rightAccessoryView_) return horizontalConstraintsOf(label, Side::Left);
  UIView* content = contentView_.get();
  return {equal(label, Attribute::Left, content, Attribute::Left, kLabelPadding),
          equal(label, Attribute::Right, content, Attribute::Right, -kLabelPadding)};
}

TovelMinimalNotification::Constraints TovelMinimalNotification::horizontalConstraintsOf(
    const std::shared_ptr<UILabel>& label, Side side) const {
  UIView* content = contentView_.get();
  // Just below required, so that a window too narrow for it squeezes the
  // label instead of failing the layout.
  auto least = sized(label, Attribute::Width, NSLayoutRelation::GreaterThanOrEqual, kLabelWidth);
  least->setPriority(UILayoutPriorityRequired - 1);
  Constraints made{least};
  auto add = [&made](std::shared_ptr<NSLayoutConstraint> constraint) { made.push_back(std::move(constraint)); };
  const auto& left = leftAccessoryView_;
  const auto& right = rightAccessoryView_;
  if (left) {
    add(equal(left, Attribute::Left, content, Attribute::Left, kAccessoryPadding));
    add(sized(left, Attribute::Width, NSLayoutRelation::Equal, kAccessorySize));
    add(equal(label, Attribute::Left, left.get(), Attribute::Right, kSpacing));
  } else {
    add(equal(label, Attribute::Left, content, Attribute::Left, kAccessoryPadding));
  }
  if (right) {
    // A right view set beside a left one keeps the padding's distance.
    const CGFloat gap = left && side == Side::Left ? kAccessoryPadding : kSpacing;
    // With both views in a content view 320 points wide, the right view starts at 320 - 10 - 60 =
    // 250. The label then runs from 78 to 240 when laid out for the left side, and to 242 for the
    // right side.
    add(equal(right, Attribute::Left, label.get(), Attribute::Right, gap));
    add(sized(right, Attribute::Width, NSLayoutRelation::Equal, kAccessorySize));
    add(equal(right, Attribute::Right, content, Attribute::Right, -kAccessoryPadding));
  } else {
    add(equal(label, Attribute::Right, content, Attribute::Right, -kAccessoryPadding));
  }
  return made;
}
