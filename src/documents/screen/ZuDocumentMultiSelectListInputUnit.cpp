/*
 * Draws the choices of a multi-select input as rows and keeps the answer in step with those that
 * are on. The constructor builds the rows, turns on those of the initial codes and files the
 * answer; the maker then connects the taps, which needs a finished shared object. Turning a row on
 * first makes room if the maximum is reached, and each switch writes the selection. The vectors of
 * rows, names, toggles and right items run parallel to the choices, and a row is on while its
 * right item is not null.
 */
#include "documents/screen/ZuDocumentMultiSelectListInputUnit.h"

#include <algorithm>
#include <cmath>

#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentMultipleSelectImageButton.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kListRowMinimumHeight = 44;
constexpr CGFloat kListRowPadding = 15;
constexpr CGFloat kListRowVerticalPadding = 8;
constexpr CGFloat kCheckMarkSide = 20;

std::shared_ptr<UILabel> listRowLabel(const std::string& text, CGFloat width,
                                      const std::shared_ptr<UIColor>& color) {
  auto label = std::make_shared<UILabel>(CGRect{kListRowPadding, kListRowVerticalPadding, width, 0});
  label->setNumberOfLines(0);
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15)));
  label->setTextColor(color);
  label->setText(text);
  // Zero lines lets the text wrap to as many as it needs; rounding the measured height up keeps a
  // fraction of a point from cutting the last line.
  label->setHeight(std::ceil(label->sizeThatFits({width, 0}).height));
  return label;
}

}  // namespace

std::shared_ptr<ZuDocumentMultiSelectListInputUnit> ZuDocumentMultiSelectListInputUnit::
    addInputMultiSelectListWithViewElementPropertySelectTypeMinimumCountSelectTypeMaximumCountSelectValuesMultiSelectValues(
        const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
        ZuDocumentInputContext& context, CGFloat width, ZuDocumentSelectSettings settings) {
  // connectRows cannot run inside the constructor, since shared_from_this works only once a
  // shared_ptr owns the object; a unit made without it would show its rows but ignore taps.
  auto unit = std::make_shared<ZuDocumentMultiSelectListInputUnit>(element, property, context, width, std::move(settings));
  unit->connectRows();
  return unit;
}

ZuDocumentMultiSelectListInputUnit::ZuDocumentMultiSelectListInputUnit(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width, ZuDocumentSelectSettings settings)
    : ZuDocumentMultiSelectInputUnit(element, property, context, width, std::move(settings)),
      textColor_(context.textColor()),
      write_(selectionWriter()),
      completion_(delayedVisibilityCompletion()) {
  const CGFloat W = availableWidth();
  const ZuDocumentViewerStyle& style = this->style();
  box_ = std::make_shared<UIView>(CGRect{0, 0, W, 1});
  box_->setTag(inputTag());
  addBorderLineToRow(*box_, 0, 0, W);
  // y runs down the box below the 1 high top line. Two text rows of 44 take it from 1 to 45 to 89,
  // where the bottom line goes, so the box ends up 90 high.
  CGFloat y = 1;
  // A stored code that matches no choice turns no row on, so it drops out of the answer at the
  // next tap, which joins the codes of the rows.
  const auto chosen = initialCodes();
  const auto isChosen = [&chosen](const ZuDocumentSelectValue& value) {
    return std::find(chosen.begin(), chosen.end(), value.code()) != chosen.end();
  };
  const auto& values = this->settings().selectValues;
  // N: the room of a tablet's left label before the rows.
  const CGFloat N = hasLeftLabel() ? inputLeftLabelWidth() + kListRowPadding : 0;
  const CGFloat rowWidth = W - N;
  // Room for the check mark is kept even while a row is off, so turning it on does not rewrap the
  // name: 320 wide gives 320 - 30 - 20 - 15 = 255.
  const CGFloat labelWidth = rowWidth - 2 * kListRowPadding - kCheckMarkSide - kListRowPadding;
  if (isReadOnly()) {
    std::string names;
    for (const auto& value : values) {
      if (isChosen(value)) names += (names.empty() ? "" : ", ") + value.shownName();
    }
    auto line = std::make_shared<UIView>(CGRect{N, y, rowWidth, 0});
    line->setBackgroundColor(KemColor::defaultItemBackgroundColor());
    auto label = listRowLabel(names, labelWidth, style.inputPropertyDisabledTextColor());
    label->setOriginY(12);
    // 12 above the names and 12 below. rows_ stays empty in this branch, so connectRows finds
    // nothing to connect.
    line->setHeight(std::max(kListRowMinimumHeight, label->height() + 24));
    line->addSubview(label);
    box_->addSubview(line);
    y += line->height();
  } else {
    for (std::size_t i = 0; i < values.size(); ++i) {
      auto row = std::make_shared<UIControl>(CGRect{N, y, rowWidth, 0});
      row->setTag(kRowTagBase + static_cast<std::int64_t>(i));
      std::shared_ptr<UILabel> name;
      std::shared_ptr<ZuDocumentMultipleSelectImageButton> toggle;
      if (!values[i].selectedImageHex().empty() && !values[i].unselectedImageHex().empty()) {
        // The toggle starts unselected and turnRowOn below selects it. Its callback reaches the
        // unit through self_, which connectRows fills and which has to be locked, so the toggle
        // does not keep alive the unit that owns it.
        toggle = ZuDocumentMultipleSelectImageButton::
            buttonWithFrameSelectedImageHexStringUnselectedImageHexStringSelectedOnPressed(
                {0, 0, rowWidth, 0}, values[i].selectedImageHex(), values[i].unselectedImageHex(), false,
                [unit = self_](ZuDocumentMultipleSelectImageButton& button, bool selected) {
                  if (auto self = unit->lock()) self->imageTogglePressed(button, selected);
                });
        row->setHeight(toggle->height());
        row->addSubview(toggle);
      } else {
        row->setBackgroundColor(KemColor::defaultItemBackgroundColor());
        name = listRowLabel(values[i].shownName(), labelWidth, textColor_);
        row->setHeight(std::max(kListRowMinimumHeight, name->height() + 2 * kListRowVerticalPadding));
        name->setOriginY((row->height() - name->height()) / 2);
        row->addSubview(name);
        if (i + 1 < values.size()) addBorderLineToRow(*row, 0, row->height() - 1, rowWidth);
      }
      box_->addSubview(row);
      // One entry per choice goes into each of the four vectors, null where it does not apply, so
      // that an index means the same choice in them all. turnRowOn reads them by index and centres
      // the mark in the row's height, so it has to come after both are set.
      rows_.push_back(row);
      names_.push_back(name);
      toggles_.push_back(toggle);
      rightItems_.push_back(nullptr);
      if (isChosen(values[i])) turnRowOn(i);
      y += row->height();
    }
  }
  if (hasLeftLabel()) addLeftLabelToBox(y - 1);
  addBorderLineToRow(*box_, 0, y, W);
  box_->setHeight(y + 1);
  setHeight(box_->height());
  addSubview(box_);
  storeInitialAnswer(context);
}

void ZuDocumentMultiSelectListInputUnit::addLeftLabelToBox(CGFloat height) {
  auto background = std::make_shared<UIView>(CGRect{0, 1, inputLeftLabelWidth() + kListRowPadding, height});
  background->setBackgroundColor(style().inputPropertyBackgroundColor());
  box_->addSubview(background);
  addLeftLabelToRowWithFrame(*box_, {13, 3, inputLeftLabelWidth(), height - 2});
  if (auto info = getInfoButtonWithInfoText(ZuDocumentInputUnit::property().documentPropertyInfoText())) {
    info->setOrigin({inputLeftLabelWidth() + 4, 4});
    box_->addSubview(info);
  }
}

void ZuDocumentMultiSelectListInputUnit::connectRows() {
  auto self = std::static_pointer_cast<ZuDocumentMultiSelectListInputUnit>(shared_from_this());
  *self_ = self;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (toggles_[i]) continue;  // the toggle takes its own presses
    rows_[i]->addTargetActionForControlEvents(self, &ZuDocumentMultiSelectListInputUnit::rowTapped,
                                              UIControlEventTouchUpInside);
  }
}

std::shared_ptr<UIView> ZuDocumentMultiSelectListInputUnit::control() const { return box_; }

void ZuDocumentMultiSelectListInputUnit::rowTapped(UIControl& row) {
  if (auto delegate = delegate_.lock()) delegate->endEditing();
  // A tag below the base wraps round to a huge unsigned index, so the one comparison below rejects
  // tags on either side of the range.
  const auto index = static_cast<std::size_t>(row.tag() - kRowTagBase);
  if (index >= rows_.size()) return;
  if (isRowOn(index)) {
    turnRowOff(index);
  } else {
    makeRoomForOneMore();
    turnRowOn(index);
  }
  storeSelection();
}

void ZuDocumentMultiSelectListInputUnit::imageTogglePressed(ZuDocumentMultipleSelectImageButton& button,
                                                             bool selected) {
  const auto found = std::find_if(toggles_.begin(), toggles_.end(),
                                  [&button](const auto& toggle) { return toggle.get() == &button; });
  if (found == toggles_.end()) return;
  const auto index = static_cast<std::size_t>(found - toggles_.begin());
  if (selected) {
    makeRoomForOneMore();
    turnRowOn(index);
  } else {
    turnRowOff(index);
  }
  storeSelection();
}

void ZuDocumentMultiSelectListInputUnit::makeRoomForOneMore() {
  const auto on = static_cast<std::int64_t>(
      std::count_if(rightItems_.begin(), rightItems_.end(), [](const auto& item) { return item != nullptr; }));
  // Below the maximum nothing changes; at it, the whole selection is dropped. With a maximum of 2,
  // a third pick leaves just that pick, and with 1 or less the list acts as a radio list.
  if (on < settings().maximumSelectCount) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) turnRowOff(i);
}

// The row must be off: a second call on a text row would add another check mark and lose hold of
// the first, which turnRowOff could then no longer remove.
void ZuDocumentMultiSelectListInputUnit::turnRowOn(std::size_t index) {
  if (toggles_[index]) {
    // An image row is on while it has a right item, an empty view.
    rightItems_[index] = std::make_shared<UIView>();
    toggles_[index]->updateSelected(true);
    return;
  }
  const ZuDocumentViewerStyle& style = this->style();
  auto mark = std::make_shared<UIImageView>(CGRect{rows_[index]->width() - kListRowPadding - kCheckMarkSide,
                                                   (rows_[index]->height() - kCheckMarkSide) / 2, kCheckMarkSide,
                                                   kCheckMarkSide});
  mark->setImageNamed("IconTableViewCheckMark");
  if (style.styleType() == 1) {
    mark->imageViewWithColor(KemColor::appForegroundColor());
    rows_[index]->setBackgroundColor(KemColor::appBackgroundColor()->colorWithAlphaComponent(0.5));
    names_[index]->setTextColor(KemColor::appForegroundColor());
  } else {
    mark->imageViewWithColor(style.buttonBackgroundColor());
  }
  rows_[index]->addSubview(mark);
  rightItems_[index] = mark;
}

void ZuDocumentMultiSelectListInputUnit::turnRowOff(std::size_t index) {
  // Lets makeRoomForOneMore call this for rows that are already off.
  if (!rightItems_[index]) return;
  rightItems_[index]->removeFromSuperview();
  rightItems_[index] = nullptr;
  if (toggles_[index]) return toggles_[index]->updateSelected(false);
  rows_[index]->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  names_[index]->setTextColor(KemColor::blackTextColor());
}

// Writes the selection as a whole, in the order of the choices and not of the taps. Rows 0 and 2
// of A, B, C give "A,C"; with no row on, two empty texts are written and replace the earlier
// choice.
void ZuDocumentMultiSelectListInputUnit::storeSelection() {
  std::string codes;
  std::string names;
  const auto& values = settings().selectValues;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!isRowOn(i)) continue;
    codes += (codes.empty() ? "" : ",") + values[i].code();
    // The full name is stored, while the rows show shownName.
    names += (names.empty() ? "" : ", ") + values[i].name();
  }
  write_(codes, names, completion_);
}
