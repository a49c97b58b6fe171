/*
 * Shows the links in an embedded table view, with this object acting as both its data source and
 * its delegate. The factory method creates the object, connects it to the table view and loads the
 * rows, in that order. Row numbers index straight into links_, which is fixed at construction, so
 * the row count and the height worked out there stay in step. A tap travels back through the
 * delegate method to the onSelectLink callback.
 */
#include "documents/screen/ZuDocumentLinksTable.h"

#include "documents/ZuDocumentLink.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"

namespace {

// The thin grey line above and below the rows.
constexpr CGFloat kLinksEdgeHeight = 1;

// Makes a new view on each call, because a view can have only one superview and the header and
// footer each need their own.
std::shared_ptr<UIView> linksTableEdge() {
  auto edge = std::make_shared<UIView>(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), kLinksEdgeHeight});
  edge->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.698, 0.5));
  return edge;
}

}  // namespace

std::shared_ptr<ZuDocumentLinksTable> ZuDocumentLinksTable::linksTableWithWidthLinksOnSelectLink(
    CGFloat width, Links links, OnSelectLink onSelectLink) {
  auto table = std::make_shared<ZuDocumentLinksTable>(width, std::move(links), std::move(onSelectLink));
  // The table view is given shared pointers to this object, which do not exist until make_shared
  // has returned, so the connection cannot be made in the constructor.
  table->tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(table));
  table->tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(table));
  // Reloading has to follow the connection above, since the rows come from the data source. The
  // layout call then applies them before the table is returned.
  table->tableView_->reloadData();
  table->tableView_->layoutIfNeeded();
  return table;
}

// The base class is initialised before links_, so links.size() is read before the list is moved
// away. Three links give 3 * 46 + 2 * 1 = 140 points.
ZuDocumentLinksTable::ZuDocumentLinksTable(CGFloat width, Links links, OnSelectLink onSelectLink)
    : ZuDocumentTopicSubview(
          CGRect{0, 0, width, static_cast<CGFloat>(links.size()) * kRowHeight + 2 * kLinksEdgeHeight}, kNoInput,
          kNoInput, "", "", true, Expressions{}),
      links_(std::move(links)),
      onSelectLink_(std::move(onSelectLink)) {
  setDocumentElementLocation(2);
  tableView_ = std::make_shared<UITableView>(bounds());
  tableView_->setScrollEnabled(false);
  tableView_->setRowHeight(kRowHeight);
  addSubview(tableView_);
}

std::int64_t ZuDocumentLinksTable::tableViewNumberOfRowsInSection(UITableView& /*tableView*/,
                                                                  std::int64_t /*section*/) {
  return static_cast<std::int64_t>(links_.size());
}

std::shared_ptr<UITableViewCell> ZuDocumentLinksTable::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                      const NSIndexPath& indexPath) {
  // A reused cell still carries its former row's text, so the text is set below for new and reused
  // cells alike.
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
  cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A null link keeps its row, with an empty label, so that later rows still match their index in
  // links_.
  cell->textLabel()->setText(row < links_.size() && links_[row] ? links_[row]->documentLinkName() : "");
  cell->textLabel()->setFont(UIFont::fontWithNameSize("HelveticaNeue", 16));
  cell->textLabel()->setTextColor(UIColor::colorWithWhiteAlpha(0.333, 1.0));
  return cell;
}

std::optional<CGFloat> ZuDocumentLinksTable::tableViewHeightForRowAtIndexPath(UITableView& /*tableView*/,
                                                                              const NSIndexPath& /*indexPath*/) {
  return kRowHeight;
}

std::optional<CGFloat> ZuDocumentLinksTable::tableViewHeightForHeaderInSection(UITableView& /*tableView*/,
                                                                               std::int64_t /*section*/) {
  // This height and the footer's are the two edge heights counted in the constructor's frame;
  // change them together, or the rows no longer fit the unit, which does not scroll.
  return kLinksEdgeHeight;
}

std::optional<CGFloat> ZuDocumentLinksTable::tableViewHeightForFooterInSection(UITableView& /*tableView*/,
                                                                               std::int64_t /*section*/) {
  return kLinksEdgeHeight;
}

std::shared_ptr<UIView> ZuDocumentLinksTable::tableViewViewForHeaderInSection(UITableView& /*tableView*/,
                                                                              std::int64_t /*section*/) {
  return linksTableEdge();
}

std::shared_ptr<UIView> ZuDocumentLinksTable::tableViewViewForFooterInSection(UITableView& /*tableView*/,
                                                                              std::int64_t /*section*/) {
  return linksTableEdge();
}

void ZuDocumentLinksTable::tableViewDidSelectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& indexPath) {
  // A negative row turns into a huge unsigned number and fails the range check below, so one
  // comparison covers both ends.
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Taps on a row with a null link, or on a table without a callback, are ignored.
  if (row < links_.size() && links_[row] && onSelectLink_) onSelectLink_(*links_[row]);
}
