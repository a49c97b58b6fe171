/*
 * Fills the card of ZuCardPopup with a date picker, a title bar and an optional pair of buttons.
 * Titles, colours, the type and the start date are stored first and read when the build methods
 * run, so they must be set before the popup is shown; the date alone also reaches a picker that
 * exists already. Both buttons close the card first and tell the delegate from the block that runs
 * afterwards.
 */
#include "ui/ZuPickerViewPopup.h"

#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

namespace {

std::shared_ptr<UIColor> rgb(int red, int green, int blue) {
  return UIColor::colorWithRedGreenBlueAlpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

}  // namespace

ZuPickerViewPopup::ZuPickerViewPopup(std::optional<std::string> headerTitle, std::string cancelButtonTitle,
                                     std::string confirmButtonTitle, std::int32_t type)
    : ZuCardPopup(std::move(headerTitle), std::move(cancelButtonTitle)),
      confirmButtonTitle_(std::move(confirmButtonTitle)),
      pickerViewType_(type),
      confirmButtonNormalColor_(UIColor::whiteColor()),
      confirmButtonHighlightedColor_(rgb(236, 240, 241)),
      confirmButtonBackgroundColor_(rgb(56, 185, 158)) {
  setHeaderTitleColor(UIColor::whiteColor());
  setHeaderBackgroundColor(rgb(56, 185, 158));
  setCancelButtonNormalColor(UIColor::blackColor());
}

// The date is stored even when there is no picker yet, and buildContentView applies it then.
// Turning the wheels does not write back here, so datePickerDate() stays at the last date set by
// code.
void ZuPickerViewPopup::setSelectedDate(std::optional<Date> date) {
  if (!date) return;
  datePickerDate_ = date;
  if (datePicker_) datePicker_->setDate(*date);
}

// The old positions go only once the value proves to be a list: an empty list clears them, while
// another kind of value leaves them. A list of 2, "x" and 5 gives rows 2 and 5.
void ZuPickerViewPopup::setSelectedRows(const ZuValue& rows) {
  const auto* list = rows.getIf<ZuValue::Array>();
  if (!list) return;
  selectedIndexPaths_.clear();
  for (const auto& row : *list) {
    if (const auto* number = row.getIf<std::int64_t>()) {
      selectedIndexPaths_.push_back(NSIndexPath::indexPathForRowInSection(*number, 0));
    }
  }
}

std::vector<std::int64_t> ZuPickerViewPopup::selectedRows() const {
  std::vector<std::int64_t> rows;
  for (const auto& path : selectedIndexPaths_) rows.push_back(path.row);
  return rows;
}

std::shared_ptr<UIColor> ZuPickerViewPopup::containerBackgroundColor() const {
  return KemColor::whiteBackgroundColor();
}

std::shared_ptr<UIView> ZuPickerViewPopup::buildContentView(CGFloat width) {
  datePicker_ = std::make_shared<UIDatePicker>(CGRect{0, kHeaderHeight, width, kPickerHeight});
  datePicker_->setBackgroundColor(KemColor::whiteBackgroundColor());
  datePicker_->setPreferredDatePickerStyle(UIDatePickerStyle::Wheels);
  switch (pickerViewType_) {
    case kTypeDate:
      datePicker_->setDatePickerMode(UIDatePickerMode::Date);
      break;
    case kTypeTime:
      datePicker_->setDatePickerMode(UIDatePickerMode::Time);
      break;
    case kTypeDateAndTime:
      datePicker_->setDatePickerMode(UIDatePickerMode::DateAndTime);
      break;
    // An unknown type is not rejected; the picker is still built and keeps its default mode.
    default:
      break;  // the system's own mode
  }
  if (datePickerDate_) datePicker_->setDate(*datePickerDate_);
  return datePicker_;
}

std::shared_ptr<UIView> ZuPickerViewPopup::buildHeaderView(CGFloat width) {
  auto header = std::make_shared<UIView>(CGRect{0, 0, width, kHeaderHeight});
  header->setBackgroundColor(headerBackgroundColor());
  auto title = std::make_shared<UILabel>();
  title->setText(headerTitle());
  title->setTextColor(headerTitleColor());
  title->setFont(UIFont::systemFontOfSize(18));
  // The label has no frame of its own, so it must take the size of its text before it is centred.
  title->sizeToFit();
  title->setCenter({width / 2, kHeaderHeight / 2});
  header->addSubview(title);
  return header;
}

// Without a footer the caller still gets a view, an empty one, not null. With one, each button
// takes half the width, 160 points each at 320. The popup must be owned by a shared_ptr, because
// shared_from_this supplies the target for the buttons.
std::shared_ptr<UIView> ZuPickerViewPopup::buildFooterView(CGFloat top, CGFloat width) {
  if (!needFooterView()) return std::make_shared<UIView>();
  auto footer = std::make_shared<UIView>(CGRect{0, top, width, kFooterHeight});
  auto self = std::static_pointer_cast<ZuPickerViewPopup>(shared_from_this());
  auto cancel = footerButton({0, 0, width / 2, kFooterHeight}, cancelButtonTitle(), cancelButtonNormalColor(),
                             cancelButtonHighlightedColor(), cancelButtonBackgroundColor(), true);
  cancel->addTargetActionForControlEvents(self, &ZuPickerViewPopup::cancelButtonPressed, UIControlEventTouchUpInside);
  auto confirm = footerButton({width / 2, 0, width / 2, kFooterHeight}, confirmButtonTitle_, confirmButtonNormalColor_,
                              confirmButtonHighlightedColor_, confirmButtonBackgroundColor_, false);
  confirm->addTargetActionForControlEvents(self, &ZuPickerViewPopup::confirmButtonPressed,
                                           UIControlEventTouchUpInside);
  footer->addSubview(cancel);
  footer->addSubview(confirm);
  return footer;
}

// The block holds the popup weakly, so waiting for the card to close does not keep it alive; if it
// is gone by then, nobody is told. The date is read from the wheels when the block runs, not at
// the tap.
void ZuPickerViewPopup::confirmButtonPressed() {
  std::weak_ptr<UIView> weak = weak_from_this();
  dismissPicker([weak] {
    auto self = std::static_pointer_cast<ZuPickerViewPopup>(weak.lock());
    if (!self || !self->datePicker_) return;
    if (auto delegate = self->delegate()) delegate->zupickerViewDidConfirmWithDate(*self, self->datePicker_->date());
  });
}

void ZuPickerViewPopup::cancelButtonPressed() {
  std::weak_ptr<UIView> weak = weak_from_this();
  dismissPicker([weak] {
    auto self = std::static_pointer_cast<ZuPickerViewPopup>(weak.lock());
    if (!self) return;
    if (auto delegate = self->delegate()) delegate->zupickerViewDidClickCancelButton(*self);
  });
}
