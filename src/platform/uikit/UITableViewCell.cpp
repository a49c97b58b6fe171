/*
 * Builds a table row from a content view, labels and an image view, and places them by hand at
 * each layout pass. Setters that change the accessory or background only store the view and call
 * setNeedsLayout(); layoutSubviews() then works from the outside in: the accessory's slot fixes
 * the content width, the image fixes where text starts, and the style splits what is left between
 * the two labels. A change of content height goes the other way, up to the table that is the
 * cell's superview.
 */
#include "platform/uikit/UITableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UITableView.h"

namespace {

constexpr CGFloat kCellMargin = 15;

}  // namespace

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : UIView(CGRect{0, 0, 320, kStandardHeight}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<UIView>(CGRect{0, 0, 320, kStandardHeight})),
      textLabel_(std::make_shared<UILabel>()),
      imageView_(std::make_shared<UIImageView>()) {
  setBackgroundColor(UIColor::whiteColor());
  contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(contentView_);
  contentView_->addSubview(imageView_);
  contentView_->addSubview(textLabel_);
  // The default style leaves detailTextLabel_ empty, so code that uses the label has to check it
  // first.
  if (style != UITableViewCellStyle::Default) {
    detailTextLabel_ = std::make_shared<UILabel>();
    detailTextLabel_->setFont(UIFont::systemFontOfSize(style == UITableViewCellStyle::Subtitle ? 12 : 17));
    if (style == UITableViewCellStyle::Value1) {
      detailTextLabel_->setTextAlignment(NSTextAlignment::Right);
      detailTextLabel_->setTextColor(UIColor::grayColor());
    }
    contentView_->addSubview(detailTextLabel_);
  }
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
  accessoryType_ = type;
  setNeedsLayout();
}

// The slot is the last 34 points of the cell, so its middle lies 17 points in from the right edge.
// In a 320 by 44 cell that is (303, 22), and the chevron gets {299, 15, 8, 14}.
CGRect UITableViewCell::standardAccessoryRect() const {
  if (accessoryView_) return CGRectZero;
  const CGRect b = bounds();
  const CGFloat x = b.maxX() - kAccessoryWidth / 2;
  const CGFloat y = b.midY();
  switch (accessoryType_) {
    case UITableViewCellAccessoryType::DisclosureIndicator:
      return {x - 4, y - 7, 8, 14};
    case UITableViewCellAccessoryType::Checkmark:
      return {x - 7, y - 7, 14, 13};
    case UITableViewCellAccessoryType::DetailButton:
    case UITableViewCellAccessoryType::DetailDisclosureButton:
      return {x - 11, y - 11, 22, 22};
    case UITableViewCellAccessoryType::None:
      break;
  }
  return CGRectZero;
}

void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  if (accessoryView_) addSubview(accessoryView_);
  setNeedsLayout();
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 puts the view beneath the content view, which would otherwise be covered by it.
  if (backgroundView_) insertSubviewAtIndex(backgroundView_, 0);
  setNeedsLayout();
}

// The base versions only record the state and ignore the animation; an override that skips them
// leaves isSelected() or isHighlighted() stale.
void UITableViewCell::setSelectedAnimated(bool selected, bool /*animated*/) { selected_ = selected; }

void UITableViewCell::setHighlightedAnimated(bool highlighted, bool /*animated*/) { highlighted_ = highlighted; }

// The target's height is ignored and its width handed back unchanged. A subclass with taller
// content overrides this to get a taller automatic row.
CGSize UITableViewCell::systemLayoutSizeFittingSize(CGSize targetSize) { return {targetSize.width, kStandardHeight}; }

// Does nothing while the cell's superview is not a table, since there is no row to measure.
void UITableViewCell::invalidateIntrinsicContentSize() {
  // The table lays its rows out as its own subviews.
  if (auto table = std::dynamic_pointer_cast<UITableView>(superview())) table->measureRowOfCellAgain(*this);
}

void UITableViewCell::layoutSubviews() {
  const CGRect b = bounds();
  if (backgroundView_) backgroundView_->setFrame(b);
  const bool hasAccessory = accessoryView_ || accessoryType_ != UITableViewCellAccessoryType::None;
  // A wide accessory view takes what it needs, with a margin on each side.
  const CGFloat slot = accessoryView_
                           ? std::max(kAccessoryWidth, accessoryView_->frame().width() + 2 * kAccessoryMargin)
                           : kAccessoryWidth;
  const CGFloat contentWidth = hasAccessory ? b.width() - slot : b.width();
  contentView_->setFrame({0, 0, contentWidth, b.height()});
  if (accessoryView_) {
    const CGSize size = accessoryView_->frame().size;
    accessoryView_->setFrame({contentWidth + std::floor((slot - size.width) / 2),
                              std::floor((b.height() - size.height) / 2), size.width, size.height});
  }

  CGFloat x = kCellMargin;
  const CGSize image = imageView_->sizeThatFits(CGSizeZero);
  imageView_->setFrame({kCellMargin, std::floor((b.height() - image.height) / 2), image.width, image.height});
  // Without an image the text keeps the plain 15-point margin; an image 29 points wide moves it to
  // 15 + 29 + 15 = 59.
  if (image.width > 0) x += image.width + kCellMargin;
  const CGFloat textWidth = std::max<CGFloat>(0, contentWidth - x - kCellMargin);
  const CGFloat lineHeight = std::ceil(textLabel_->font()->lineHeight());
  if (style_ == UITableViewCellStyle::Subtitle && detailTextLabel_) {
    const CGFloat detailHeight = std::ceil(detailTextLabel_->font()->lineHeight());
    // Both lines are centred as one block, the detail directly under the title.
    const CGFloat top = std::floor((b.height() - lineHeight - detailHeight) / 2);
    textLabel_->setFrame({x, top, textWidth, lineHeight});
    detailTextLabel_->setFrame({x, top + lineHeight, textWidth, detailHeight});
    return;
  }
  const CGFloat y = std::floor((b.height() - lineHeight) / 2);
  // The detail at the right, as wide as its text; the title takes the rest.
  const CGFloat detailWidth =
      detailTextLabel_ && !detailTextLabel_->text().empty()
          ? std::min(textWidth, std::ceil(detailTextLabel_->sizeThatFits(CGSizeZero).width))
          : 0;
  const CGFloat gap = detailWidth > 0 ? kCellMargin : 0;
  textLabel_->setFrame({x, y, std::max<CGFloat>(0, textWidth - detailWidth - gap), lineHeight});
  if (detailTextLabel_) detailTextLabel_->setFrame({x + textWidth - detailWidth, y, detailWidth, lineHeight});
}

std::string UITableViewCell::debugAttributes() const {
  std::string out;
  if (selected_) out += " selected";
  if (highlighted_) out += " highlighted";
  return out + UIView::debugAttributes();
}
