/*
 * Turns a list of entries into rows of buttons and keeps at most one chosen after a press. The
 * class operation makes the list and then builds the buttons in one pass, moving a position to the
 * right and down as rows fill. Each choice button calls back to didSelectButton, which updates the
 * colours and selectedValue_ before it tells the owner. The initial selection comes from
 * multiSelectValues_ and may cover several buttons.
 */
#include "documents/components/ZuDocumentButtonList.h"

#include <algorithm>

#include "documents/components/ZuDocumentButton.h"

namespace {

constexpr CGFloat kRowStart = 15;
constexpr CGFloat kRowHeight = 32;
// The 32 points of a button plus 8 between rows.
constexpr CGFloat kRowStep = 40;
constexpr CGFloat kButtonGap = 8;
constexpr CGFloat kRightRoom = 30;

}  // namespace

// Only stores its arguments. The buttons need a shared pointer to the list, which does not exist
// until construction is over, so the class operation builds them afterwards.
ZuDocumentButtonList::ZuDocumentButtonList(Passkey, CGRect frame, std::vector<Entry> selectValues,
                                           std::vector<std::string> multiSelectValues,
                                           std::shared_ptr<UIColor> buttonBackgroundColor,
                                           OnSelectedValueChanged onSelectedValueChanged)
    : UIView(frame),
      selectValues_(std::move(selectValues)),
      multiSelectValues_(std::move(multiSelectValues)),
      buttonBackgroundColor_(std::move(buttonBackgroundColor)),
      onSelectedValueChanged_(std::move(onSelectedValueChanged)) {}

std::shared_ptr<ZuDocumentButtonList>
ZuDocumentButtonList::listWithFrameSelectValuesMultiSelectValuesButtonBackgroundColorOnSelectedValueChanged(
    CGRect frame, std::vector<Entry> selectValues, std::vector<std::string> multiSelectValues,
    std::shared_ptr<UIColor> buttonBackgroundColor, OnSelectedValueChanged onSelectedValueChanged) {
  auto list = std::make_shared<ZuDocumentButtonList>(Passkey{}, frame, std::move(selectValues),
                                                     std::move(multiSelectValues), std::move(buttonBackgroundColor),
                                                     std::move(onSelectedValueChanged));
  list->buildButtonList();
  return list;
}

// With a width of 320 the limit is 290. Buttons 100, 120 and 60 wide go to x 15 and 123, and the
// third would end at 251 + 60 = 311, so it moves to x 15, y 40. The list is then 72 high. With no
// entries it is still 32 high.
void ZuDocumentButtonList::buildButtonList() {
  const CGFloat limit = width() - kRightRoom;
  CGFloat x = kRowStart;
  CGFloat y = 0;
  for (const auto& entry : selectValues_) {
    if (const auto* choice = std::get_if<Choice>(&entry)) {
      auto button = ZuDocumentButton::buttonWithFrameSelectValueSelectNameSelectedBackgroundColor(
          {x, y, 1, kRowHeight}, choice->value, choice->name, buttonBackgroundColor_);
      button->addTargetActionForControlEvents(std::static_pointer_cast<ZuDocumentButtonList>(shared_from_this()),
                                              &ZuDocumentButtonList::didSelectButton, UIControlEventTouchUpInside);
      // Without initial values the buttons keep the deselected look they are made with.
      if (!multiSelectValues_.empty()) button->setSelectedBackgroundColor(isSelected(choice->value));
      // Checked only after the button is made, because its width depends on its title.
      if (x + button->width() > limit) {
        y += kRowStep;
        button->setFrame({kRowStart, y, button->width(), kRowHeight});
        x = kRowStart;
      }
      x += button->width() + kButtonGap;
      buttons_.push_back(button);
      addSubview(button);
    } else if (const auto& info = std::get<std::shared_ptr<UIButton>>(entry)) {
      // Sits 5 points left of the running position, and the 10 used on a new row is the row start
      // of 15 less the same 5. A null info button is skipped and takes no room.
      info->setFrame({x - 5, y, info->width(), info->height()});
      if (x + info->width() > limit) {
        y += kRowStep;
        info->setFrame({10, y, info->width(), info->height()});
        x = kRowStart;
      }
      addSubview(info);
    }
  }
  setHeight(y + kRowHeight);
}

// Clears every button first, so several initial selections also shrink to the pressed one. The
// callback comes last and already finds the new selectedValue_; pressing the chosen button again
// reports it again.
void ZuDocumentButtonList::didSelectButton(ZuDocumentButton& button) {
  for (const auto& each : buttons_) each->setSelectedBackgroundColor(false);
  button.setSelectedBackgroundColor(true);
  selectedValue_ = button.selectValue();
  if (onSelectedValueChanged_) onSelectedValueChanged_(selectedValue_);
}

// Answers from the initial values alone; a later press does not change the result.
bool ZuDocumentButtonList::isSelected(const std::string& value) const {
  return std::find(multiSelectValues_.begin(), multiSelectValues_.end(), value) != multiSelectValues_.end();
}

void ZuDocumentButtonList::setEnabled(bool enabled) {
  // buttons_ holds only choice buttons, because buildButtonList adds info buttons as subviews
  // without recording them there.
  for (const auto& button : buttons_) button->setEnabled(enabled);
}
