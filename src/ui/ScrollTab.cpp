/*
 * Shows the titles of a config as a row or column of tabs in a collection view, for which it is
 * both data source and delegate. setConfig() connects the two, and render() carries the config's
 * settings into the layout, reloads the cells and restores the selection from index_. Taps and
 * setConfig() tell onDidSelectTab_, while setIndex() by itself changes the selection silently.
 * fillCell() serves both the cells on show and the measuring of their size, so the two agree.
 */
#include "ui/ScrollTab.h"

// Members are initialised in the order of their declaration, so layout_ must be declared before
// collectionView_, which is built with it.
ScrollTab::ScrollTab(CGRect frame)
    : UIView(frame),
      layout_(std::make_shared<UICollectionViewFlowLayout>()),
      collectionView_(std::make_shared<UICollectionView>(CGRect{0, 0, frame.width(), frame.height()}, layout_)) {
  collectionView_->setBackgroundColor(UIColor::clearColor());
  collectionView_->setBounces(false);
  // Cells dequeued under this identifier are cast to ScrollTabCell without a check, so the factory
  // has to make that type.
  collectionView_->registerClassForCellWithReuseIdentifier([] { return std::make_shared<ScrollTabCell>(); }, kCellId);
  addSubview(collectionView_);
}

void ScrollTab::layoutSubviews() { collectionView_->setFrame(bounds()); }

void ScrollTab::setIndex(std::int64_t index) {
  // The index is stored even when no title matches it or no config is set yet; a later setConfig()
  // then picks it up.
  index_ = index;
  render();
}

void ScrollTab::setConfig(std::shared_ptr<ScrollTabConfig> config) {
  config_ = std::move(config);
  // The grid asks only once there is something to show.
  auto self = std::static_pointer_cast<ScrollTab>(shared_from_this());
  // Taking a shared pointer to itself needs an owner, which does not exist yet while the
  // constructor runs. config_ is already set here, because the answers to the grid are read from
  // it.
  collectionView_->setDataSource(std::static_pointer_cast<UICollectionViewDataSource>(self));
  collectionView_->setDelegate(std::static_pointer_cast<UICollectionViewDelegate>(self));
  render();
  // A caller that kept the index past the new titles gets no call.
  if (onDidSelectTab_ && hasTitleAt(index_)) onDidSelectTab_(config_->items[static_cast<std::size_t>(index_)], index_);
}

void ScrollTab::render() {
  if (!config_) return;
  // Set first, because the next line reads the colour back from this view.
  setBackgroundColor(config_->unselectedBackgroundColor);
  collectionView_->setBackgroundColor(backgroundColor());
  layout_->setMinimumLineSpacing(config_->itemPad);
  layout_->setMinimumInteritemSpacing(config_->itemPad);
  layout_->setScrollDirection(config_->layoutIsVertical ? UICollectionViewScrollDirection::Vertical
                                                        : UICollectionViewScrollDirection::Horizontal);
  collectionView_->setShowsHorizontalScrollIndicator(config_->showScrollIndicator);
  collectionView_->setShowsVerticalScrollIndicator(config_->showScrollIndicator);
  // Reloading drops the grid's selection, so selecting has to come after it. Selecting from code
  // does not call the delegate's did-select method, so this does not lead back into setIndex().
  collectionView_->reloadData();
  // The grid's own selection decides how its cells show.
  if (hasTitleAt(index_))
    collectionView_->selectItemAtIndexPathAnimated(NSIndexPath::indexPathForItemInSection(index_, 0), false);
}

bool ScrollTab::hasTitleAt(std::int64_t row) const {
  // The config is checked before its items are read, and negative rows are refused before callers
  // cast them to an unsigned index.
  return config_ && row >= 0 && row < static_cast<std::int64_t>(config_->items.size());
}

// Needs a config. Attributed titles take precedence row by row: with two of them and three plain
// titles, row 2 falls through to its plain one.
void ScrollTab::fillCell(ScrollTabCell& cell, std::int64_t row) const {
  cell.setTab(config_);
  // Comes before the title is chosen, since isSelected() decides between the two attributed
  // versions.
  cell.setSelected(row == index_);
  const auto& attributed = config_->attributedItems();
  if (!attributed.empty() && row >= 0 && row < static_cast<std::int64_t>(attributed.size())) {
    const auto& item = attributed[static_cast<std::size_t>(row)];
    cell.button()->setAttributedTitleForState(cell.isSelected() ? item.selected() : item.unSelected(),
                                              UIControlStateNormal);
    return;
  }
  // Cells are reused, so an attributed title left from another row must be cleared before the
  // plain one is set.
  cell.button()->setAttributedTitleForState(std::nullopt, UIControlStateNormal);
  cell.setTitle(hasTitleAt(row) ? config_->items[static_cast<std::size_t>(row)] : std::string());
}

std::int64_t ScrollTab::collectionViewNumberOfItemsInSection(UICollectionView& /*collectionView*/,
                                                             std::int64_t /*section*/) {
  return config_ ? static_cast<std::int64_t>(config_->items.size()) : 0;
}

std::shared_ptr<UICollectionViewCell> ScrollTab::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                      const NSIndexPath& indexPath) {
  auto cell = std::static_pointer_cast<ScrollTabCell>(
      collectionView.dequeueReusableCellWithReuseIdentifierForIndexPath(kCellId, indexPath));
  fillCell(*cell, indexPath.row);
  return cell;
}

std::optional<CGSize> ScrollTab::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                                            UICollectionViewFlowLayout& /*layout*/,
                                                                            const NSIndexPath& indexPath) {
  if (!config_) return std::nullopt;
  // In a vertical layout itemWidth serves as the height of a tab, and the tab takes the full
  // width.
  if (config_->layoutIsVertical) return CGSize{width(), config_->itemWidth};
  // A cell of its own, so that the cells in view stay as they are.
  ScrollTabCell sizing;
  fillCell(sizing, indexPath.row);
  auto& button = *sizing.button();
  button.sizeToFit();
  // The padding counts twice, once in the button and once around it: a title that fits in 50
  // points with an itemPad of 8 gives a button of 66 and a cell of 82.
  button.setFrame({button.origin(), {button.width() + 2 * config_->itemPad, height()}});
  return CGSize{button.width() + 2 * config_->itemPad, height()};
}

void ScrollTab::collectionViewDidSelectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                       const NSIndexPath& indexPath) {
  // The index changes before the callback, so code called from there already finds the new
  // selection. Tapping the current tab reports it again.
  setIndex(indexPath.row);
  if (onDidSelectTab_ && hasTitleAt(indexPath.row))
    onDidSelectTab_(config_->items[static_cast<std::size_t>(indexPath.row)], indexPath.row);
}
