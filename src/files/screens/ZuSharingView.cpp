/*
 * Drives a collection view from three lists: sharingItems_ keeps what was last loaded, while
 * folders_ and files_ hold the part on display. Loading, searching and the end of a bulk download
 * lead to updateFilteredObjectsWithSharingItems, which refills those two lists and reloads the
 * grid. Section numbers depend on which lists are empty, so data source, layout and taps rely on
 * isFileSection. The callbacks given to the manager, the timer and the header hold the view weakly
 * and do nothing once it is gone. The factory has to build the view, since the methods use child
 * views that the bare constructor leaves null.
 */
#include "files/screens/ZuSharingView.h"

#include <algorithm>
#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "ui/ZuDropdownNotification.h"
#include "files/ZuSharingManager.h"
#include "files/screens/ZuSharingEmptyFolderView.h"
#include "files/screens/ZuSharingFileView.h"
#include "files/screens/ZuSharingFolderView.h"
#include "files/screens/ZuSharingHeaderView.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/ZuClock.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISearchBar.h"
#include "runtime/NSString.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

std::string sharingViewText(const std::string& key) {
  return NSBundle::mainBundle()->localizedStringForKeyValueTable(key, "", std::nullopt);
}

// Spaces and tabs off both ends.
std::string trimmedSearchText(const std::string& text) {
  // For "  ab " the first kept position is 2 and the last is 3, which gives a length of 2 and the
  // result "ab". Blanks between words stay.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::shared_ptr<ZuSharingView> ZuSharingView::initWithFrameItemPathFolderDocumentObjectIdOnDidSelectSharingItem(
    CGRect frame, std::string itemPath, std::optional<std::string> folderDocumentObjectId,
    OnDidSelectSharingItem onDidSelectSharingItem) {
  // The grid and the refresh control take the view as a shared pointer, and shared_from_this works
  // only once a shared_ptr owns the object. The set-up therefore happens here and not in the
  // constructor.
  auto view = std::make_shared<ZuSharingView>(frame);
  // Without an active Lokari the manager stays null. The view is still built, and loadItems then
  // ends without items.
  if (ZuStatic::hasActiveLokari()) view->sharingManager_ = ZuStatic::lokari()->getSharingManager();
  view->itemPath_ = itemPath.empty() ? ZuSharingManager::kRootPath : std::move(itemPath);
  view->folderDocumentObjectId_ = std::move(folderDocumentObjectId);
  view->onDidSelectSharingItem_ = std::move(onDidSelectSharingItem);

  view->sharingSearchBarView_ = std::make_shared<UIView>(CGRect{0, 0, frame.width(), 0});
  view->sharingSearchBarView_->setHidden(true);
  view->sharingSearchBarView_->setClipsToBounds(true);
  view->addSubview(view->sharingSearchBarView_);
  auto layout = std::make_shared<UICollectionViewFlowLayout>();
  layout->setSectionInset({view->sectionPadding_, view->sectionPadding_, view->sectionPadding_, view->sectionPadding_});
  view->collectionView_ = std::make_shared<UICollectionView>(CGRect{CGPointZero, frame.size}, layout);
  view->collectionView_->setAlwaysBounceVertical(true);
  auto& grid = *view->collectionView_;
  grid.registerClassForCellWithReuseIdentifier([] { return std::make_shared<ZuSharingFolderView>(); },
                                               ZuSharingFolderView::kReuseIdentifier);
  grid.registerClassForCellWithReuseIdentifier([] { return std::make_shared<ZuSharingFileView>(); },
                                               ZuSharingFileView::kReuseIdentifier);
  grid.registerClassForSupplementaryViewOfKindWithReuseIdentifier(
      [] { return std::make_shared<ZuSharingHeaderView>(); }, UICollectionView::kElementKindSectionHeader,
      ZuSharingHeaderView::kReuseIdentifier);
  grid.registerClassForSupplementaryViewOfKindWithReuseIdentifier(
      [] { return std::make_shared<ZuSharingEmptyFolderView>(); }, UICollectionView::kElementKindSectionFooter,
      ZuSharingEmptyFolderView::kReuseIdentifier);
  grid.registerClassForSupplementaryViewOfKindWithReuseIdentifier(
      [] { return std::make_shared<ZuSharingFooterView>(); }, UICollectionView::kElementKindSectionFooter,
      ZuSharingFooterView::kReuseIdentifier);
  grid.setDataSource(view);
  grid.setDelegate(view);
  view->refreshControl_ = std::make_shared<UIRefreshControl>();
  view->refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  view->refreshControl_->addTargetActionForControlEvents(view, &ZuSharingView::loadItems, UIControlEventValueChanged);
  grid.setRefreshControl(view->refreshControl_);
  view->addSubview(view->collectionView_);
  view->noItemsView_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, frame.width(), 1}, sharingViewText("NoNewsItems"));
  view->loadingView_ = ZuLoadingView::loadingViewWithFrame(CGRect{CGPointZero, frame.size});
  view->addSubview(view->loadingView_);
  // Comes last because it uses the manager, the path, the refresh control, the loading view and
  // the grid, and may fill the grid before it returns.
  view->loadItems();
  return view;
}

ZuSharingView::ZuSharingView(CGRect frame) : UIView(frame) {}

std::weak_ptr<ZuSharingView> ZuSharingView::weakSelf() {
  return std::static_pointer_cast<ZuSharingView>(shared_from_this());
}

void ZuSharingView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGRect area = bounds();
  // displaySearchBar unhides the bar before activateSearch sets the flag, so either sign is enough
  // to reserve the 44 points. In a view 600 high the grid then gets 556 points from y 44, and
  // without the bar all 600.
  const CGFloat searchHeight = isSearchBarVisible_ || !sharingSearchBarView_->isHidden() ? kSearchBarHeight : 0;
  sharingSearchBarView_->setFrame({0, 0, area.width(), searchHeight});
  collectionView_->setFrame({0, searchHeight, area.width(), area.height() - searchHeight});
  loadingView_->setFrame(area);
}

// ---- Loading

void ZuSharingView::loadItems() {
  // Read once and captured for the answer: a pull shows its own spinner, so the loading view is
  // left alone for that whole run.
  const bool refreshing = refreshControl_->isRefreshing();
  if (!refreshing) loadingView_->show();
  if (!sharingManager_) {
    loadingView_->hide();
    endRefreshing();
    return;
  }
  auto stored = sharingManager_->getSharingItemsWithItemPathFolderDocumentObjectId(itemPath_, folderDocumentObjectId_);
  // Stored items go on display before the query starts, so they cannot overwrite its newer answer.
  // With nothing stored, the loading view stays up until the answer comes.
  if (!stored.empty()) {
    if (!refreshing) loadingView_->hide();
    loadedItems(stored);
  }
  auto weak = weakSelf();
  sharingManager_->querySharingItemsWithItemPathFolderDocumentObjectIdSkipRowCountMaxRowCountOnQuerySharingItems(
      itemPath_, folderDocumentObjectId_, 0, -1,
      [weak, refreshing](const std::optional<Items>& items, const std::optional<ZuException>& error) {
        auto self = weak.lock();
        if (!self) return;
        if (!refreshing) self->loadingView_->hide();
        // An error leaves the lists as they are, so stored items stay on display. The refresh
        // control is released below in either case.
        if (error) {
          ZuFailureNotice::showBanner("LoadingFilesFailed",
                                      "The files could not be loaded. Check the connection, then pull the list down to try again.",
                                      *error, "[ZuSharingView] Items");
        } else if (items) {
          self->loadedItems(*items);
        }
        self->endRefreshing();
      });
}

void ZuSharingView::loadedItems(const Items& items) {
  sharingItems_ = items;
  // A refresh during a search puts the new items through the current search text, so the filter is
  // not lost.
  if (isSearchBarVisible_) {
    searchSharingItems();
  } else {
    updateFilteredObjectsWithSharingItems(sharingItems_);
  }
}

void ZuSharingView::updateFilteredObjectsWithSharingItems(const Items& items) {
  folders_.clear();
  files_.clear();
  for (const auto& item : items) {
    // Each list keeps the incoming order. An item of neither type is left out of the grid.
    if (item->itemType() == ZuSharingItem::kFolder) folders_.push_back(item);
    if (item->itemType() == ZuSharingItem::kFile) files_.push_back(item);
  }
  collectionView_->reloadData();
}

void ZuSharingView::endRefreshing() {
  refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  refreshControl_->endRefreshing();
}

// ---- Collection

bool ZuSharingView::isFileSection(std::int64_t section) const {
  // Files take section 1 below folders, and section 0 when there are no folders; without files no
  // section is theirs. Three folders and two files give sections 0 and 1, two files alone just
  // section 0.
  return !files_.empty() && section == (folders_.empty() ? 0 : 1);
}

const std::shared_ptr<ZuSharingItem>* ZuSharingView::itemAt(const NSIndexPath& indexPath) const {
  // The result points into folders_ or files_ and dangles after the next refill, so a caller that
  // goes on to run other code has to copy the item first.
  const Items& items = isFileSection(indexPath.section) ? files_ : folders_;
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(indexPath.row)];
}

std::int64_t ZuSharingView::numberOfSectionsInCollectionView(UICollectionView& /*collectionView*/) {
  const std::int64_t sections = (folders_.empty() ? 0 : 1) + (files_.empty() ? 0 : 1);
  // One section stays even when both lists are empty, because the footer with the empty text needs
  // a section to belong to.
  return std::max<std::int64_t>(sections, 1);
}

std::int64_t ZuSharingView::collectionViewNumberOfItemsInSection(UICollectionView& /*collectionView*/,
                                                                std::int64_t section) {
  if (isFileSection(section)) return static_cast<std::int64_t>(files_.size());
  return section == 0 ? static_cast<std::int64_t>(folders_.size()) : 0;
}

std::shared_ptr<UICollectionViewCell> ZuSharingView::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                         const NSIndexPath& indexPath) {
  const auto* item = itemAt(indexPath);
  if (isFileSection(indexPath.section)) {
    auto tile = std::static_pointer_cast<ZuSharingFileView>(
        collectionView.dequeueReusableCellWithReuseIdentifierForIndexPath(ZuSharingFileView::kReuseIdentifier, indexPath));
    if (item) tile->setSharingItem(*item);
    return tile;
  }
  auto tile = std::static_pointer_cast<ZuSharingFolderView>(
      collectionView.dequeueReusableCellWithReuseIdentifierForIndexPath(ZuSharingFolderView::kReuseIdentifier, indexPath));
  if (item) tile->setSharingItem(*item);
  return tile;
}

std::shared_ptr<UICollectionReusableView> ZuSharingView::collectionViewViewForSupplementaryElementOfKindAtIndexPath(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
  if (kind == UICollectionView::kElementKindSectionHeader) {
    // Goes with the height of 0 that the layout gets for the same section. The two tests have to
    // stay alike, or the layout would reserve room for a header that is not supplied.
    if (!isFileSection(indexPath.section)) return nullptr;
    auto header = std::static_pointer_cast<ZuSharingHeaderView>(
        collectionView.dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(
            kind, ZuSharingHeaderView::kReuseIdentifier, indexPath));
    header->setHasDownloadsAvailable(sharingManager_ &&
                                     sharingManager_->hasDownloadsAvailableWithItemPathFolderDocumentObjectId(
                                         itemPath_, folderDocumentObjectId_));
    // The header owns this handler, so a strong pointer to the header inside it would form a cycle
    // and keep the header from being freed.
    std::weak_ptr<ZuSharingHeaderView> weakHeader = header;
    auto weak = weakSelf();
    header->setOnDownloadAll([weak, weakHeader] {
      if (auto self = weak.lock()) self->downloadAll(weakHeader);
    });
    return header;
  }
  if (folders_.empty() && files_.empty()) {
    auto empty = std::static_pointer_cast<ZuSharingEmptyFolderView>(
        collectionView.dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(
            kind, ZuSharingEmptyFolderView::kReuseIdentifier, indexPath));
    empty->setDescriptionText(sharingViewText(isSearchBarVisible_ ? "NoResults" : "NoNewsItems"));
    return empty;
  }
  return collectionView.dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(
      kind, ZuSharingFooterView::kReuseIdentifier, indexPath);
}

std::optional<CGSize> ZuSharingView::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                                               UICollectionViewFlowLayout& /*layout*/,
                                                                               const NSIndexPath& /*indexPath*/) {
  const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
  const bool pad = UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad;
  // A pad 768 points wide gives 768 / 2 - 15 - 5 = 364, so two tiles and the two 15-point insets
  // leave 10 points between the tiles. A phone 320 points wide gets one tile of 290 per row.
  return CGSize{pad ? screenWidth / 2 - sectionPadding_ - 5 : screenWidth - 2 * sectionPadding_, kTileHeight};
}

std::optional<CGSize> ZuSharingView::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView& collectionView, UICollectionViewFlowLayout& /*layout*/, std::int64_t section) {
  if (!isFileSection(section)) return CGSize{collectionView.width(), 0};
  CGFloat height = ZuSharingHeaderView::kTitleHeight;
  // The header view is told the same answer when it is supplied. Height and flag have to agree, or
  // the row would cover the 37 points the title needs or leave them blank.
  if (sharingManager_ &&
      sharingManager_->hasDownloadsAvailableWithItemPathFolderDocumentObjectId(itemPath_, folderDocumentObjectId_)) {
    height += ZuSharingHeaderView::kDownloadRowHeight;
  }
  // A files section at the top gets 20 more points, which end up above the title because the
  // header lays out from its bottom. With downloads that makes 19 + 37 + 20 = 76, and below
  // folders 56.
  if (section == 0) height += 20;
  return CGSize{collectionView.width(), height};
}

std::optional<CGSize> ZuSharingView::collectionViewLayoutReferenceSizeForFooterInSection(
    UICollectionView& collectionView, UICollectionViewFlowLayout& /*layout*/, std::int64_t /*section*/) {
  if (folders_.empty() && files_.empty()) return noItemsView_->bounds().size;
  return CGSize{collectionView.width(), 1};
}

std::shared_ptr<ZuSharingHeaderView> ZuSharingView::filesHeader() const {
  const std::int64_t section = folders_.empty() ? 0 : 1;
  return std::dynamic_pointer_cast<ZuSharingHeaderView>(
      collectionView_->supplementaryViewForElementKindAtIndexPath(UICollectionView::kElementKindSectionHeader,
                                                                  {section, 0}));
}

void ZuSharingView::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                           const NSIndexPath& indexPath) {
  collectionView.deselectItemAtIndexPathAnimated(indexPath, false);
  const auto* found = itemAt(indexPath);
  if (!found) return;
  // Copying the shared pointer keeps the item alive for the download's callback, even if a reload
  // refills files_ in the meantime.
  const auto item = *found;
  auto tile = std::dynamic_pointer_cast<ZuSharingFileView>(collectionView.cellForItemAtIndexPath(indexPath));
  // A download here needs three things: a file, a download available for it, and a file tile on
  // display to run it. Folders, files with no download available and files whose tile is not found
  // go straight to the handler.
  if (item->itemType() != ZuSharingItem::kFile || !item->hasDownloadAvailable() || !tile) {
    if (onDidSelectSharingItem_) onDidSelectSharingItem_(item);
    return;
  }
  auto weak = weakSelf();
  tile->downloadFileWithItemPathFolderDocumentObjectIdOnDownloadedFile(
      sharingManager_, itemPath_, folderDocumentObjectId_,
      [weak, item](bool downloaded, const std::optional<ZuException>& error) {
        auto self = weak.lock();
        if (!self) return;
        if (downloaded) {
          if (self->onDidSelectSharingItem_) self->onDidSelectSharingItem_(item);
          return;
        }
        // The reason is put on the item before the manager receives it, so the update carries it.
        // The selection handler is not run after a failure, and without an exception the reason is
        // empty.
        item->setItemDownloadFailedReason(error ? error->reason() : "");
        self->sharingManager_->updateSharingItemWithItemPathFolderDocumentObjectIdSharingItem(
            self->itemPath_, self->folderDocumentObjectId_, item);
        ZuDropdownNotification::showDescriptionNotificationWithDescription(
            sharingViewText("DownloadingDocumentFailed"));
      });
}

// ---- Download all

void ZuSharingView::downloadAll(const std::weak_ptr<ZuSharingHeaderView>& header) {
  if (!sharingManager_) return;
  auto weak = weakSelf();
  sharingManager_->downloadAllFilesWithItemPathFolderDocumentObjectIdOnDownloadedAllFilesOnDownloadStateUpdate(
      itemPath_, folderDocumentObjectId_,
      [weak, header](const std::optional<ZuException>& error) {
        auto self = weak.lock();
        if (!self) return;
        // An error does not end the callback: the list and the header are refreshed either way,
        // since some files may have arrived before the failure.
        if (error) {
          ZuFailureNotice::showBanner("DownloadingDocumentFailed", "The file could not be downloaded.", *error,
                                      "[ZuSharingView] Download all");
        }
        self->loadedItems(self->sharingManager_->getSharingItemsWithItemPathFolderDocumentObjectId(
            self->itemPath_, self->folderDocumentObjectId_));
        // The header may be gone by now. If it is still there, this call also replaces the
        // "DownloadingAllFiles" text that the tap left on it.
        if (auto shown = header.lock()) {
          shown->setHasDownloadsAvailable(self->sharingManager_->hasDownloadsAvailableWithItemPathFolderDocumentObjectId(
              self->itemPath_, self->folderDocumentObjectId_));
        }
      },
      // The position counts the folders too: the update finds the tile by
      // the item's name.
      [weak](std::int64_t /*index*/, const std::shared_ptr<ZuSharingItem>& item, std::int32_t state,
             const std::optional<ZuException>& error) {
        auto self = weak.lock();
        if (!self || !item) return;
        // Tiles out of view are not among the visible cells and get no state here. For a folder
        // tile the cast gives null, and it is skipped.
        for (const auto& cell : self->collectionView_->visibleCells()) {
          auto tile = std::dynamic_pointer_cast<ZuSharingFileView>(cell);
          if (tile && tile->sharingItem() && tile->sharingItem()->itemName() == item->itemName()) {
            tile->setDownloadStateException(state, error);
          }
        }
      });
}

// ---- Search

void ZuSharingView::toggleSearchBar() {
  if (isSearchBarVisible_) {
    hideSearchBar();
  } else {
    displaySearchBar();
  }
}

void ZuSharingView::displaySearchBar() {
  if (!searchBar_) {
    auto row = std::make_shared<UIView>(CGRect{0, 0, width(), kSearchBarHeight});
    row->setBackgroundColor(UIColor::colorFromHex("c6c6cb"));
    cancelSearchButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    cancelSearchButton_->setTitleForState(sharingViewText("Cancel"), UIControlStateNormal);
    cancelSearchButton_->titleLabel()->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
    cancelSearchButton_->sizeToFit();
    // With a title 45 points wide in a view of 320, buttonWidth is 65 and the button runs from 250
    // to 315, which leaves 5 points at the right edge. The search bar is 255 wide. Taking half the
    // button's height from 22 centres it in the 44-point row.
    const CGFloat buttonWidth = cancelSearchButton_->width() + 20;
    cancelSearchButton_->setFrame({width() - (cancelSearchButton_->width() + 25),
                                   22 - cancelSearchButton_->height() / 2, buttonWidth,
                                   cancelSearchButton_->height()});
    cancelSearchButton_->addTargetActionForControlEvents(weakSelf().lock(), &ZuSharingView::hideSearchBar,
                                                         UIControlEventTouchUpInside);
    searchBar_ = std::make_shared<UISearchBar>(CGRect{0, 0, width() - buttonWidth, kSearchBarHeight});
    searchBar_->setDelegate(weakSelf());
    row->addSubview(searchBar_);
    row->addSubview(cancelSearchButton_);
    sharingSearchBarView_->addSubview(row);
  }
  sharingSearchBarView_->setHidden(false);
  setNeedsLayout();
  // Forces the layout now, so the grid already has its lower position and smaller height when the
  // scroll below starts.
  layoutIfNeeded();
  collectionView_->scrollRectToVisibleAnimated({0, 0, 1, 1}, true);
  // The keyboard waits for the scroll to the top: 0.4 s when the offset is beyond 1000 points,
  // otherwise 0.1 s.
  const double delay = collectionView_->contentOffset().y > 1000 ? 0.4 : 0.1;
  NSRunLoop::mainRunLoop()->performAfterDelay<ZuSharingView>(
      std::static_pointer_cast<ZuSharingView>(shared_from_this()), ZuClock::seconds(delay),
      [](ZuSharingView& view) { view.activateSearch(); });
}

void ZuSharingView::activateSearch() {
  collectionView_->scrollRectToVisibleAnimated({0, 0, 1, 1}, true);
  searchBar_->becomeFirstResponder();
  // From here on reloaded items pass through the filter, and an empty grid says "NoResults".
  isSearchBarVisible_ = true;
}

void ZuSharingView::hideSearchBar() {
  if (searchBar_) {
    searchBar_->setText("");
    // UIKit reports typing to the delegate but not a text set in code, so the delegate method is
    // called by hand. It empties searchValue_ at once, and the full list returns when the 0.5 s
    // timer fires.
    searchBarTextDidChange(*searchBar_, "");
    searchBar_->resignFirstResponder();
  }
  sharingSearchBarView_->setHidden(true);
  isSearchBarVisible_ = false;
  setNeedsLayout();
}

void ZuSharingView::searchBarTextDidChange(UISearchBar& /*searchBar*/, const std::string& searchText) {
  searchValue_ = trimmedSearchText(searchText);
  // A single character would match too much to be worth a search.
  if (searchValue_.empty() || searchValue_.size() > 1) resetSearchTimer();
}

void ZuSharingView::searchBarSearchButtonClicked(UISearchBar& searchBar) { searchBar.resignFirstResponder(); }

void ZuSharingView::resetSearchTimer() {
  // Dropping the waiting timer turns a burst of typing into one search: "re" at 0.2 s and "rep" at
  // 0.4 s lead to a single run at about 0.9 s.
  if (searchBarTimer_) searchBarTimer_->invalidate();
  auto weak = weakSelf();
  searchBarTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(ZuClock::seconds(0.5), false, [weak](NSTimer&) {
    if (auto self = weak.lock()) self->searchSharingItems();
  });
}

void ZuSharingView::searchSharingItems() {
  if (searchValue_.empty()) {
    updateFilteredObjectsWithSharingItems(sharingItems_);
    return;
  }
  const std::string wanted = NSString::lowercaseString(searchValue_);
  Items found;
  // Searches the full loaded list and not the tiles on display, so deleting letters brings items
  // back. Both sides are in lower case and the text may stand anywhere in the name: "REP" finds
  // "Annual Report.pdf". Folders and files are filtered alike.
  for (const auto& item : sharingItems_) {
    if (NSString::lowercaseString(item->itemName()).find(wanted) != std::string::npos) found.push_back(item);
  }
  updateFilteredObjectsWithSharingItems(found);
}

// ---- Keyboard

void ZuSharingView::setBottomInset(CGFloat inset) {
  // Starts from the current insets so that the other three sides keep their values. The scroll
  // indicator gets the same bottom, or it would run on behind the keyboard.
  UIEdgeInsets insets = collectionView_->contentInset();
  insets.bottom = inset;
  collectionView_->setContentInset(insets);
  collectionView_->setScrollIndicatorInsets({0, 0, inset, 0});
}

void ZuSharingView::keyboardWillShow(const NSNotification& notification) {
  // A null view stands for window coordinates. The keyboard's frame has to be in the grid's own
  // coordinates, because the grid's bounds move with its scroll offset. A keyboard that covers the
  // lowest 216 points of the grid gives an overlap, and so an inset, of 216.
  const CGRect keyboard =
      collectionView_->convertRectFromView(UIKeyboard::frameEndOfNotification(notification), nullptr);
  const CGRect overlap = CGRectIntersection(keyboard, collectionView_->bounds());
  // A keyboard that does not reach the grid leaves the inset unchanged.
  if (overlap.isEmpty()) return;
  setBottomInset(overlap.height());
}

void ZuSharingView::keyboardWillHide(const NSNotification& /*notification*/) { setBottomInset(0); }
