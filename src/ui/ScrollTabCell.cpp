/*
 * Draws one tab from its title, its selected state and a shared configuration, all brought
 * together in render(). Setting the configuration draws nothing, so it has to come before the
 * title or the selection, whose setters render.
 */
#include "ui/ScrollTabCell.h"

ScrollTabCell::ScrollTabCell(CGRect frame)
    : UICollectionViewCell(frame),
      button_(UIButton::buttonWithType(UIButtonType::Custom)),
      underLineView_(std::make_shared<UIView>()) {
  button_->titleLabel()->setNumberOfLines(1);
  button_->setUserInteractionEnabled(false);
  button_->addSubview(underLineView_);
  contentView()->addSubview(button_);
}

void ScrollTabCell::setTitle(std::string title) {
  title_ = std::move(title);
  render();
}

void ScrollTabCell::setSelected(bool selected) {
  UICollectionViewCell::setSelected(selected);
  render();
}

void ScrollTabCell::layoutSubviews() {
  UICollectionViewCell::layoutSubviews();
  button_->setFrame(contentView()->bounds());
  // In a cell 40 points high the underline runs from 37 to 40.
  underLineView_->setFrame({0, button_->height() - kUnderlineHeight, button_->width(), kUnderlineHeight});
}

void ScrollTabCell::render() {
  // Without a configuration the cell stays undrawn; the title is kept for the first render after
  // setTab().
  if (!tab_) return;
  button_->setUserInteractionEnabled(false);
  button_->titleLabel()->setFont(tab_->font);
  button_->setTitleForState(title_, UIControlStateNormal);
  button_->setBackgroundColor(isSelected() ? tab_->selectedBackgroundColor : tab_->unselectedBackgroundColor);
  underLineView_->setHidden(!(tab_->showUnderlineIndicator && isSelected()));
  underLineView_->setBackgroundColor(tab_->underlineIndicatorColor);
  button_->setTitleColorForState(isSelected() ? tab_->selectedTextColor : tab_->unselectedTextColor,
                                 UIControlStateNormal);
  setNeedsLayout();
}
