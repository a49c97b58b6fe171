#include "documents/components/ZuDocumentMultipleSelectPopupView.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

namespace {

constexpr auto kFilterDelay = std::chrono::milliseconds(200);

std::shared_ptr<UIFont> multipleSelectRowFont() {
  return UIFont::fontWithNameSize("HelveticaNeue-Light",
                                  UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad ? 19 : 15);
}

std::string lowercased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The colour of the bundle's "NavigationBarBackgroundColor"; the bar's
// when the key is absent or not hexadecimal, since the platform's white
// title would not show on the light footer.
std::shared_ptr<UIColor> cancelTitleColor(const std::shared_ptr<UIColor>& barTintColor) {
  const auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey("NavigationBarBackgroundColor");
  const std::string* hex = value ? value->getIf<std::string>() : nullptr;
  auto color = hex ? UIColor::colorFromHex(*hex) : nullptr;
  return color ? color : barTintColor;
}

}  // namespace

std::shared_ptr<ZuDocumentMultipleSelectPopupView> ZuDocumentMultipleSelectPopupView::popupViewWithFrame(
    CGRect frame, std::shared_ptr<UIColor> barTintColor, ZuDocumentSelectValue::Values selectValues,
    const std::vector<std::string>& multiSelectValues, std::int32_t maximumSelectCount,
    OnValuesSelected onValuesSelected) {
  auto popup = std::make_shared<ZuDocumentMultipleSelectPopupView>(frame, std::move(barTintColor),
                                                                   std::move(selectValues), multiSelectValues,
                                                                   maximumSelectCount, std::move(onValuesSelected));
  popup->setupSubviews();
  return popup;
}

ZuDocumentMultipleSelectPopupView::ZuDocumentMultipleSelectPopupView(
    CGRect frame, std::shared_ptr<UIColor> barTintColor, ZuDocumentSelectValue::Values selectValues,
    const std::vector<std::string>& multiSelectValues, std::int32_t maximumSelectCount,
    OnValuesSelected onValuesSelected)
    : ZuDocumentSearchPopupView(frame, barTintColor, cancelTitleColor(barTintColor)),
      onValuesSelected_(std::move(onValuesSelected)),
      maximumSelectCount_(maximumSelectCount),
      selectValuesAndNames_(std::move(selectValues)),
      searchResults_(selectValuesAndNames_) {
  for (const auto& value : selectValuesAndNames_) {
    if (std::find(multiSelectValues.begin(), multiSelectValues.end(), value.code()) != multiSelectValues.end()) {
      selectedValuesAndNames_.push_back(value);
    }
  }
}

void ZuDocumentMultipleSelectPopupView::closeMultipleSelectController() {
  if (onValuesSelected_) onValuesSelected_(ZuDocumentSelectValue::Values(selectedValuesAndNames_));
  hide();
}

void ZuDocumentMultipleSelectPopupView::searchSelectValues() {
  if (searchValue_.empty()) {
    searchResults_ = selectValuesAndNames_;
  } else {
    const std::string wanted = lowercased(searchValue_);
    searchResults_.clear();
    for (const auto& value : selectValuesAndNames_) {
      if (lowercased(value.name()).find(wanted) != std::string::npos) searchResults_.push_back(value);
    }
  }
  reloadTableViewData();
}

bool ZuDocumentMultipleSelectPopupView::isSelectedValue(const ZuDocumentSelectValue& value) const {
  return std::any_of(selectedValuesAndNames_.begin(), selectedValuesAndNames_.end(),
                     [&value](const ZuDocumentSelectValue& chosen) { return chosen.code() == value.code(); });
}

std::int64_t ZuDocumentMultipleSelectPopupView::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(searchResults_.size());
}

std::shared_ptr<UITableViewCell> ZuDocumentMultipleSelectPopupView::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("MultipleSelectControllerCell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "MultipleSelectControllerCell");
  const auto& value = searchResults_.at(static_cast<std::size_t>(indexPath.row));
  cell->textLabel()->setFont(multipleSelectRowFont());
  cell->textLabel()->setNumberOfLines(0);
  cell->textLabel()->setText(value.shownName());
  if (isSelectedValue(value)) {
    auto mark = std::make_shared<UIImageView>(CGRect{0, 0, 20, 20});
    mark->setImageNamed("IconTableViewCheckMark");
    cell->setAccessoryView(mark->imageViewWithColor(barTintColor()));
  } else {
    cell->setAccessoryView(nullptr);
  }
  return cell;
}

std::optional<CGFloat> ZuDocumentMultipleSelectPopupView::tableViewHeightForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  UILabel measure;
  measure.setNumberOfLines(0);
  measure.setFont(multipleSelectRowFont());
  measure.setText(searchResults_.at(static_cast<std::size_t>(indexPath.row)).name());
  return std::ceil(measure.sizeThatFits({tableView.width(), 0}).height) + 20;
}

void ZuDocumentMultipleSelectPopupView::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= searchResults_.size()) return;
  const ZuDocumentSelectValue value = searchResults_[row];
  if (isSelectedValue(value)) {
    selectedValuesAndNames_.erase(std::find_if(
        selectedValuesAndNames_.begin(), selectedValuesAndNames_.end(),
        [&value](const ZuDocumentSelectValue& chosen) { return chosen.code() == value.code(); }));
    searchSelectValues();
    return;
  }
  selectedValuesAndNames_.push_back(value);
  // Compared unsigned: a negative maximum never drops a choice.
  if (selectedValuesAndNames_.size() > static_cast<std::uint32_t>(maximumSelectCount_)) {
    selectedValuesAndNames_.erase(selectedValuesAndNames_.begin());
  }
  if (maximumSelectCount_ == 1) {
    closeMultipleSelectController();
  } else {
    searchSelectValues();
  }
}

void ZuDocumentMultipleSelectPopupView::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
  searchValue_ = trimmedOfBlanks(searchText);
  resetSearchTimer(kFilterDelay, [](ZuDocumentSearchPopupView& popup) {
    static_cast<ZuDocumentMultipleSelectPopupView&>(popup).searchSelectValues();
  });
}

void ZuDocumentMultipleSelectPopupView::searchBarSearchButtonClicked(UISearchBar&) { searchSelectValues(); }
