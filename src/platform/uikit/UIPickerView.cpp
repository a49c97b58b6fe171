/*
 * Keeps one selected row and one label per wheel, both sized by reloadAllComponents from what the
 * data source answers. Setting the data source or the delegate reloads; stored selections are
 * fitted to a changed row count only by a reload. Selection by code and by a person share one path
 * that stores the row and refreshes the titles, and only the person's path goes on to tell the
 * delegate.
 */
#include "platform/uikit/UIPickerView.h"

#include <algorithm>

#include "platform/uikit/UIFont.h"

namespace {

constexpr CGFloat kRowHeight = 36;

}  // namespace

UIPickerView::UIPickerView(CGRect frame) : UIView(frame) {}

void UIPickerView::setDataSource(std::weak_ptr<UIPickerViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  reloadAllComponents();
}

void UIPickerView::setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  reloadAllComponents();
}

std::int64_t UIPickerView::numberOfComponents() {
  auto dataSource = dataSource_.lock();
  return dataSource ? std::max<std::int64_t>(dataSource->numberOfComponentsInPickerView(*this), 0) : 0;
}

std::int64_t UIPickerView::numberOfRowsInComponent(std::int64_t component) {
  auto dataSource = dataSource_.lock();
  if (!dataSource || component < 0 || component >= numberOfComponents()) return 0;
  return std::max<std::int64_t>(dataSource->pickerViewNumberOfRowsInComponent(*this, component), 0);
}

std::int64_t UIPickerView::selectedRowInComponent(std::int64_t component) const {
  if (component < 0 || component >= static_cast<std::int64_t>(selected_.size())) return -1;
  return selected_[static_cast<std::size_t>(component)];
}

void UIPickerView::selectRowInComponentAnimated(std::int64_t row, std::int64_t component, bool /*animated*/) {
  // The wheel is checked against the last reload, the row against a fresh answer from the data
  // source.
  if (component < 0 || component >= static_cast<std::int64_t>(selected_.size())) return;
  if (row < 0 || row >= numberOfRowsInComponent(component)) return;
  selected_[static_cast<std::size_t>(component)] = row;
  updateLabels();
}

void UIPickerView::reloadAllComponents() {
  const std::int64_t components = numberOfComponents();
  // Keeps the choices of wheels that remain; added wheels start at row 0.
  selected_.resize(static_cast<std::size_t>(components), 0);
  for (std::int64_t component = 0; component < components; ++component) {
    auto& row = selected_[static_cast<std::size_t>(component)];
    const std::int64_t rows = numberOfRowsInComponent(component);
    if (rows == 0) {
      row = -1;
    } else {
      // A selection past the end moves to the last row: row 2 with one row left becomes 0. The -1
      // of an empty wheel becomes 0 once it has rows.
      row = std::clamp<std::int64_t>(row, 0, rows - 1);
    }
  }
  // Labels must match selected_ in number before updateLabels runs, since it indexes selected_ by
  // label.
  while (labels_.size() > selected_.size()) {
    labels_.back()->removeFromSuperview();
    labels_.pop_back();
  }
  while (labels_.size() < selected_.size()) {
    auto label = std::make_shared<UILabel>();
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(UIFont::systemFontOfSize(21));
    addSubview(label);
    labels_.push_back(std::move(label));
  }
  updateLabels();
  setNeedsLayout();
}

bool UIPickerView::pickRowInComponent(std::int64_t row, std::int64_t component) {
  if (component < 0 || component >= numberOfComponents() || row < 0 || row >= numberOfRowsInComponent(component)) {
    return false;
  }
  selectRowInComponentAnimated(row, component, true);
  // Comes after the selection, so a delegate that asks the picker sees the new row.
  if (auto delegate = delegate_.lock()) delegate->pickerViewDidSelectRowInComponent(*this, row, component);
  return true;
}

void UIPickerView::updateLabels() {
  auto delegate = delegate_.lock();
  for (std::size_t component = 0; component < labels_.size(); ++component) {
    const std::int64_t row = selected_[component];
    std::optional<std::string> title;
    // The -1 of an empty wheel is not passed to the delegate; its label is blanked instead.
    if (delegate && row >= 0) {
      title = delegate->pickerViewTitleForRowForComponent(*this, row, static_cast<std::int64_t>(component));
    }
    labels_[component]->setText(title.value_or(""));
  }
}

void UIPickerView::layoutSubviews() {
  UIView::layoutSubviews();
  // Without wheels the width below would be divided by zero.
  if (labels_.empty()) return;
  const CGFloat width = bounds().width() / static_cast<CGFloat>(labels_.size());
  for (std::size_t component = 0; component < labels_.size(); ++component) {
    // With bounds of 320 by 216 and two wheels, the second label gets {160, 90, 160, 36}.
    labels_[component]->setFrame(
        {width * static_cast<CGFloat>(component), (bounds().height() - kRowHeight) / 2, width, kRowHeight});
  }
}

std::string UIPickerView::debugAttributes() const {
  std::string text = " selected=[";
  for (std::size_t i = 0; i < selected_.size(); ++i) text += (i ? ", " : "") + std::to_string(selected_[i]);
  return text + "]" + UIView::debugAttributes();
}
