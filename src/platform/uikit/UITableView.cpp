/*
 * Shows rows in sections with cells only for the rows in view. Setters mark the geometry stale;
 * ensureGeometry() then asks the data source and delegate for counts and heights and stores where
 * each header, row and footer lies. layoutSubviews() repeats placeRows() until no measured height
 * moves a row, then places the section views and tells the delegate which cells appeared. Cells
 * that leave the view go through recycle() into a pool by reuse identifier, where the dequeue
 * methods find them. One row at a time can be swiped open, with deleteRow_ naming it until
 * hideDeleteConfirmation() closes it.
 */
#include "platform/uikit/UITableView.h"

#include <algorithm>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UITouch.h"

namespace {

constexpr CGFloat kTitleInset = 15;
// Added on both sides of a button's fitted width, for swipe actions as well as the delete button.
constexpr CGFloat kDeleteButtonPadding = 15;

// Edges that merely touch do not count: a row from 0 to 44 is outside a view that starts at 44,
// since 0 + 44 > 44 is false. Nothing of zero height is ever in view.
bool intersects(CGFloat top, CGFloat height, const CGRect& visible) {
  return height > 0 && top < visible.maxY() && top + height > visible.minY();
}

// The first row of the section that ends below `y`, or the row count. Rows
// lie end to end from the top, so their ends only grow and a search over
// them finds it: layout and hit tests cost the rows in view, not every row.
std::size_t firstRowEndingBelow(const std::vector<CGFloat>& rowY, const std::vector<CGFloat>& rowHeight, CGFloat y) {
  // With rows of height 44 at 0, 44 and 88 and y = 50, middle is 1 first, whose end 88 is below y,
  // so high becomes 1; then row 0 ends at 44, so low becomes 1 and row 1 is the answer.
  std::size_t low = 0;
  std::size_t high = rowY.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (rowY[middle] + rowHeight[middle] > y) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// A swiped row's content slides aside by its buttons' width (to the left
// for buttons at its trailing edge), uncovering them beside it; the next
// layout of the row puts it back in place.
void slideContentAside(UITableViewCell& cell, CGFloat by) {
  // Finishes a pending layout first; run later, it would put the content back right after the
  // slide.
  cell.layoutIfNeeded();
  for (const auto& view : {cell.contentView(), cell.accessoryView()}) {
    if (!view) continue;
    const CGRect frame = view->frame();
    view->setFrame({frame.minX() + by, frame.minY(), frame.width(), frame.height()});
  }
}

}  // namespace

UITableView::UITableView(CGRect frame, UITableViewStyle style) : UIScrollView(frame), style_(style) {
  setBackgroundColor(UIColor::whiteColor());
  setAlwaysBounceVertical(true);
}

void UITableView::setDataSource(std::weak_ptr<UITableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  relayoutLater();
}

void UITableView::setDelegate(std::weak_ptr<UITableViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  UIScrollView::setDelegate(delegate_.lock());
  relayoutLater();
}

// Marks the geometry stale without rebuilding it. The next ensureGeometry() does that, whether it
// comes from layout or from a query such as numberOfSections(), so several setters in a row cost
// one rebuild. Cells, section views and measured heights are kept, unlike in reloadData().
void UITableView::relayoutLater() {
  reloadPending_ = true;
  setNeedsLayout();
}

void UITableView::setRowHeight(CGFloat height) {
  rowHeight_ = height;
  relayoutLater();
}

void UITableView::setEstimatedRowHeight(CGFloat height) {
  estimatedRowHeight_ = height;
  relayoutLater();
}

void UITableView::setSectionHeaderHeight(CGFloat height) {
  sectionHeaderHeight_ = height;
  relayoutLater();
}

void UITableView::setSectionFooterHeight(CGFloat height) {
  sectionFooterHeight_ = height;
  relayoutLater();
}

// The view's own frame height decides where the first section starts. ensureGeometry() reads it
// only during a rebuild, so a height changed later shows in the row positions after the next one.
void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  if (tableHeaderView_) addSubview(tableHeaderView_);
  relayoutLater();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) addSubview(tableFooterView_);
  relayoutLater();
}

void UITableView::setBackgroundView(std::shared_ptr<UIView> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 puts it behind the rows. It takes no room in the content, so a plain layout is enough
  // and the geometry stays valid.
  if (backgroundView_) insertSubviewAtIndex(backgroundView_, 0);
  setNeedsLayout();
}

// --- Cells ------------------------------------------------------------------------

void UITableView::registerClassForCellReuseIdentifier(CellFactory factory, const std::string& identifier) {
  factories_[identifier] = std::move(factory);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  auto it = pool_.find(identifier);
  if (it == pool_.end() || it->second.empty()) return nullptr;
  auto cell = it->second.back();
  // The cell leaves the pool before it is handed out, so no two rows can get the same one.
  it->second.pop_back();
  cell->prepareForReuse();
  return cell;
}

// Tries the pool, then the registered factory, and throws when neither can supply a cell, where
// the shorter variant returns null.
std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifierForIndexPath(
    const std::string& identifier, const NSIndexPath& /*indexPath*/) {
  if (auto cell = dequeueReusableCellWithIdentifier(identifier)) return cell;
  auto it = factories_.find(identifier);
  if (it == factories_.end() || !it->second) {
    ZuException::throwExceptionWithNameReason("NSInternalInconsistencyException",
                                              "unable to dequeue a cell with identifier " + identifier);
  }
  return it->second();
}

// Does not touch visibleCells_; the caller removes the entry itself. A cell without a reuse
// identifier is not pooled and goes away once nobody else holds it.
void UITableView::recycle(const std::shared_ptr<UITableViewCell>& cell) {
  cell->removeFromSuperview();
  // Clears the selected look so that a pooled cell does not bring it to its next row.
  cell->setSelectedAnimated(false, false);
  if (cell->reuseIdentifier()) pool_[*cell->reuseIdentifier()].push_back(cell);
}

void UITableView::reloadRowsAtIndexPathsWithRowAnimation(const std::vector<NSIndexPath>& indexPaths,
                                                         UITableViewRowAnimation animation) {
  lastRowAnimation_ = animation;
  for (const auto& path : indexPaths) {
    auto shown = visibleCells_.find(path);
    if (shown == visibleCells_.end()) continue;
    // The swipe buttons are subviews of the cell and would go into the pool with it, so they are
    // taken off first.
    if (deleteRow_ == path) hideDeleteConfirmation();
    recycle(shown->second);
    // With no entry left for the path, the next placeRows() asks the data source for a fresh cell
    // if the row is in view.
    visibleCells_.erase(shown);
  }
  // A separate loop, because the one above skips rows out of view, and their stored heights must
  // be forgotten too.
  for (const auto& path : indexPaths) measuredRowHeights_.erase(path);
  relayoutLater();
}

// Drops all that was derived from the old data: selection, cells, section views, titles and
// measured heights. The next layout asks for everything again.
void UITableView::reloadData() {
  selection_.clear();
  hideDeleteConfirmation();
  for (auto& [path, cell] : visibleCells_) recycle(cell);
  visibleCells_.clear();
  for (auto& [key, view] : sectionViews_) view->removeFromSuperview();
  sectionViews_.clear();
  titleLabels_.clear();
  measuredRowHeights_.clear();
  relayoutLater();
}

// Lays the sections end to end, with y as the running position: table header, then header, rows
// and footer of each section, then table footer. Every row is asked for its height, not only those
// in view, because the content size needs the total.
void UITableView::ensureGeometry() {
  if (!reloadPending_) return;
  // Cleared before the delegate and data source are called: if one of them asks the table
  // something in turn, such as numberOfSections(), it sees the sections placed so far instead of
  // starting this method again without end.
  reloadPending_ = false;
  sections_.clear();
  auto source = dataSource();
  auto watcher = delegate();
  CGFloat y = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
  const std::int64_t sectionCount = source ? std::max<std::int64_t>(0, source->numberOfSectionsInTableView(*this)) : 0;
  for (std::int64_t s = 0; s < sectionCount; ++s) {
    SectionGeometry g;
    auto height = [&](bool header) -> CGFloat {
      auto asked = watcher ? (header ? watcher->tableViewHeightForHeaderInSection(*this, s)
                                     : watcher->tableViewHeightForFooterInSection(*this, s))
                           : std::nullopt;
      // As the platform does, a grouped table sets its sections apart by
      // the default gap above each, also where the height asked is none.
      const bool gap = header && style_ == UITableViewStyle::Grouped;
      if (asked) return *asked > 0 ? *asked : gap ? sectionHeaderHeight_ : 0;
      // Without a height from the delegate, room is kept only where there is a view or title to
      // show, or a grouped gap. The view is asked for here just to learn whether there is one;
      // sectionView() asks again for the one it shows.
      const bool hasView = watcher && (header ? watcher->tableViewViewForHeaderInSection(*this, s)
                                              : watcher->tableViewViewForFooterInSection(*this, s));
      // The loop runs only when there is a data source, so source is not null here.
      const bool hasTitle = header ? source->tableViewTitleForHeaderInSection(*this, s).has_value()
                                   : source->tableViewTitleForFooterInSection(*this, s).has_value();
      return hasView || hasTitle || gap ? (header ? sectionHeaderHeight_ : sectionFooterHeight_) : 0;
    };
    g.headerY = y;
    g.headerHeight = height(true);
    y += g.headerHeight;
    const std::int64_t rows = std::max<std::int64_t>(0, source->tableViewNumberOfRowsInSection(*this, s));
    for (std::int64_t r = 0; r < rows; ++r) {
      auto asked = watcher ? watcher->tableViewHeightForRowAtIndexPath(*this, {s, r}) : std::nullopt;
      CGFloat h = asked.value_or(rowHeight_);
      // An automatic row takes its measured height if it has one, else the estimate, else 44. With
      // an estimate of 60 a row starts at 60, and once it has been on screen and measured 72 tall,
      // later rebuilds use 72.
      const bool automatic = h == UITableViewAutomaticDimension;
      if (automatic) {
        auto measured = measuredRowHeights_.find({s, r});
        h = measured != measuredRowHeights_.end() ? measured->second
            : estimatedRowHeight_ > 0                ? estimatedRowHeight_
                                                     : 44;
      }
      // A negative height would make row ends run backwards and break the order that
      // firstRowEndingBelow() searches by.
      h = std::max<CGFloat>(0, h);
      g.rowY.push_back(y);
      g.rowHeight.push_back(h);
      // Remembered per row so that placeRows() measures only the rows whose height was left to
      // their content.
      g.rowAutomatic.push_back(automatic);
      y += h;
    }
    g.footerY = y;
    g.footerHeight = height(false);
    y += g.footerHeight;
    sections_.push_back(std::move(g));
  }
  if (tableFooterView_) y += tableFooterView_->frame().height();
  setContentSize({bounds().width(), y});
}

std::int64_t UITableView::numberOfSections() {
  ensureGeometry();
  return static_cast<std::int64_t>(sections_.size());
}

std::int64_t UITableView::numberOfRowsInSection(std::int64_t section) {
  ensureGeometry();
  if (section < 0 || section >= static_cast<std::int64_t>(sections_.size())) return 0;
  return static_cast<std::int64_t>(sections_[static_cast<std::size_t>(section)].rowY.size());
}

// Goes through numberOfRowsInSection(), which brings the geometry up to date and checks the
// section, so after a true result callers may index sections_ directly.
bool UITableView::isValid(const NSIndexPath& indexPath) {
  return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath) {
  if (!isValid(indexPath)) return CGRectZero;
  const auto& g = sections_[static_cast<std::size_t>(indexPath.section)];
  const auto r = static_cast<std::size_t>(indexPath.row);
  return {0, g.rowY[r], bounds().width(), g.rowHeight[r]};
}

CGRect UITableView::rectForHeaderInSection(std::int64_t section) {
  if (section < 0 || section >= numberOfSections()) return CGRectZero;
  const auto& g = sections_[static_cast<std::size_t>(section)];
  return {0, g.headerY, bounds().width(), g.headerHeight};
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) {
  ensureGeometry();
  if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto& g = sections_[s];
    // The row found may begin below the point as well. With a header from 0 to 28 and the first
    // row at 28, a point at y = 10 finds row 0, but 10 is less than 28, so it is no hit and the
    // search moves on.
    const std::size_t r = firstRowEndingBelow(g.rowY, g.rowHeight, point.y);
    if (r < g.rowY.size() && point.y >= g.rowY[r]) {
      return NSIndexPath{static_cast<std::int64_t>(s), static_cast<std::int64_t>(r)};
    }
  }
  return std::nullopt;
}

// Knows only the rows that have a cell now; for others it returns null and does not ask the data
// source.
std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) const {
  auto it = visibleCells_.find(indexPath);
  return it == visibleCells_.end() ? nullptr : it->second;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) const {
  for (const auto& [path, shown] : visibleCells_) {
    if (shown.get() == &cell) return path;
  }
  return std::nullopt;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const {
  std::vector<std::shared_ptr<UITableViewCell>> cells;
  for (const auto& [path, cell] : visibleCells_) cells.push_back(cell);
  return cells;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() const {
  std::vector<NSIndexPath> paths;
  for (const auto& [path, cell] : visibleCells_) paths.push_back(path);
  return paths;
}

std::shared_ptr<UIView> UITableView::headerViewForSection(std::int64_t section) const {
  auto it = sectionViews_.find({section, true});
  return it == sectionViews_.end() ? nullptr : it->second;
}

void UITableView::scrollToRowAtIndexPathAtScrollPositionAnimated(const NSIndexPath& indexPath,
                                                                 UITableViewScrollPosition position, bool animated) {
  const CGRect row = rectForRowAtIndexPath(indexPath);
  // The rectangle alone cannot tell an invalid path from a real row of zero height, which can
  // still be scrolled to.
  if (row.height() <= 0 && !isValid(indexPath)) return;
  const CGFloat visible = bounds().height();
  const CGFloat current = contentOffset().y;
  CGFloat y = current;
  switch (position) {
    case UITableViewScrollPosition::Top:
      y = row.minY();
      break;
    case UITableViewScrollPosition::Middle:
      y = row.midY() - visible / 2;
      break;
    case UITableViewScrollPosition::Bottom:
      y = row.maxY() - visible;
      break;
    // Moves only as far as needed. With 400 points visible from offset 100, a row from 480 to 524
    // passes the lower edge at 500, so y becomes 524 - 400 = 124; a row fully in view leaves the
    // offset as it is.
    case UITableViewScrollPosition::None:
      if (row.minY() < current) y = row.minY();
      if (row.maxY() > current + visible) y = row.maxY() - visible;
      break;
  }
  const CGFloat lowest = -contentInset().top;
  // Content shorter than the view would put the highest offset under the lowest, which std::clamp
  // does not allow. With content 300, view 400 and no insets, -100 is raised to 0 and the table
  // stays at its top.
  const CGFloat highest = std::max(lowest, contentSize().height + contentInset().bottom - visible);
  setContentOffsetAnimated({contentOffset().x, std::clamp(y, lowest, highest)}, animated);
}

std::shared_ptr<UITableViewCell> UITableView::cellFromDataSource(const NSIndexPath& indexPath) {
  auto source = dataSource();
  auto cell = source ? source->tableViewCellForRowAtIndexPath(*this, indexPath) : nullptr;
  // A data source that gives no cell gets an empty row rather than a crash.
  return cell ? cell : std::make_shared<UITableViewCell>();
}

// Makes the view once and keeps it until reloadData(). The delegate's view comes first, then a
// strip with the data source's title; with neither, the strip stays bare, as for the gap above a
// grouped section.
std::shared_ptr<UIView> UITableView::sectionView(std::int64_t section, bool header) {
  auto key = std::make_pair(section, header);
  auto it = sectionViews_.find(key);
  if (it != sectionViews_.end()) return it->second;
  auto watcher = delegate();
  std::shared_ptr<UIView> view = watcher ? (header ? watcher->tableViewViewForHeaderInSection(*this, section)
                                                   : watcher->tableViewViewForFooterInSection(*this, section))
                                         : nullptr;
  if (!view) {
    auto source = dataSource();
    auto title = source ? (header ? source->tableViewTitleForHeaderInSection(*this, section)
                                  : source->tableViewTitleForFooterInSection(*this, section))
                        : std::nullopt;
    view = std::make_shared<UIView>();
    view->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.97, 1));
    if (title) {
      auto label = std::make_shared<UILabel>();
      label->setText(*title);
      label->setFont(UIFont::boldSystemFontOfSize(header ? 17 : 13));
      label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
      view->addSubview(label);
      // Only labels made here are recorded, which lets layoutSubviews() inset them without
      // touching views from the delegate.
      titleLabels_[key] = label;
    }
  }
  sectionViews_[key] = view;
  return view;
}

void UITableView::layoutSubviews() {
  // Collects new cells over all the passes below, so the delegate is told once the frames are
  // settled. It also keeps each cell alive until then.
  std::vector<std::pair<NSIndexPath, std::shared_ptr<UITableViewCell>>> appearing;
  // Each row is measured once per change of its content, so this ends.
  while (placeRows(appearing)) {
  }
  const CGRect visible = bounds();
  const CGFloat width = visible.width();
  // The bounds move with the scroll offset, so giving the view this frame on each layout makes it
  // stay still behind the rows.
  if (backgroundView_) backgroundView_->setFrame(visible);
  if (tableHeaderView_) tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().height()});
  if (tableFooterView_) {
    const CGFloat h = tableFooterView_->frame().height();
    // ensureGeometry() adds the footer's height last, so it sits in the final h points of the
    // content.
    tableFooterView_->setFrame({0, contentSize().height - h, width, h});
  }

  std::set<std::pair<std::int64_t, bool>> sectionsShown;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto& g = sections_[s];
    const auto section = static_cast<std::int64_t>(s);
    for (bool header : {true, false}) {
      const CGFloat top = header ? g.headerY : g.footerY;
      const CGFloat height = header ? g.headerHeight : g.footerHeight;
      if (!intersects(top, height, visible)) continue;
      auto view = sectionView(section, header);
      view->setFrame({0, top, width, height});
      // Only the title labels made here; a delegate's view keeps its own layout.
      if (auto title = titleLabels_.find({section, header}); title != titleLabels_.end()) {
        title->second->setFrame({kTitleInset, 0, width - 2 * kTitleInset, height});
      }
      sectionsShown.insert({section, header});
    }
  }
  for (auto& [key, view] : sectionViews_) {
    if (!sectionsShown.count(key)) {
      // Only leaves the hierarchy; the view stays in sectionViews_ and is used again when the
      // section scrolls back.
      view->removeFromSuperview();
    } else {
      addSubview(view);  // section headers lie over the rows
    }
  }
  if (auto watcher = delegate()) {
    for (auto& [path, cell] : appearing) {
      // A row that a measure above it pushed out again is not shown.
      if (cellForRowAtIndexPath(path) == cell) watcher->tableViewWillDisplayCellForRowAtIndexPath(*this, *cell, path);
    }
  }
}

// Makes one pass over the rows in view and returns true as soon as a measured height moves other
// rows, since the set of rows in view may then differ. If a row placed at 44 measures 60, the rows
// below move by 16 and the caller starts another pass.
bool UITableView::placeRows(std::vector<std::pair<NSIndexPath, std::shared_ptr<UITableViewCell>>>& appearing) {
  ensureGeometry();
  const CGRect visible = bounds();
  const CGFloat width = visible.width();
  // Rows that left the view go back to the pool first, so the rows that
  // come into view can take their cells; the delete button goes with its row.
  auto rowInView = [&](const NSIndexPath& path) {
    const auto& g = sections_[static_cast<std::size_t>(path.section)];
    const auto r = static_cast<std::size_t>(path.row);
    return intersects(g.rowY[r], g.rowHeight[r], visible);
  };
  for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
    if (rowInView(it->first)) {
      ++it;
      continue;
    }
    if (deleteRow_ == it->first) hideDeleteConfirmation();
    recycle(it->second);
    it = visibleCells_.erase(it);
  }

  for (std::size_t s = 0; s < sections_.size(); ++s) {
    auto& g = sections_[s];
    const auto section = static_cast<std::int64_t>(s);
    // Stops at the first row that starts at or below the bottom edge; rows are in order, so none
    // after it can be in view.
    for (std::size_t r = firstRowEndingBelow(g.rowY, g.rowHeight, visible.minY());
         r < g.rowY.size() && g.rowY[r] < visible.maxY(); ++r) {
      // Rows of zero height can lie within this range and must not get a cell.
      if (!intersects(g.rowY[r], g.rowHeight[r], visible)) continue;
      const NSIndexPath path{section, static_cast<std::int64_t>(r)};
      // A row already on screen keeps its cell, and only a new entry, still null here, goes to the
      // data source.
      auto& cell = visibleCells_[path];
      if (!cell) {
        cell = cellFromDataSource(path);
        appearing.emplace_back(path, cell);
        addSubview(cell);
      }
      cell->setFrame({0, g.rowY[r], width, g.rowHeight[r]});
      // Takes the look from selection_ on every pass, so a cell that has just come from the pool
      // shows the state of its new row.
      cell->setSelectedAnimated(selection_.contains(path), false);
      if (g.rowAutomatic[r] && !measuredRowHeights_.count(path)) {
        const CGFloat fitted = std::max<CGFloat>(0, cell->systemLayoutSizeFittingSize({width, 0}).height);
        // Stored before any rows move: the next pass then finds the height and does not measure
        // this row again, and a later rebuild starts from it instead of the estimate.
        measuredRowHeights_[path] = fitted;
        if (fitted != g.rowHeight[r]) {
          moveRowsBelow(path, fitted - g.rowHeight[r]);
          return true;
        }
      }
    }
  }
  return false;
}

// Corrects the stored positions in place, so one measured row does not cost a full round of height
// questions. With rows at 0, 44 and 88, a change of 16 in row 0 gives 0, 60 and 104, and all that
// follows moves down by 16 as well.
void UITableView::moveRowsBelow(const NSIndexPath& indexPath, CGFloat change) {
  auto& measured = sections_[static_cast<std::size_t>(indexPath.section)];
  measured.rowHeight[static_cast<std::size_t>(indexPath.row)] += change;
  for (auto s = static_cast<std::size_t>(indexPath.section); s < sections_.size(); ++s) {
    auto& g = sections_[s];
    if (&g != &measured) {
      g.headerY += change;
      for (auto& y : g.rowY) y += change;
    } else {
      // In the row's own section the header and the rows up to it lie above the change and stay;
      // only the later rows and the footer move.
      for (auto r = static_cast<std::size_t>(indexPath.row) + 1; r < g.rowY.size(); ++r) g.rowY[r] += change;
    }
    g.footerY += change;
  }
  setContentSize({bounds().width(), contentSize().height + change});
}

// Forgets the stored height but leaves the geometry alone: the row keeps its present height until
// placeRows() measures it in the next layout and shifts the rows below by the difference. A cell
// that is not on screen is ignored.
void UITableView::measureRowOfCellAgain(const UITableViewCell& cell) {
  auto path = indexPathForCell(cell);
  if (!path) return;
  measuredRowHeights_.erase(*path);
  setNeedsLayout();
}

// --- Selection ----------------------------------------------------------------------

void UITableView::showRowSelected(const NSIndexPath& indexPath, bool selected) {
  if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelectedAnimated(selected, false);
}

void UITableView::selectRowAtIndexPathAnimatedScrollPosition(const NSIndexPath& indexPath, bool animated,
                                                             UITableViewScrollPosition position) {
  if (!isValid(indexPath)) return;
  selection_.select(indexPath, allowsMultipleSelection_);
  // None means no scrolling here, although the scroll method itself would take it as the smallest
  // move that brings the row into view.
  if (position != UITableViewScrollPosition::None) {
    scrollToRowAtIndexPathAtScrollPositionAnimated(indexPath, position, animated);
  }
}

void UITableView::deselectRowAtIndexPathAnimated(const NSIndexPath& indexPath, bool /*animated*/) {
  selection_.set(indexPath, false);
}

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() const { return selection_.first(); }

std::vector<NSIndexPath> UITableView::indexPathsForSelectedRows() const { return selection_.paths(); }

void UITableView::touchesBegan(UITouch& /*touch*/) {}

void UITableView::touchesEnded(UITouch& touch) {
  // A delegate may let go of the last outside reference to the table while it handles the tap.
  auto keep = shared_from_this();
  // While a row is swiped open, a tap only closes it and selects nothing.
  if (deleteRow_) return hideDeleteConfirmation();
  auto path = indexPathForRowAtPoint(touch.locationInView(this));
  if (!path || !allowsSelection_) return;
  auto watcher = delegate();
  selection_.tap(
      *path, allowsMultipleSelection_,
      [&](const NSIndexPath& p) {
        if (watcher) watcher->tableViewDidDeselectRowAtIndexPath(*this, p);
      },
      [&](const NSIndexPath& p) {
        if (watcher) watcher->tableViewDidSelectRowAtIndexPath(*this, p);
      });
}

// --- Swipe actions ------------------------------------------------------------------------

std::shared_ptr<UIButton> UITableView::swipeRowAtIndexPathToDelete(const NSIndexPath& indexPath) {
  // The result is null unless the plain delete button was shown: the call resets deleteButton_
  // first, and it stays empty when the row has no cell, cannot be edited or shows the delegate's
  // own actions.
  swipeRowAtIndexPathToTheLeft(indexPath, true);
  return deleteButton_;
}

std::vector<std::shared_ptr<UIButton>> UITableView::swipeRowAtIndexPathToTheLeft(const NSIndexPath& indexPath,
                                                                                 bool toTheLeft) {
  // Closes the open swipe, even on the same row, because the button lists and deleteRow_ describe
  // a single row.
  hideDeleteConfirmation();
  auto cell = cellForRowAtIndexPath(indexPath);
  auto source = dataSource();
  if (!cell || !source || !source->tableViewCanEditRowAtIndexPath(*this, indexPath)) return {};
  auto watcher = delegate();
  auto configuration =
      !watcher ? nullptr
      : toTheLeft ? watcher->tableViewTrailingSwipeActionsConfigurationForRowAtIndexPath(*this, indexPath)
                  : watcher->tableViewLeadingSwipeActionsConfigurationForRowAtIndexPath(*this, indexPath);
  // The delegate's own actions take the place of the delete button. A missing or empty
  // configuration falls through to it, but only for a swipe to the left.
  if (configuration && !configuration->actions().empty()) {
    showSwipeActions(indexPath, *configuration, toTheLeft);
    return actionButtons_;
  }
  if (!toTheLeft) return {};
  const auto style =
      watcher ? watcher->tableViewEditingStyleForRowAtIndexPath(*this, indexPath) : UITableViewCellEditingStyle::Delete;
  if (style != UITableViewCellEditingStyle::Delete) return {};
  auto title =
      watcher ? watcher->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath) : std::nullopt;
  deleteButton_ = std::make_shared<UIButton>();
  deleteButton_->setTitleForState(title.value_or("Delete"), UIControlStateNormal);
  deleteButton_->setBackgroundColor(UIColor::redColor());
  // A title that fits in 50 points gives a button 80 wide; in a row 320 wide it starts at 240 and
  // the content slides by -80.
  const CGFloat width = deleteButton_->sizeThatFits(CGSizeZero).width + 2 * kDeleteButtonPadding;
  const CGRect row = cell->bounds();
  deleteButton_->setFrame({row.width() - width, 0, width, row.height()});
  deleteButton_->addTargetActionForControlEvents(std::static_pointer_cast<UITableView>(shared_from_this()),
                                                 &UITableView::commitDeleteConfirmation, UIControlEventTouchUpInside);
  cell->addSubview(deleteButton_);
  slideContentAside(*cell, -width);
  deleteRow_ = indexPath;
  return {deleteButton_};
}

void UITableView::showSwipeActions(const NSIndexPath& indexPath, const UISwipeActionsConfiguration& configuration,
                                   bool trailing) {
  // Not checked for null, as the caller has already found the cell of this row.
  auto cell = cellForRowAtIndexPath(indexPath);
  const CGRect row = cell->bounds();
  // The inner end of the buttons placed so far. For widths 80 and 60 in a row 320 wide, trailing
  // buttons start at 240 and 180, edge ends at 180 and the content slides by 180 - 320 = -140;
  // leading ones start at 0 and 80 and it slides by 140.
  CGFloat edge = trailing ? row.width() : 0;
  auto self = std::static_pointer_cast<UITableView>(shared_from_this());
  for (const auto& action : configuration.actions()) {
    auto button = std::make_shared<UIButton>();
    button->setTitleForState(action->title().value_or(""), UIControlStateNormal);
    auto background = action->backgroundColor();
    if (!background) {
      background = action->style() == UIContextualActionStyle::Destructive ? UIColor::redColor() : UIColor::grayColor();
    }
    button->setBackgroundColor(background);
    const CGFloat width = button->sizeThatFits(CGSizeZero).width + 2 * kDeleteButtonPadding;
    button->setFrame({trailing ? edge - width : edge, 0, width, row.height()});
    edge += trailing ? -width : width;
    button->addTargetActionForControlEvents(self, &UITableView::performSwipeAction, UIControlEventTouchUpInside);
    cell->addSubview(button);
    // Both lists grow together, because performSwipeAction() finds the action by the button's
    // position.
    actionButtons_.push_back(std::move(button));
    swipeActions_.push_back(action);
  }
  slideContentAside(*cell, trailing ? edge - row.width() : edge);
  deleteRow_ = indexPath;
}

void UITableView::performSwipeAction(UIButton& button) {
  auto pressed = std::find_if(actionButtons_.begin(), actionButtons_.end(),
                              [&](const auto& shown) { return shown.get() == &button; });
  if (pressed == actionButtons_.end()) return;
  // Copied out of the list, as the handler may close the swipe and so empty both lists while it
  // runs.
  auto action = swipeActions_[static_cast<std::size_t>(pressed - actionButtons_.begin())];
  if (!action->handler()) return hideDeleteConfirmation();
  // The handler may keep the completion for later, so it holds the table and the button weakly and
  // does nothing if either is gone by then.
  std::weak_ptr<UITableView> weak = std::static_pointer_cast<UITableView>(shared_from_this());
  std::weak_ptr<UIView> source = *pressed;
  auto keep = *pressed;
  action->handler()(*action, *keep, [weak, source](bool) {
    auto table = weak.lock();
    auto shown = source.lock();
    // Only the buttons of this swipe: a later swipe keeps its own.
    if (!table || !shown) return;
    for (const auto& button : table->actionButtons_) {
      if (button == shown) return table->hideDeleteConfirmation();
    }
  });
}

void UITableView::hideDeleteConfirmation() {
  for (const auto& button : actionButtons_) {
    // Asks for the layout that slides the content back. This must come before the buttons are
    // removed, since afterwards they have no superview to ask.
    if (auto row = button->superview()) row->setNeedsLayout();
  }
  if (deleteButton_ && deleteButton_->superview()) deleteButton_->superview()->setNeedsLayout();
  if (deleteButton_) deleteButton_->removeFromSuperview();
  deleteButton_.reset();
  for (const auto& button : actionButtons_) button->removeFromSuperview();
  actionButtons_.clear();
  swipeActions_.clear();
  deleteRow_.reset();
}

void UITableView::commitDeleteConfirmation() {
  if (!deleteRow_) return;
  // Copied first, because closing the swipe resets deleteRow_. The swipe is closed before the data
  // source is told, so a reload made in answer finds no open row.
  const NSIndexPath path = *deleteRow_;
  hideDeleteConfirmation();
  if (auto source = dataSource()) {
    source->tableViewCommitEditingStyleForRowAtIndexPath(*this, UITableViewCellEditingStyle::Delete, path);
  }
}
