#include "documents/screen/ZuDocumentMultiSelectListInputUnit.h"

#include <algorithm>
#include <cmath>

#include "documents/ZuDocumentProperty.h"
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
  label->setHeight(std::ceil(label->sizeThatFits({width, 0}).height));
  return label;
}

}  // namespace

ZuDocumentMultiSelectListInputUnit::ZuDocumentMultiSelectListInputUnit(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width, ZuDocumentSelectSettings settings)
    : ZuDocumentMultiSelectInputUnit(element, property, context, width, std::move(settings)),
      textColor_(context.textColor()),
      write_(selectionWriter()),
      completion_(visibilityCompletion(true)) {
  const CGFloat W = availableWidth();
  const ZuDocumentViewerStyle& style = this->style();
  box_ = std::make_shared<UIView>(CGRect{0, 0, W, 1});
  box_->setTag(inputTag());
  addBorderLineToRow(*box_, 0, 0, W);
  CGFloat y = 1;
  const auto chosen = initialCodes();
  const auto isChosen = [&chosen](const ZuDocumentSelectValue& value) {
    return std::find(chosen.begin(), chosen.end(), value.code()) != chosen.end();
  };
  const auto& values = this->settings().selectValues;
  const CGFloat labelWidth = W - 2 * kListRowPadding - kCheckMarkSide - kListRowPadding;
  if (isReadOnly()) {
    std::string names;
    for (const auto& value : values) {
      if (isChosen(value)) names += (names.empty() ? "" : ", ") + value.shownName();
    }
    auto line = std::make_shared<UIView>(CGRect{0, y, W, 0});
    line->setBackgroundColor(KemColor::defaultItemBackgroundColor());
    auto label = listRowLabel(names, labelWidth, style.inputPropertyDisabledTextColor());
    label->setOriginY(12);
    line->setHeight(std::max(kListRowMinimumHeight, label->height() + 24));
    line->addSubview(label);
    box_->addSubview(line);
    y += line->height();
  } else {
    for (std::size_t i = 0; i < values.size(); ++i) {
      auto row = std::make_shared<UIControl>(CGRect{0, y, W, 0});
      row->setTag(kRowTagBase + static_cast<std::int64_t>(i));
      row->setBackgroundColor(KemColor::defaultItemBackgroundColor());
      auto name = listRowLabel(values[i].shownName(), labelWidth, textColor_);
      row->setHeight(std::max(kListRowMinimumHeight, name->height() + 2 * kListRowVerticalPadding));
      name->setOriginY((row->height() - name->height()) / 2);
      row->addSubview(name);
      if (i + 1 < values.size()) addBorderLineToRow(*row, 0, row->height() - 1, W);
      box_->addSubview(row);
      rows_.push_back(row);
      names_.push_back(name);
      checkMarks_.push_back(nullptr);
      if (isChosen(values[i])) turnRowOn(i);
      y += row->height();
    }
  }
  addBorderLineToRow(*box_, 0, y, W);
  box_->setHeight(y + 1);
  setHeight(box_->height());
  addSubview(box_);
  storeInitialAnswer(context);
}

void ZuDocumentMultiSelectListInputUnit::connectRows() {
  auto self = std::static_pointer_cast<ZuDocumentMultiSelectListInputUnit>(shared_from_this());
  for (const auto& row : rows_) {
    row->addTargetActionForControlEvents(self, &ZuDocumentMultiSelectListInputUnit::rowTapped,
                                         UIControlEventTouchUpInside);
  }
}

std::shared_ptr<UIView> ZuDocumentMultiSelectListInputUnit::control() const { return box_; }

void ZuDocumentMultiSelectListInputUnit::rowTapped(UIControl& row) {
  if (auto delegate = delegate_.lock()) delegate->endEditing();
  const auto index = static_cast<std::size_t>(row.tag() - kRowTagBase);
  if (index >= rows_.size()) return;
  if (isRowOn(index)) {
    turnRowOff(index);
  } else {
    const auto on = static_cast<std::int64_t>(std::count_if(checkMarks_.begin(), checkMarks_.end(),
                                                            [](const auto& mark) { return mark != nullptr; }));
    // A button list shows one choice at a time.
    const std::int32_t maximum =
        settings().mode == ZuDocumentSelectSettings::kButtonListMode ? 1 : settings().maximumSelectCount;
    if (on >= maximum) {
      for (std::size_t i = 0; i < rows_.size(); ++i) turnRowOff(i);
    }
    turnRowOn(index);
  }
  storeSelection();
}

void ZuDocumentMultiSelectListInputUnit::turnRowOn(std::size_t index) {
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
  checkMarks_[index] = mark;
}

void ZuDocumentMultiSelectListInputUnit::turnRowOff(std::size_t index) {
  if (!checkMarks_[index]) return;
  checkMarks_[index]->removeFromSuperview();
  checkMarks_[index] = nullptr;
  rows_[index]->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  names_[index]->setTextColor(KemColor::blackTextColor());
}

void ZuDocumentMultiSelectListInputUnit::storeSelection() {
  std::string codes;
  std::string names;
  const auto& values = settings().selectValues;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!isRowOn(i)) continue;
    codes += (codes.empty() ? "" : ",") + values[i].code();
    names += (names.empty() ? "" : ", ") + values[i].name();
  }
  write_(codes, names, completion_);
}
