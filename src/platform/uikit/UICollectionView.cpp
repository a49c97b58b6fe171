/*
 * Turns the frames worked out by the layout object into live cells and section views, for those
 * that meet the bounds. Reloads and delegate changes only mark data as stale; the next layout pass
 * or query refreshes it, counts before frames, since the frames depend on the counts. A layout
 * pass takes back the cells that left the view before it asks the data source for new ones, so a
 * dequeue can reuse them in the same pass. Selection is held by index path apart from the cells,
 * and is written onto a cell whenever it is laid out.
 */
#include "platform/uikit/UICollectionView.h"

#include <algorithm>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UITouch.h"

// A null layout is replaced by a default one, and layout_ is not assigned again, so ensureLayout
// can use it without a check.
UICollectionView::UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewFlowLayout> layout)
    : UIScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<UICollectionViewFlowLayout>()) {}

void UICollectionView::setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // The cells on show came from the former source, so they are taken back and the counts are asked
  // for again.
  reloadData();
}

void UICollectionView::setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  UIScrollView::setDelegate(delegate_.lock());
  // The layout is handed this view and can reach the delegate through it, so frames made under the
  // former delegate are dropped. The counts come from the data source and stay.
  layoutPending_ = true;
  setNeedsLayout();
}

void UICollectionView::registerClassForCellWithReuseIdentifier(CellFactory factory, const std::string& identifier) {
  factories_[identifier] = std::move(factory);
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCellWithReuseIdentifierForIndexPath(
    const std::string& identifier, const NSIndexPath& /*indexPath*/) {
  auto pooled = pool_.find(identifier);
  if (pooled != pool_.end() && !pooled->second.empty()) {
    // The cell pooled last is handed out first. Only pooled cells get prepareForReuse; one fresh
    // from the factory does not.
    auto cell = pooled->second.back();
    pooled->second.pop_back();
    cell->prepareForReuse();
    return cell;
  }
  auto it = factories_.find(identifier);
  // An empty factory counts as none registered, since calling an empty std::function would throw a
  // different exception.
  if (it == factories_.end() || !it->second) {
    ZuException::throwExceptionWithNameReason("NSInternalInconsistencyException",
                                              "unable to dequeue a cell with identifier " + identifier);
  }
  auto cell = it->second();
  // recycle pools a cell by this identifier, so a cell that was made without a dequeue has none
  // and is let go instead. A null from the factory is passed on to the caller.
  if (cell) cell->reuseIdentifier_ = identifier;
  return cell;
}

void UICollectionView::registerClassForSupplementaryViewOfKindWithReuseIdentifier(SupplementaryViewFactory factory,
                                                                                 const std::string& kind,
                                                                                 const std::string& identifier) {
  // The key is the pair, so headers and footers can share an identifier and still have separate
  // factories and pools.
  supplementaryFactories_[{kind, identifier}] = std::move(factory);
}

std::shared_ptr<UICollectionReusableView>
UICollectionView::dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(const std::string& kind,
                                                                                      const std::string& identifier,
                                                                                      const NSIndexPath& /*indexPath*/) {
  // Follows the same steps as the cell dequeue, but a pooled view is found only under the kind it
  // was shown as.
  auto pooled = supplementaryPool_.find({kind, identifier});
  if (pooled != supplementaryPool_.end() && !pooled->second.empty()) {
    auto view = pooled->second.back();
    pooled->second.pop_back();
    view->prepareForReuse();
    return view;
  }
  auto it = supplementaryFactories_.find({kind, identifier});
  if (it == supplementaryFactories_.end() || !it->second) {
    ZuException::throwExceptionWithNameReason("NSInternalInconsistencyException",
                                              "unable to dequeue a view of kind " + kind + " with identifier " +
                                                  identifier);
  }
  auto view = it->second();
  if (view) view->reuseIdentifier_ = identifier;
  return view;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::supplementaryViewForElementKindAtIndexPath(
    const std::string& kind, const NSIndexPath& indexPath) const {
  // Section views are stored under item 0, so the item given is ignored: the path {2, 7} finds the
  // view of section 2.
  auto it = visibleSupplementaryViews_.find({kind, NSIndexPath{indexPath.section, 0}});
  return it == visibleSupplementaryViews_.end() ? nullptr : it->second;
}

CGRect UICollectionView::frameForSupplementaryElementOfKindAtIndexPath(const std::string& kind,
                                                                      const NSIndexPath& indexPath) {
  ensureLayout();
  auto frames = supplementaryFrames_.find(kind);
  // The sign is checked before the cast, as a negative section would turn into a huge index. A
  // kind other than header or footer has no entry and gives the zero rectangle.
  if (frames == supplementaryFrames_.end() || indexPath.section < 0 ||
      indexPath.section >= static_cast<std::int64_t>(frames->second.size())) {
    return CGRectZero;
  }
  return frames->second[static_cast<std::size_t>(indexPath.section)];
}

void UICollectionView::recycleSupplementaryView(const std::string& kind,
                                                const std::shared_ptr<UICollectionReusableView>& view) {
  view->removeFromSuperview();
  if (view->reuseIdentifier()) supplementaryPool_[{kind, *view->reuseIdentifier()}].push_back(view);
}

void UICollectionView::layoutSupplementaryViews(const CGRect& visible) {
  auto source = dataSource();
  for (const auto& [kind, frames] : supplementaryFrames_) {
    for (std::size_t s = 0; s < frames.size(); ++s) {
      const CGRect frame = frames[s];
      const std::pair<std::string, NSIndexPath> key{kind, NSIndexPath{static_cast<std::int64_t>(s), 0}};
      auto shown = visibleSupplementaryViews_.find(key);
      // An empty frame means the section has no such view, so the data source is not asked for
      // one. The comparisons are strict: with 100 to 300 visible, a header from 60 to 100 only
      // touches the edge and is out of view.
      const bool inView = !frame.isEmpty() && frame.minY() < visible.maxY() && frame.maxY() > visible.minY() &&
                          frame.minX() < visible.maxX() && frame.maxX() > visible.minX();
      if (!inView) {
        if (shown != visibleSupplementaryViews_.end()) {
          // Must come before the erase, because it is passed a reference to the pointer inside the
          // map entry.
          recycleSupplementaryView(kind, shown->second);
          visibleSupplementaryViews_.erase(shown);
        }
        continue;
      }
      if (shown == visibleSupplementaryViews_.end()) {
        auto view = source ? source->collectionViewViewForSupplementaryElementOfKindAtIndexPath(*this, kind, key.second)
                           : nullptr;
        // Nothing is stored for a null view, so the data source is asked again at each pass while
        // the frame is in view. A view that was given is kept, and later passes only move it.
        if (!view) continue;
        addSubview(view);
        shown = visibleSupplementaryViews_.emplace(key, std::move(view)).first;
      }
      shown->second->setFrame(frame);
    }
  }
}

void UICollectionView::recycle(const std::shared_ptr<UICollectionViewCell>& cell) {
  cell->removeFromSuperview();
  // Clears the selected look, so that a reused cell does not carry it over to another item.
  cell->setSelected(false);
  if (cell->reuseIdentifier()) pool_[*cell->reuseIdentifier()].push_back(cell);
}

void UICollectionView::reloadData() {
  // The selected paths point at the old items and may mean others, or none, after the reload.
  selection_.clear();
  for (auto& [path, cell] : visibleCells_) recycle(cell);
  visibleCells_.clear();
  for (auto& [key, view] : visibleSupplementaryViews_) recycleSupplementaryView(key.first, view);
  visibleSupplementaryViews_.clear();
  // Two flags, because asking for a count clears only the first. The second keeps the frames stale
  // until ensureLayout runs. As nothing is asked here, several reloads in a row cost one round of
  // questions.
  reloadPending_ = true;
  layoutPending_ = true;
  setNeedsLayout();
}

void UICollectionView::ensureCounts() {
  if (!reloadPending_) return;
  // Cleared before the data source is asked, so that a source which asks this view for its counts
  // while answering returns from here instead of recursing without end.
  reloadPending_ = false;
  counts_.clear();
  auto source = dataSource();
  // Without a data source there are no sections, so the loop below never touches the null pointer.
  // Negative answers count as 0.
  const std::int64_t sections = source ? std::max<std::int64_t>(0, source->numberOfSectionsInCollectionView(*this)) : 0;
  for (std::int64_t s = 0; s < sections; ++s) {
    counts_.push_back(std::max<std::int64_t>(0, source->collectionViewNumberOfItemsInSection(*this, s)));
  }
}

void UICollectionView::ensureLayout() {
  ensureCounts();
  // Scrolling moves the bounds' origin but not their size, so it reuses the frames. Only a pending
  // change or a new size places the items again.
  if (!layoutPending_ && laidOutFor_ == bounds().size) return;
  // Cleared, and the size noted, before the layout runs: a call back into a method that needs the
  // frames then gets the previous ones instead of starting another layout.
  layoutPending_ = false;
  laidOutFor_ = bounds().size;
  auto result = layout_->layoutItems(*this, laidOutFor_);
  frames_ = std::move(result.frames);
  supplementaryFrames_[kElementKindSectionHeader] = std::move(result.headers);
  supplementaryFrames_[kElementKindSectionFooter] = std::move(result.footers);
  setContentSize(result.contentSize);
}

std::int64_t UICollectionView::numberOfSections() {
  ensureCounts();
  return static_cast<std::int64_t>(counts_.size());
}

std::int64_t UICollectionView::numberOfItemsInSection(std::int64_t section) {
  ensureCounts();
  // The 0 for an unknown section also makes selectItemAtIndexPathAnimated refuse paths in it.
  if (section < 0 || section >= static_cast<std::int64_t>(counts_.size())) return 0;
  return counts_[static_cast<std::size_t>(section)];
}

CGRect UICollectionView::frameForItemAtIndexPath(const NSIndexPath& indexPath) {
  ensureLayout();
  if (indexPath.section < 0 || indexPath.section >= static_cast<std::int64_t>(frames_.size())) return CGRectZero;
  const auto& section = frames_[static_cast<std::size_t>(indexPath.section)];
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(section.size())) return CGRectZero;
  return section[static_cast<std::size_t>(indexPath.row)];
}

std::optional<NSIndexPath> UICollectionView::indexPathForItemAtPoint(CGPoint point) {
  ensureLayout();
  // Searches all items in order, in view or not, and the first hit wins where frames overlap. A
  // point in the spacing between items gives nullopt.
  for (std::size_t s = 0; s < frames_.size(); ++s) {
    for (std::size_t i = 0; i < frames_[s].size(); ++i) {
      if (frames_[s][i].containsPoint(point)) {
        return NSIndexPath{static_cast<std::int64_t>(s), static_cast<std::int64_t>(i)};
      }
    }
  }
  return std::nullopt;
}

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItemAtIndexPath(const NSIndexPath& indexPath) const {
  // Finds an item only while it has a cell on show; one scrolled out of view gives null even
  // though it exists.
  auto it = visibleCells_.find(indexPath);
  return it == visibleCells_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() const {
  std::vector<std::shared_ptr<UICollectionViewCell>> cells;
  for (const auto& [path, cell] : visibleCells_) cells.push_back(cell);
  return cells;
}

std::vector<NSIndexPath> UICollectionView::indexPathsForVisibleItems() const {
  std::vector<NSIndexPath> paths;
  for (const auto& [path, cell] : visibleCells_) paths.push_back(path);
  return paths;
}

void UICollectionView::scrollToItemAtIndexPathAnimated(const NSIndexPath& indexPath, bool animated) {
  const CGRect item = frameForItemAtIndexPath(indexPath);
  // An unknown path has the zero rectangle as its frame, so it leaves the offset alone.
  if (item.isEmpty()) return;
  const CGRect visible = bounds();
  CGPoint offset = visible.origin;
  if (item.minX() < offset.x) offset.x = item.minX();
  if (item.maxX() > offset.x + visible.width()) offset.x = item.maxX() - visible.width();
  // Moves no further than needed. With 0 to 200 in view, an item from 240 to 280 gives an offset
  // of 280 - 200 = 80. The far edge is tested last, so an item larger than the view ends up with
  // its far edge aligned.
  if (item.minY() < offset.y) offset.y = item.minY();
  if (item.maxY() > offset.y + visible.height()) offset.y = item.maxY() - visible.height();
  const UIEdgeInsets inset = contentInset();
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires. Content 120 wide in a view 200 wide without insets would give -80; the limit becomes
  // 0 and the content stays at its start.
  offset.x =
      std::clamp(offset.x, -inset.left, std::max(-inset.left, contentSize().width + inset.right - visible.width()));
  offset.y =
      std::clamp(offset.y, -inset.top, std::max(-inset.top, contentSize().height + inset.bottom - visible.height()));
  setContentOffsetAnimated(offset, animated);
}

void UICollectionView::layoutSubviews() {
  ensureLayout();
  // The bounds' origin is the scroll offset, so this rectangle can be compared directly with the
  // frames, which are in the content's coordinates.
  const CGRect visible = bounds();
  auto inView = [&](const CGRect& frame) {
    return frame.minX() < visible.maxX() && frame.maxX() > visible.minX() && frame.minY() < visible.maxY() &&
           frame.maxY() > visible.minY();
  };
  for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
    if (inView(frameForItemAtIndexPath(it->first))) {
      ++it;
      continue;
    }
    recycle(it->second);
    // erase returns the entry that follows, so the loop continues without using the removed
    // iterator.
    it = visibleCells_.erase(it);
  }
  layoutSupplementaryViews(visible);
  auto source = dataSource();
  auto watcher = delegate();
  // Each pass walks the frames of all items, so its cost grows with the whole content, while cells
  // are made only for those in view.
  for (std::size_t s = 0; s < frames_.size(); ++s) {
    for (std::size_t i = 0; i < frames_[s].size(); ++i) {
      const CGRect frame = frames_[s][i];
      if (!inView(frame)) continue;
      const NSIndexPath path{static_cast<std::int64_t>(s), static_cast<std::int64_t>(i)};
      // Looking up a new path creates a null entry, which is what marks the item as appearing. The
      // reference stays valid while other entries are added, as std::map does not move its
      // elements.
      auto& cell = visibleCells_[path];
      const bool appearing = !cell;
      if (appearing) {
        cell = source ? source->collectionViewCellForItemAtIndexPath(*this, path) : nullptr;
        // A data source that gives no cell gets an empty item rather than a crash.
        if (!cell) cell = std::make_shared<UICollectionViewCell>();
        addSubview(cell);
      }
      cell->setFrame(frame);
      // Set on each pass, because cells come out of the pool unselected and an item may have been
      // selected while it had no cell.
      cell->setSelected(selection_.contains(path));
      // Told once per appearance, after the cell has its frame and selected look, so the delegate
      // can still change both.
      if (appearing && watcher) watcher->collectionViewWillDisplayCellForItemAtIndexPath(*this, *cell, path);
    }
  }
}

void UICollectionView::showItemSelected(const NSIndexPath& indexPath, bool selected) {
  // An item out of view has no cell to update; layoutSubviews gives it the right look when it
  // scrolls in.
  if (auto cell = cellForItemAtIndexPath(indexPath)) cell->setSelected(selected);
}

void UICollectionView::selectItemAtIndexPathAnimated(const NSIndexPath& indexPath, bool /*animated*/) {
  // A path outside the counts is ignored without an error, which keeps items that do not exist out
  // of the selection.
  if (indexPath.row < 0 || indexPath.row >= numberOfItemsInSection(indexPath.section)) return;
  selection_.select(indexPath, allowsMultipleSelection_);
}

void UICollectionView::deselectItemAtIndexPathAnimated(const NSIndexPath& indexPath, bool /*animated*/) {
  selection_.set(indexPath, false);
}

// Does nothing at the start of a touch, as selection is decided where the touch ends.
void UICollectionView::touchesBegan(UITouch& /*touch*/) {}

void UICollectionView::touchesEnded(UITouch& touch) {
  // Keeps this view alive to the end of the method, even if a delegate call drops the last other
  // reference to it. It requires the view to be owned by a shared_ptr.
  auto keep = shared_from_this();
  auto path = indexPathForItemAtPoint(touch.locationInView(this));
  if (!path || !allowsSelection_) return;
  // Locked once for the whole tap, so the same delegate hears of the items deselected and selected
  // and cannot go away in between.
  auto watcher = delegate();
  selection_.tap(
      *path, allowsMultipleSelection_,
      [&](const NSIndexPath& p) {
        if (watcher) watcher->collectionViewDidDeselectItemAtIndexPath(*this, p);
      },
      [&](const NSIndexPath& p) {
        if (watcher) watcher->collectionViewDidSelectItemAtIndexPath(*this, p);
      });
}
