/*
 * Supplies the header, table and footer of a card popup and acts as the table's data source and
 * delegate. Rows are read from the current entries whenever the table asks, so no second copy of
 * the list is kept. A tap and the cancel button both end in hide; only the tap passes a block,
 * which looks the entry up after the card has closed. The builders call shared_from_this, so a
 * shared_ptr must already own the popup when they run.
 */
#include "ui/ZuTableViewPopup.h"

#include <algorithm>
#include <limits>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr const char* kCellIdentifier = "ZuTableViewPopupCell";

}  // namespace

ZuTableViewPopup::ZuTableViewPopup(std::optional<std::string> headerTitle, std::string cancelButtonTitle,
                                   std::vector<std::shared_ptr<Item>> tableViewItems,
                                   SelectBlock onDidSelectTableViewItem)
    : ZuCardPopup(std::move(headerTitle), std::move(cancelButtonTitle)),
      tableViewItems_(std::move(tableViewItems)),
      onDidSelectTableViewItem_(std::move(onDidSelectTableViewItem)) {
  // Without this, buildFooterView returns a bare view and there is no cancel button.
  setNeedFooterView(true);
  setHeaderTitleColor(ZuVapraSettings::getNavigationBarForegroundColor());
  setHeaderBackgroundColor(ZuVapraSettings::getNavigationBarBackgroundColor());
  // The cancel title takes the bar's background colour, not its foreground, so it matches the
  // header's fill.
  setCancelButtonNormalColor(ZuVapraSettings::getNavigationBarBackgroundColor());
}

std::shared_ptr<UIView> ZuTableViewPopup::buildContentView(CGFloat width) {
  const bool pad = UIScreen::mainScreen()->userInterfaceIdiom() == UIUserInterfaceIdiom::Pad;
  const CGFloat all = tableViewRowHeight_ * static_cast<CGFloat>(tableViewItems_.size());
  // With 44-point rows, four entries give 176 and fit everywhere; six need 264, which a phone cuts
  // to 216 and a tablet shows whole. The frame is worked out once here, so later changes to the
  // entries or the row height do not resize it.
  const CGFloat height = std::min(all, pad ? kPadMaximumHeight : kPhoneMaximumHeight);
  tableView_ = std::make_shared<UITableView>(CGRect{0, kHeaderHeight, width, height}, UITableViewStyle::Grouped);
  tableView_->setBounces(false);
  tableView_->setBackgroundColor(KemColor::whiteBackgroundColor());
  // The cast goes to the popup type first because the view base and the two table interfaces are
  // unrelated bases; a static cast cannot go straight from one to another.
  auto self = std::static_pointer_cast<ZuTableViewPopup>(shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  tableView_->reloadData();
  return tableView_;
}

std::shared_ptr<UIView> ZuTableViewPopup::buildHeaderView(CGFloat width) {
  auto header = std::make_shared<UIView>(CGRect{0, 0, width, kHeaderHeight});
  header->setBackgroundColor(headerBackgroundColor());
  auto title = std::make_shared<UILabel>(header->bounds());
  title->setText(headerTitle());
  title->setTextColor(headerTitleColor());
  title->setFont(UIFont::systemFontOfSize(18));
  title->setTextAlignment(NSTextAlignment::Center);
  header->addSubview(title);
  return header;
}

std::shared_ptr<UIView> ZuTableViewPopup::buildFooterView(CGFloat top, CGFloat width) {
  // An unwanted footer is an empty view, not a null pointer, so the caller can use the result
  // either way.
  if (!needFooterView()) return std::make_shared<UIView>();
  auto footer = std::make_shared<UIView>(CGRect{0, top, width, kFooterHeight});
  auto cancel = footerButton(footer->bounds(), cancelButtonTitle(), cancelButtonNormalColor(),
                             cancelButtonHighlightedColor(), cancelButtonBackgroundColor(), true);
  cancel->addTargetActionForControlEvents(std::static_pointer_cast<ZuTableViewPopup>(shared_from_this()),
                                          &ZuTableViewPopup::cancelButtonPressed, UIControlEventTouchUpInside);
  footer->addSubview(cancel);
  return footer;
}

// An empty block: the popup closes and no entry is handed over.
void ZuTableViewPopup::cancelButtonPressed() { hide(nullptr); }

std::int64_t ZuTableViewPopup::tableViewNumberOfRowsInSection(UITableView& /*tableView*/, std::int64_t /*section*/) {
  return static_cast<std::int64_t>(tableViewItems_.size());
}

std::shared_ptr<UITableViewCell> ZuTableViewPopup::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                  const NSIndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  // A negative row becomes a huge unsigned number and so fails the size check below.
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The text is set in every case, to blank for a missing or null entry, because a reused cell
  // still carries the text of its former row.
  cell->textLabel()->setText(row < tableViewItems_.size() && tableViewItems_[row] ? tableViewItems_[row]->documentName()
                                                                                 : "");
  return cell;
}

std::optional<CGFloat> ZuTableViewPopup::tableViewHeightForRowAtIndexPath(UITableView& /*tableView*/,
                                                                          const NSIndexPath& /*indexPath*/) {
  return tableViewRowHeight_;
}

std::optional<CGFloat> ZuTableViewPopup::tableViewHeightForHeaderInSection(UITableView& /*tableView*/,
                                                                           std::int64_t /*section*/) {
  // For a floating-point type, min() is the smallest positive normal value, not a negative one.
  // The header all but vanishes, while a plain 0 makes a grouped UIKit table fall back to its
  // default height. The section footer uses the same value.
  return std::numeric_limits<CGFloat>::min();
}

std::optional<CGFloat> ZuTableViewPopup::tableViewHeightForFooterInSection(UITableView& /*tableView*/,
                                                                           std::int64_t /*section*/) {
  return std::numeric_limits<CGFloat>::min();
}

void ZuTableViewPopup::tableViewDidSelectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& indexPath) {
  // The pending block holds the popup weakly, so it does not keep it alive. It also remembers the
  // row, not the entry: if the list is replaced meanwhile, the caller gets whatever then stands at
  // that index.
  std::weak_ptr<UIView> weak = weak_from_this();
  const auto row = static_cast<std::size_t>(indexPath.row);
  hide([weak, row] {
    auto self = std::static_pointer_cast<ZuTableViewPopup>(weak.lock());
    // The entries may have changed while the popup faded out.
    if (!self || row >= self->tableViewItems_.size()) return;
    // The block is copied before the call, so it may replace the popup's own block while it runs.
    // A null entry in the list is passed on as null.
    if (auto block = self->onDidSelectTableViewItem_) block(self->tableViewItems_[row]);
  });
}
