/*
 * Builds one row as a rounded background with a text label over it, and passes a tap on to the
 * popup two levels up. The tap path does not call setSelected itself; that is left to the popup,
 * which can then keep one row selected.
 */
#include "ui/ZuPopupItem.h"

#include "ui/ZuPopup.h"

namespace {

constexpr CGFloat kSelectedGrey = 0.9254901960784314;
constexpr CGFloat kDeselectedGrey = 0.5333333333333333;

}  // namespace

ZuPopupItem::ZuPopupItem(CGRect frame, std::int32_t type, std::string itemText, std::int32_t itemCount)
    : ZuView(frame), itemType_(type), itemText_(std::move(itemText)), itemCount_(itemCount) {
  setUI();
}

void ZuPopupItem::setUI() {
  background_ = std::make_shared<UIView>(bounds());
  background_->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.35, 1));
  background_->layer()->setCornerRadius(4);
  background_->setAlpha(0);
  background_->setUserInteractionEnabled(false);
  // Added before the label, so it lies behind the text.
  addSubview(background_);
  if (itemType_ == 0 || itemType_ == 1) addViewForMessage();
}

void ZuPopupItem::addViewForMessage() {
  auto message = std::make_shared<UILabel>(CGRect{0, 0, width(), 0});
  message->setNumberOfLines(0);
  message->setFont(UIFont::systemFontOfSize(15));
  message->setTextColor(UIColor::colorWithWhiteAlpha(kDeselectedGrey, 1));
  message->setText(itemText_);
  message->sizeToFit();
  // sizeToFit may narrow the label to its text, so the full row width is put back.
  message->setWidth(width());
  addSubview(message);
  setHeight(message->height());
  // The row's height is known only now; the background was framed before the text was measured.
  background_->setFrame(bounds());
}

void ZuPopupItem::setSelected(bool selected) {
  selected_ = selected;
  background_->setAlpha(selected ? 1 : 0);
  for (const auto& subview : subviews()) {
    if (auto label = std::dynamic_pointer_cast<UILabel>(subview)) {
      label->setTextColor(UIColor::colorWithWhiteAlpha(selected ? kSelectedGrey : kDeselectedGrey, 1));
    }
  }
}

void ZuPopupItem::itemSelected() {
  auto area = superview();
  // A tap on a row outside a popup does nothing.
  auto popup = area ? std::dynamic_pointer_cast<ZuPopup>(area->superview()) : nullptr;
  if (popup) popup->selectedItem(std::static_pointer_cast<ZuPopupItem>(shared_from_this()));
}

void ZuPopupItem::touchesEnded(UITouch& /*touch*/) { itemSelected(); }
