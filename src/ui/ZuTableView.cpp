/*
 * Connects a table widget to the classes that decide its content. The factory makes the inner
 * table and a ZuTableView, and registers the second with the first as data source and delegate.
 * From then on the table's callbacks arrive here and go out to ZuTableViewCells and
 * ZuTableViewValues with the stored type, plus the source or the screen where the callee takes
 * them. Reading a survey runs the other way: emptyFields walks the table's sections and asks
 * isAnswered about the cells it finds.
 */
#include "ui/ZuTableView.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSwitch.h"
#include "ui/ZuTableViewCell.h"
#include "ui/ZuTableViewCells.h"
#include "ui/ZuTableViewSource.h"
#include "ui/ZuTableViewValues.h"

namespace {

// Whether a survey row counts as answered: always when its question is
// optional, else by what the row's kind holds.
bool isAnswered(const ZuTableViewCell& cell) {
  // The requirement is tested before the kind, so an optional row passes even with an empty field,
  // while a row with requirement 1 goes on to the switch.
  if (cell.surveyRequirementType() == 0) return true;
  switch (cell.cellType()) {
    case ZuTableViewCell::kCellWithTextField:
    case ZuTableViewCell::kCellWithLabelAndTextField: {
      // The last text field among the direct subviews decides; deeper views are not searched.
      // Without a field the row is unanswered, just as with empty text.
      std::shared_ptr<UITextField> last;
      for (const auto& view : cell.contentView()->subviews()) {
        if (auto field = std::dynamic_pointer_cast<UITextField>(view)) last = field;
      }
      return last && !last->text().empty();
    }
    case ZuTableViewCell::kCellWithSwitch: {
      // The cast gives null when the accessory is absent or is another view; the row is then
      // unanswered.
      auto toggle = std::dynamic_pointer_cast<ZuSwitch>(cell.accessoryView());
      return toggle && toggle->isOn();
    }
    case ZuTableViewCell::kCellWithCheckmark:
      return cell.accessoryType() == UITableViewCellAccessoryType::Checkmark;
    // A slider has a value wherever it stands, so there is no unanswered state to detect.
    case ZuTableViewCell::kCellWithSlider:
      return true;
    // Kinds that hold no input, such as labels and details, cannot answer a required question;
    // another row of the section has to.
    default:
      return false;
  }
}

}  // namespace

std::shared_ptr<ZuTableView> ZuTableView::initWithTypeFrameStyleScrollEnabledDelegate(
    std::int32_t type, CGRect frame, UITableViewStyle style, bool scrollEnabled,
    const std::shared_ptr<UIViewController>& delegate, std::shared_ptr<ZuTableViewSource> source) {
  auto inner = std::make_shared<UITableView>(frame, style);
  // The object must be in a shared pointer before it can be registered with the inner table, which
  // is why the wiring happens here and not in the constructor.
  auto table = std::make_shared<ZuTableView>(type, inner, delegate, std::move(source));
  inner->setDataSource(table);
  inner->setDelegate(table);
  inner->setBackgroundColor(UIColor::clearColor());
  inner->setBackgroundView(nullptr);
  inner->setScrollEnabled(scrollEnabled);
  return table;
}

ZuTableView::ZuTableView(std::int32_t type, std::shared_ptr<UITableView> tableView,
                         const std::shared_ptr<UIViewController>& delegate, std::shared_ptr<ZuTableViewSource> source)
    : tableView_(std::move(tableView)), tableViewType_(type), delegate_(delegate), source_(std::move(source)) {}

CGFloat ZuTableView::getTableViewHeight() {
  // Pending layout has to run first, or the content size could still describe the rows as they
  // were before a change.
  tableView_->layoutIfNeeded();
  return tableView_->contentSize().height;
}

// One answered row settles a whole section. With three required checkmark rows coded Q2, a tick on
// the second ends the row loop there and nothing is added; with no tick in the three, the result
// gains "- Vraag Q2".
std::vector<std::string> ZuTableView::emptyFields() {
  std::vector<std::string> missing;
  const std::int64_t sections = tableView_->numberOfSections();
  for (std::int64_t section = 0; section < sections; ++section) {
    const std::int64_t rows = tableView_->numberOfRowsInSection(section);
    // Starting from false means that a section with no rows is listed too, with an empty code.
    bool answered = false;
    std::string code;
    for (std::int64_t row = 0; row < rows && !answered; ++row) {
      auto cell = std::dynamic_pointer_cast<ZuTableViewCell>(
          tableView_->cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(row, section)));
      // A row off screen cannot be read; it counts as answered.
      answered = !cell || isAnswered(*cell);
      // Each row read overwrites the code, so the entry carries the code of the last row, or none
      // if that row has none.
      if (cell) code = cell->surveyQuestionTypeCode().value_or("");
    }
    if (!answered) missing.push_back("- Vraag " + code);
  }
  return missing;
}

std::int64_t ZuTableView::numberOfSectionsInTableView(UITableView& /*tableView*/) {
  return ZuTableViewValues::getNumberOfSectionInTableWithType(tableViewType_);
}

std::int64_t ZuTableView::tableViewNumberOfRowsInSection(UITableView& /*tableView*/, std::int64_t section) {
  return ZuTableViewValues::getNumberOfRowsInSectionTableViewType(section, tableViewType_, source_);
}

// Passes the stored pointer instead of the reference parameter, because the cell builder takes a
// shared pointer to hand on to switches. The screen is locked for this call and is null once it
// has been destroyed.
std::shared_ptr<UITableViewCell> ZuTableView::tableViewCellForRowAtIndexPath(UITableView& /*tableView*/,
                                                                             const NSIndexPath& indexPath) {
  return ZuTableViewCells::getCellForTableTypeIndexPathDelegate(tableView_, tableViewType_, indexPath, delegate(),
                                                                source_);
}

bool ZuTableView::tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
  return ZuTableViewValues::canEditRowAtIndexPathTableViewTableViewType(indexPath, tableView, tableViewType_);
}

void ZuTableView::tableViewCommitEditingStyleForRowAtIndexPath(UITableView& tableView,
                                                               UITableViewCellEditingStyle editingStyle,
                                                               const NSIndexPath& indexPath) {
  ZuTableViewValues::commitEditingStyleForRowAtIndexPathTableViewTableViewType(editingStyle, indexPath, tableView,
                                                                               tableViewType_, source_);
}

std::optional<CGFloat> ZuTableView::tableViewHeightForRowAtIndexPath(UITableView& /*tableView*/,
                                                                     const NSIndexPath& indexPath) {
  return ZuTableViewValues::getHeightForRowAtIndexPathTableViewType(indexPath, tableViewType_, source_);
}

std::optional<CGFloat> ZuTableView::tableViewHeightForHeaderInSection(UITableView& /*tableView*/,
                                                                      std::int64_t section) {
  return ZuTableViewValues::getHeightForHeaderInSectionTableViewType(section, tableViewType_);
}

std::optional<CGFloat> ZuTableView::tableViewHeightForFooterInSection(UITableView& /*tableView*/,
                                                                      std::int64_t section) {
  return ZuTableViewValues::getHeightForFooterInSectionTableViewType(section, tableViewType_, source_);
}

std::shared_ptr<UIView> ZuTableView::tableViewViewForHeaderInSection(UITableView& /*tableView*/,
                                                                     std::int64_t section) {
  return ZuTableViewValues::getViewForHeaderInSectionTableViewType(section, tableViewType_);
}

std::shared_ptr<UIView> ZuTableView::tableViewViewForFooterInSection(UITableView& /*tableView*/,
                                                                     std::int64_t section) {
  return ZuTableViewValues::getViewForFooterInSectionTableViewType(section, tableViewType_, source_);
}

// What a tap does is decided by the type's rules. As with cells, the weakly held screen may have
// gone by now, in which case a null delegate is passed on.
void ZuTableView::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
  ZuTableViewValues::didSelectRowAtIndexPathTableViewTableViewTypeDelegate(indexPath, tableView, tableViewType_,
                                                                           delegate(), source_);
}

std::optional<std::string> ZuTableView::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
  return ZuVapraSettings::localizedString("Delete");
}
