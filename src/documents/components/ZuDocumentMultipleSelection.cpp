/*
 * Keeps a filtered list of offered values beside a list of chosen ones. The filter rebuilds only
 * the rows, so a choice stays chosen while its row is filtered out. Row numbers given to the tap,
 * cell and height methods index the filtered rows, so they hold only until the next filtering.
 * Choices are matched by code, not by name.
 */
#include "documents/components/ZuDocumentMultipleSelection.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"

namespace {

std::shared_ptr<UIFont> multipleSelectRowFont() {
  return UIFont::fontWithNameSize("HelveticaNeue-Light",
                                  UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad ? 19 : 15);
}

// Works byte by byte; taking each byte as unsigned char keeps values above 127 valid arguments for
// tolower.
std::string lowercased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// The row list is copied from the member, not from the moved-from parameter, which relies on
// selectValuesAndNames_ being declared before searchResults_.
ZuDocumentMultipleSelection::ZuDocumentMultipleSelection(ZuDocumentSelectValue::Values selectValues,
                                                         const std::vector<std::string>& multiSelectValues,
                                                         std::int32_t maximumSelectCount)
    : maximumSelectCount_(maximumSelectCount),
      selectValuesAndNames_(std::move(selectValues)),
      searchResults_(selectValuesAndNames_) {
  for (const auto& value : selectValuesAndNames_) {
    if (std::find(multiSelectValues.begin(), multiSelectValues.end(), value.code()) != multiSelectValues.end()) {
      selectedValuesAndNames_.push_back(value);
    }
  }
}

void ZuDocumentMultipleSelection::searchSelectValues() {
  if (searchValue_.empty()) {
    searchResults_ = selectValuesAndNames_;
    return;
  }
  // Both sides are lowercased, so "RO" finds "Bedroom"; the text may stand anywhere in the name.
  const std::string wanted = lowercased(searchValue_);
  searchResults_.clear();
  for (const auto& value : selectValuesAndNames_) {
    if (lowercased(value.name()).find(wanted) != std::string::npos) searchResults_.push_back(value);
  }
}

bool ZuDocumentMultipleSelection::isSelectedValue(const ZuDocumentSelectValue& value) const {
  return std::any_of(selectedValuesAndNames_.begin(), selectedValuesAndNames_.end(),
                     [&value](const ZuDocumentSelectValue& chosen) { return chosen.code() == value.code(); });
}

ZuDocumentMultipleSelection::TapResult ZuDocumentMultipleSelection::selectRowAtIndex(std::size_t row) {
  if (row >= searchResults_.size()) return kReload;
  const ZuDocumentSelectValue value = searchResults_[row];
  if (isSelectedValue(value)) {
    // isSelectedValue has just found this code, so find_if cannot return end(), which erase must
    // not be given.
    selectedValuesAndNames_.erase(std::find_if(
        selectedValuesAndNames_.begin(), selectedValuesAndNames_.end(),
        [&value](const ZuDocumentSelectValue& chosen) { return chosen.code() == value.code(); }));
    return kReload;
  }
  // New choices go to the back, so the front is the oldest. With a maximum of 2 and A, B chosen,
  // tapping C makes three and A goes, leaving B, C. With a maximum of 0 the new choice itself is
  // dropped again.
  selectedValuesAndNames_.push_back(value);
  // Compared unsigned: a negative maximum never drops a choice.
  if (selectedValuesAndNames_.size() > static_cast<std::uint32_t>(maximumSelectCount_)) {
    selectedValuesAndNames_.erase(selectedValuesAndNames_.begin());
  }
  // With a maximum of 1 a new choice completes the selection, so the list may close; unchoosing
  // returned kReload above and leaves it open.
  return maximumSelectCount_ == 1 ? kClose : kReload;
}

std::shared_ptr<UITableViewCell> ZuDocumentMultipleSelection::cellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath, const std::shared_ptr<UIColor>& barTintColor) const {
  auto cell = tableView.dequeueReusableCellWithIdentifier("MultipleSelectControllerCell");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "MultipleSelectControllerCell");
  // A row outside the filtered list makes at() throw, a negative one too, since the cast turns it
  // into a huge index.
  const auto& value = searchResults_.at(static_cast<std::size_t>(indexPath.row));
  cell->textLabel()->setFont(multipleSelectRowFont());
  cell->textLabel()->setNumberOfLines(0);
  cell->textLabel()->setText(value.shownName());
  if (isSelectedValue(value)) {
    auto mark = std::make_shared<UIImageView>(CGRect{0, 0, 20, 20});
    mark->setImageNamed("IconTableViewCheckMark");
    cell->setAccessoryView(mark->imageViewWithColor(barTintColor));
  } else {
    // A reused cell may still carry the check mark of an earlier row, so it is cleared explicitly.
    cell->setAccessoryView(nullptr);
  }
  return cell;
}

CGFloat ZuDocumentMultipleSelection::heightForRowAtIndexPath(const UITableView& tableView,
                                                              const NSIndexPath& indexPath) const {
  // Measures with the font and the unlimited line count that the cell uses, so a change to either
  // there belongs here too.
  UILabel measure;
  measure.setNumberOfLines(0);
  measure.setFont(multipleSelectRowFont());
  measure.setText(searchResults_.at(static_cast<std::size_t>(indexPath.row)).name());
  // Rounded up to a whole point before the margin: a text height of 35.2 gives 36 + 20 = 56.
  return std::ceil(measure.sizeThatFits({tableView.width(), 0}).height) + 20;
}
