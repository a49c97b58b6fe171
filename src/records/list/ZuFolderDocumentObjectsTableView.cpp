/*
 * Shows records in a table, or a document, for the config item of the selected segment, with
 * search, period and tag filters above. The factory builds the views, loadTableView() sets up the
 * segments and loads the first one, and loadConfigItemWithIndex() switches between them. Rows held
 * or stored are shown at once, and query replies pass through showLoadedRows() into sections_,
 * from which the table's data source methods read. selectedConfigItem_, folderDocumentObjects_ and
 * searchValue_ are shared by nearly all steps, so sections_ must be updated after they change and
 * before the table reloads. Delayed work and replies hold the list weakly.
 */
#include "records/list/ZuFolderDocumentObjectsTableView.h"

#include <algorithm>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVapraDocumentActionButtonState.h"
#include "app/ZuVapraStateManager.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/lists/KemDocumentTagsSelectedView.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UIViewController.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/list/ZuFolderDocumentObjectsHeaderView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSectionHeaderView.h"
#include "records/list/ZuFolderDocumentObjectsTableViewBadges.h"
#include "records/list/ZuFolderDocumentObjectsTableViewBarButtons.h"
#include "records/list/ZuFolderDocumentObjectsTableViewCreateForms.h"
#include "records/list/ZuFolderDocumentObjectsTableViewDrillDown.h"
#include "records/list/ZuFolderDocumentObjectsTableViewRecordUpdates.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSections.h"
#include "records/list/ZuFolderDocumentObjectsTableViewSwipes.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "records/list/ZuTableViewManager.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "runtime/NSDate.h"
#include "ui/HeskSegmentedControl.h"
#include "ui/KemLumoPeriodFilter.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"
#include "ui/ZuViewController.h"

namespace {

// The smallest height a table accepts for a header or footer it should not show.
constexpr CGFloat kNoSectionHeight = 0.01f;
// What a row that sizes itself counts for until it shows.
constexpr CGFloat kEstimatedRowHeight = 100;
constexpr CGFloat kSpinnerSide = 24;
constexpr auto kFormOpenDelay = std::chrono::milliseconds(50);
constexpr CGFloat kCancelButtonWidth = 80;
// The search bar shows after this long, longer when the table must first scroll far up.
constexpr double kActivateSearchDelay = 0.1;
constexpr double kActivateSearchDelayFarDown = 0.4;
constexpr CGFloat kFarDown = 1000;

// For "  ab " the first kept character is at 2 and the last at 3, so two characters are taken from
// 2. Text of nothing but white space returns early, because substr() would throw on npos.
std::string trimmedOfWhiteSpace(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Treats an absent text and an empty one alike, which lets callers fall through to the next choice
// with one test.
bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

ZuFolderDocumentObjectsTableView::ZuFolderDocumentObjectsTableView(
    Passkey, CGRect frame, std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config,
    const std::shared_ptr<UIViewController>& parentViewController)
    : UIView(frame), config_(std::move(config)), parentViewController_(parentViewController) {}

// commonInit() calls self(), and shared_from_this() works only once a shared_ptr owns the object.
// Calling it from the constructor would throw, so it runs here, after make_shared.
std::shared_ptr<ZuFolderDocumentObjectsTableView> ZuFolderDocumentObjectsTableView::tableViewWithConfigParentViewController(
    std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> config,
    const std::shared_ptr<UIViewController>& parentViewController) {
  auto list = std::make_shared<ZuFolderDocumentObjectsTableView>(Passkey{}, CGRectZero, std::move(config),
                                                                 parentViewController);
  list->commonInit();
  return list;
}

// Needs the list to be owned by a shared_ptr already. The cast from the base view's pointer is
// unchecked, which holds because this object is of that very class.
std::shared_ptr<ZuFolderDocumentObjectsTableView> ZuFolderDocumentObjectsTableView::self() {
  return std::static_pointer_cast<ZuFolderDocumentObjectsTableView>(shared_from_this());
}

// Builds the views and fetches the managers, but asks for no rows; that waits for loadTableView().
// The order matters towards the end: the tag filter and the create forms need the folder document
// manager, and loadHeaderView() needs the table.
void ZuFolderDocumentObjectsTableView::commonInit() {
  auto me = self();
  stateSegmentedControlView_ = std::make_shared<UIView>();
  segmentedControl_ = HeskSegmentedControl::initWithItems({});
  segmentedControl_->setBadgeAlignment(1);
  segmentedControl_->setBadgeBorderColor(KemColor::whiteBackgroundColor());
  segmentedControl_->setBadgeBorderWidth(1.0f);
  segmentedControl_->addTargetActionForControlEvents(me, &ZuFolderDocumentObjectsTableView::didSelectSegment,
                                                     UIControlEventValueChanged);
  stateSegmentedControlView_->addSubview(segmentedControl_);

  searchBarView_ = std::make_shared<UIView>();
  searchBarView_->setBackgroundColor(KemColor::appBackgroundColor());
  searchBarView_->setClipsToBounds(true);
  searchBar_ = std::make_shared<UISearchBar>();
  searchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  searchBar_->setDelegate(me);
  searchBarCancelButton_ = UIButton::buttonWithType(UIButtonType::System);
  searchBarCancelButton_->setTitleForState(ZuVapraSettings::localizedString("Cancel"), UIControlStateNormal);
  searchBarCancelButton_->setTitleColorForState(KemColor::appForegroundColor(), UIControlStateNormal);
  searchBarCancelButton_->addTargetActionForControlEvents(me, &ZuFolderDocumentObjectsTableView::hideSearchBar,
                                                          UIControlEventTouchUpInside);
  searchBarView_->addSubview(searchBar_);
  searchBarView_->addSubview(searchBarCancelButton_);
  periodFilterView_ = std::make_shared<UIView>();
  periodFilterView_->setClipsToBounds(true);

  tableView_ = std::make_shared<UITableView>();
  tableView_->setDataSource(me);
  tableView_->setDelegate(me);
  documentView_ = std::make_shared<UIView>();
  documentView_->setHidden(true);
  // The cast gives the braced list one element type, since the table's pointer is of a derived
  // class. Later subviews lie above earlier ones, so the strips come after the table and the
  // document.
  for (const auto& part : {std::static_pointer_cast<UIView>(tableView_), documentView_, searchBarView_, periodFilterView_,
                           stateSegmentedControlView_}) {
    addSubview(part);
  }

  hideNavigationBarBottomBorder();
  sections_.clear();
  // When this yields nothing the managers are not set here, which is why the methods that query or
  // store rows test the record manager first.
  if (auto lokari = ZuStatic::lokari()) {
    documentManager_ = lokari->getDocumentManager();
    folderDocumentObjectManager_ = lokari->getFolderDocumentObjectManager();
    folderDocumentManager_ = lokari->getFolderDocumentManager();
  }
  // Replaces the filter with one that has the manager, so it must follow the assignments above.
  tagFilter_ = ZuDocumentTagFilter(folderDocumentManager_);
  loadCreateFolderDocuments();
  loadHeaderView();
}

// Stacks the segment, period and search strips from the top and gives the table and the document
// the same remaining area. A strip is closed by setting its height to 0. The search controls keep
// their full height even then, and the strip's clipping hides them.
void ZuFolderDocumentObjectsTableView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGRect all = bounds();
  stateSegmentedControlView_->setFrame({0, 0, all.width(), segmentStripHeight_});
  // At a width of 320 the control is 304 wide, with 8 on either side. The list starts with an
  // empty frame, so the limit at 0 keeps the width from going negative before the first real
  // layout.
  segmentedControl_->setFrame({8, 6, std::max<CGFloat>(0, all.width() - 16), kSegmentStripHeight - 12});
  // The badges follow the control's place.
  if (segmentedControl_->badgeViews()) segmentedControl_->valueChanged();
  periodFilterView_->setFrame({0, segmentStripHeight_, all.width(), periodStripHeight_});
  if (periodFilter_) periodFilter_->setFrame(periodFilterView_->bounds());
  const CGFloat filtersBottom = segmentStripHeight_ + periodStripHeight_;
  searchBarView_->setFrame({0, filtersBottom, all.width(), searchStripHeight_});
  searchBar_->setFrame({0, 3, std::max<CGFloat>(0, all.width() - kCancelButtonWidth), kSearchStripHeight - 6});
  searchBarCancelButton_->setFrame({all.width() - kCancelButtonWidth, 3, kCancelButtonWidth, kSearchStripHeight - 6});
  const CGFloat top = filtersBottom + searchStripHeight_;
  const CGRect area{0, top, all.width(), std::max<CGFloat>(0, all.height() - top)};
  tableView_->setFrame(area);
  documentView_->setFrame(area);
  layoutHeaderView();
  // Starts under the filters and not under the search strip, so while it shows it covers an open
  // search bar as well.
  if (loadingView_) loadingView_->setFrame({0, filtersBottom, all.width(), std::max<CGFloat>(0, all.height() - filtersBottom)});
}

// Gives the header the table's width, asks for its preferred height at that width, and resizes the
// wrapper to match. If neither width nor height changed it stops, so an ordinary layout pass does
// not hand the table its header again.
void ZuFolderDocumentObjectsTableView::layoutHeaderView() {
  if (!headerView_ || !tableHeaderView_) return;
  const CGFloat width = tableView_->bounds().width();
  headerView_->setFrame({0, 0, width, tableHeaderView_->frame().height()});
  const CGFloat height = headerView_->preferredHeight();
  if (tableHeaderView_->frame().width() == width && tableHeaderView_->frame().height() == height) return;
  tableHeaderView_->setFrame({0, 0, width, height});
  headerView_->setFrame(tableHeaderView_->bounds());
  // The table places its rows below the header's new height.
  tableView_->setTableHeaderView(tableHeaderView_);
}

// ---- Set-up and segments

void ZuFolderDocumentObjectsTableView::setHostTitle(const std::string& title) const {
  if (auto screen = host()) screen->navigationItem()->setTitle(title);
}

// Sets the list up for its config and then loads the first item; without items it does nothing.
// The views that loading relies on are made here, so this has to run before rows are asked for.
void ZuFolderDocumentObjectsTableView::loadTableView() {
  if (!config_ || config_->configItems.empty()) return;
  const auto& first = config_->configItems.front();
  selectedConfigItem_ = first;
  auto screen = host();
  if (screen) {
    auto image = hasText(config_->titleImageName) ? UIImage::imageNamed(*config_->titleImageName) : nullptr;
    auto base = std::dynamic_pointer_cast<ZuViewController>(screen);
    // The first choice that can be used wins: an image on a screen that can take one, then the
    // config's title, then the first item's name. A name without its image, or a host of another
    // class, falls through to the texts.
    if (image && base) {
      base->setNavigationBarImage(image);
    } else if (hasText(config_->title)) {
      setHostTitle(*config_->title);
    } else if (hasText(first->configItemDisplayName)) {
      setHostTitle(*first->configItemDisplayName);
    }
  }

  // Rebuilt from empty so that a second set-up does not send the same values twice. What is
  // collected here goes along with each query through getRuleProperties(), for first and later
  // pages alike.
  ruleProperties_.clear();
  if (config_->parentFolderDocumentObject) {
    ruleProperties_.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(
        "FolderDocumentObjectId", config_->parentFolderDocumentObject->folderDocumentObjectId()));
  }
  ruleProperties_.push_back(ZuFolderDocumentObjectsTableViewRecordUpdates::drillPathValue(config_->selectedFolderDocumentObjectIds));

  // With a single item there is nothing to choose, so the strip takes no height and the table
  // moves up.
  if (config_->configItems.size() == 1) {
    segmentStripHeight_ = 0;
    stateSegmentedControlView_->setHidden(true);
  } else {
    segmentStripHeight_ = kSegmentStripHeight;
    stateSegmentedControlView_->setBackgroundColor(KemColor::appBackgroundColor());
    segmentedControl_->setTintColor(KemColor::appForegroundColor());
    // The selected segment's title in the strip's colour, on the tint.
    segmentedControl_->setSelectedTitleColor(KemColor::appBackgroundColor());
    segmentedControl_->removeAllSegments();
    std::int64_t index = 0;
    for (const auto& item : config_->configItems) {
      // Segments are inserted in config order, and a missing name still gets a segment with an
      // empty title. That keeps segment index and item index equal, which didSelectSegment()
      // relies on.
      segmentedControl_->insertSegmentWithTitleAtIndexAnimated(item->configItemDisplayName.value_or(""), index++, true);
    }
    segmentedControl_->setSelectedSegmentIndex(0);
    hideNavigationBarBottomBorder();
    badges_.updateBadges();
  }

  // The list is created with an empty frame and may not have been laid out yet, so the host's view
  // gives the size when there is a host.
  const CGFloat width = screen ? screen->view()->bounds().width() : bounds().width();
  const CGFloat height = screen ? screen->view()->bounds().height() : bounds().height();
  noItemsView_ = std::make_shared<ZuNoItemsView>(
      CGRect{0, 0, width, 1}, hasText(first->emptyTableViewText) ? *first->emptyTableViewText
                                                                : ZuVapraSettings::localizedString("NoMessages"));
  noResultsView_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, width, 1}, ZuVapraSettings::localizedString("NoResults"));
  tableView_->setBackgroundColor(noItemsView_->backgroundColor());

  refreshControl_ = std::make_shared<UIRefreshControl>();
  // A pull runs the same first-page load as the other paths. That method sees the control
  // refreshing and then leaves the loading view hidden.
  refreshControl_->addTargetActionForControlEvents(self(), &ZuFolderDocumentObjectsTableView::loadFolderDocumentObjects,
                                                   UIControlEventValueChanged);
  refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  tableView_->setRefreshControl(refreshControl_);

  loadingView_ = ZuLoadingView::loadingViewWithFrame({0, segmentStripHeight_, width, height - segmentStripHeight_});
  addSubview(loadingView_);
  setNeedsLayout();
  barButtons_.setNavigationBarButtons();
  // Comes last because it uses the placeholder, the refresh control and the loading view made
  // above.
  loadConfigItemWithIndex(0);
}

// Drops the section state of the segment being left before the new item is loaded.
void ZuFolderDocumentObjectsTableView::didSelectSegment() {
  sections_.clear();
  loadConfigItemWithIndex(segmentedControl_->selectedSegmentIndex());
}

// Makes the item at this index the selected one and shows its document or its rows. An index
// outside the items, such as -1 when no segment is selected, changes nothing.
void ZuFolderDocumentObjectsTableView::loadConfigItemWithIndex(std::int64_t index) {
  if (!config_ || index < 0 || index >= static_cast<std::int64_t>(config_->configItems.size())) return;
  auto item = config_->configItems[static_cast<std::size_t>(index)];
  selectedConfigItem_ = item;
  barButtons_.setNavigationBarButtons();
  if (!hasText(config_->title) && hasText(item->configItemDisplayName)) setHostTitle(*item->configItemDisplayName);
  // Both areas are hidden first, and each branch shows just its own. The period strip is closed
  // likewise and opened again below if the new item has a period filter.
  tableView_->setHidden(true);
  documentView_->setHidden(true);
  hidePeriodFilterView();
  tableView_->setSeparatorStyle(item->tableViewSeparatorStyle == 0 ? UITableViewCellSeparatorStyle::None
                                                                   : UITableViewCellSeparatorStyle::SingleLine);
  if (item->displayMode == ConfigItem::kDisplayModeDocument) {
    showDocumentOfConfigItem(item);
    if (tableHeaderView_) tableHeaderView_->setHidden(true);
    return;
  }
  // Any other mode, the photo pager among them, ends here with table and document both hidden.
  if (item->displayMode != ConfigItem::kDisplayModeList) return;
  ruleCode_ = item->ruleCode;
  if (noItemsView_) {
    noItemsView_->setEmptyText(hasText(item->emptyTableViewText) ? *item->emptyTableViewText
                                                                 : ZuVapraSettings::localizedString("NoMessages"));
  }
  if (item->hasPeriodFilter) setPeriodFilterView();
  updateDocumentTags();
  // An item that already holds rows is shown from them without a query, so going back to a loaded
  // segment is immediate. Otherwise the stored rows stand in while the first page is asked for.
  folderDocumentObjects_ = item->folderDocumentObjects.value_or(Records{});
  if (!folderDocumentObjects_.empty()) {
    updateFilteredFolderDocumentObjects();
  } else {
    folderDocumentObjects_ = storedFolderDocumentObjects(*item, ruleCode_);
    updateFilteredFolderDocumentObjects();
    loadFolderDocumentObjects();
  }
  // A height below 1, such as 0, lets rows size themselves from the estimate, while 60 fixes them
  // at 60. tableViewHeightForRowAtIndexPath() draws the same distinction.
  if (item->tableViewCellHeight < 1) {
    tableView_->setRowHeight(UITableViewAutomaticDimension);
    tableView_->setEstimatedRowHeight(kEstimatedRowHeight);
  } else {
    tableView_->setRowHeight(item->tableViewCellHeight);
  }
  // The table is shared by the segments, so the scroll position of the last one would otherwise
  // carry over.
  tableView_->scrollRectToVisibleAnimated({0, 0, 1, 1}, true);
  tableView_->reloadData();
  tableView_->setHidden(false);
  if (tableHeaderView_) tableHeaderView_->setHidden(false);
}

// Keeps the viewer it builds on the item, so a later visit to the segment puts the same viewer
// back and does not build a second one.
void ZuFolderDocumentObjectsTableView::showDocumentOfConfigItem(const std::shared_ptr<ConfigItem>& item) {
  if (item->documentViewer) {
    for (const auto& subview : documentView_->subviews()) subview->removeFromSuperview();
    documentView_->addSubview(item->documentViewer);
  } else {
    if (documentViewer_) {
      documentViewer_->viewWillDisappear();
      documentViewer_->reset();
      documentViewer_->removeFromSuperview();
      documentViewer_.reset();
    }
    auto style = ZuStatic::getDocumentViewerStyle();
    const auto& parent = config_->parentFolderDocumentObject;
    // With a parent record the viewer works on that record, taking over its id, values and
    // read-only state. Without one the style stays as it came and the viewer gets an empty
    // document id.
    if (parent) {
      style->setFolderDocumentObjectId(parent->folderDocumentObjectId());
      style->setIsReadOnly(parent->isReadOnly());
      style->setForceObjectUpdate(true);
      style->setFolderDocumentObjectPropertyValues(parent->documentPropertyValues());
      style->setDisallowFolderDocumentObjectGet(item->disallowFolderDocumentObjectGet);
      if (hasText(item->fileSharingDocumentPropertyCode)) {
        auto shared = parent->getDocumentPropertyValueWithPropertyCode(*item->fileSharingDocumentPropertyCode);
        // An empty property value sets no sharing id, which is different from setting an empty
        // one.
        if (!shared.empty()) style->setFileSharingObjectId(shared);
      }
    }
    // The room below the strips, not the screen's: the list itself lies
    // below its host's bars. The first segment is shown before the list
    // was ever laid out, and a document is laid out at the width it is
    // made with.
    layoutIfNeeded();
    documentViewer_ = ZuDocumentViewer::
        initWithFrameFolderDocumentIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
            {CGPointZero, documentView_->bounds().size}, parent ? parent->folderDocumentId() : "", {}, true, true,
            false, host(), style);
    documentView_->addSubview(documentViewer_);
    item->documentViewer = documentViewer_;
  }
  documentView_->setHidden(false);
}

// ---- Loading and paging

ZuFolderDocumentObjectsTableView::Records ZuFolderDocumentObjectsTableView::storedFolderDocumentObjects(
    const ConfigItem& item, const std::optional<std::string>& ruleCode) const {
  // No manager and no stored answer both give an empty list, so callers need no separate test for
  // either.
  if (!folderDocumentObjectManager_) return {};
  return folderDocumentObjectManager_
      ->getFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsSortedByDocumentPropertyCodeSortDirection(
          ruleCode, config_->selectedFolderDocumentObjectIds, item.sortedByDocumentPropertyCode, item.sortDirection)
      .value_or(Records{});
}

// Works on a copy, so the dates of one query are not still there for the next. The period is added
// only if the selected item asks for it, because the filter object outlives a switch to a segment
// without one.
ZuFolderDocumentObjectsTableView::Values ZuFolderDocumentObjectsTableView::getRuleProperties() const {
  Values properties = ruleProperties_;
  if (selectedConfigItem_ && selectedConfigItem_->hasPeriodFilter && periodFilter_) {
    properties.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(
        selectedConfigItem_->periodFilterDateFromPropertyCode, NSDate::toDate(periodFilter_->getDateFrom())));
    properties.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(
        selectedConfigItem_->periodFilterDateToPropertyCode, NSDate::toDate(periodFilter_->getDateTo())));
  }
  return properties;
}

bool ZuFolderDocumentObjectsTableView::hasActiveLocalSearch() const {
  return ZuFolderDocumentObjectsTableViewSections::hasActiveLocalSearch(selectedConfigItem_.get(), searchValue_);
}

// The code for both first and later pages. With own code "A" and root code "B" it gives "A", and
// with an empty own code it gives "B". No value means there is no rule to ask, and the loading
// methods then send nothing.
std::optional<std::string> ZuFolderDocumentObjectsTableView::pagedRuleCode() const {
  if (hasText(ruleCode_)) return ruleCode_;
  const auto& item = selectedConfigItem_;
  return item && hasText(item->rootRuleCode) ? item->rootRuleCode : std::nullopt;
}

// A reply asked for by an item's own rule is taken as it is. When the root rule was asked instead,
// the manager picks out the rows that belong to the selected record ids.
ZuFolderDocumentObjectsTableView::Records ZuFolderDocumentObjectsTableView::rowsOfReply(const Records& records) const {
  const auto& item = selectedConfigItem_;
  if (!item || hasText(item->ruleCode) || !hasText(item->rootRuleCode)) return records;
  return ZuFolderDocumentObjectManager::getFolderDocumentObjectsWithFolderDocumentObjectsSelectedFolderDocumentObjectIds(
      records, config_->selectedFolderDocumentObjectIds);
}

// Asks for the first page, whatever led to it: a new segment, a pull, a pause in typing, a changed
// period or an emptied outbox. The rows on show stay until the reply reaches didQueryFirstPage().
void ZuFolderDocumentObjectsTableView::loadFolderDocumentObjects() {
  auto item = selectedConfigItem_;
  const auto ruleCode = pagedRuleCode();
  if (!item || !ruleCode) return endRefreshing();
  const bool refreshing = refreshControl_ && refreshControl_->isRefreshing();
  // The loading view is meant for an empty list. Rows on show, a search in progress or the refresh
  // control's own spinner each keep it away.
  if (!refreshing && searchValue_.empty() && folderDocumentObjects_.empty() && loadingView_) loadingView_->show();
  // A local search filters the rows already held, so it sends no query.
  if (hasActiveLocalSearch()) {
    updateFilteredFolderDocumentObjects();
    tableView_->reloadData();
    return;
  }
  // isInitialized_ is set by the first reply, so the very first load does not call this.
  if (item->onWillLoadFolderDocumentObjects && isInitialized_) item->onWillLoadFolderDocumentObjects(*this);
  if (!folderDocumentObjectManager_) return;
  // A first page pages on from its own first row.
  item->skipRowCount = 0;
  // The reply may come after the list has gone. A weak pointer lets the list be destroyed
  // meanwhile, and the callback then does nothing.
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self();
  folderDocumentObjectManager_->queryByRuleSearchTextPropertiesDocumentTagIdsMaxRowCountSkipRowCountOnQueriedByRule(
      ruleCode, searchValue_, getRuleProperties(), getDocumentTagIds(), static_cast<std::int32_t>(item->maxRowCount), 0,
      [weak](const std::string& ruleCode, const Records& records, std::int64_t available, bool readOnly,
             const std::optional<ZuException>& error) {
        if (auto list = weak.lock()) list->didQueryFirstPage(ruleCode, records, available, readOnly, error);
      });
}

// Takes the first page's reply: the item's callback is told, the waiting views are ended, and
// after the rule and error checks the rows replace the old ones. A failed load thus still ends the
// refresh.
void ZuFolderDocumentObjectsTableView::didQueryFirstPage(const std::string& ruleCode, const Records& records,
                                                         std::int64_t availableRowCount, bool isReadOnly,
                                                         const std::optional<ZuException>& error) {
  isInitialized_ = true;
  auto item = selectedConfigItem_;
  if (!item) return;
  if (item->onDidLoadFolderDocumentObjects) {
    // No value stands for a failure, while an empty list means the query succeeded and found
    // nothing.
    item->onDidLoadFolderDocumentObjects(error ? std::nullopt : std::optional<Records>(records));
  }
  if (!(refreshControl_ && refreshControl_->isRefreshing()) && loadingView_) loadingView_->hide();
  endRefreshing();
  // The user may have changed segment while the query ran. If "A" answers when an item with rule
  // "B" is selected, and "A" is not its root rule either, the rows are dropped and do not end up
  // under the wrong segment.
  if (ruleCode != item->ruleCode.value_or("") && ruleCode != item->rootRuleCode.value_or("")) {
    item->isLoadingMore = false;
    return;
  }
  item->isReadOnly = isReadOnly;
  // The rows already held are left alone, so a failed refresh does not empty the list.
  if (error) {
    ZuFailureNotice::showBanner("ListLoadingFailed", "The list could not be loaded. Pull it down to try again.",
                                *error, "[ZuFolderDocumentObjectsTableView] First page of " + ruleCode);
    return;
  }
  folderDocumentObjects_ = rowsOfReply(records);
  if (item->shouldPreloadMedia && folderDocumentObjectManager_) {
    folderDocumentObjectManager_->preloadMediaWithFolderDocumentObjects(folderDocumentObjects_);
  }
  showLoadedRows(availableRowCount);
}

// The common end of first and later pages. The sections are updated before the reload because the
// table takes its counts and rows from them, and the rows are kept on the item for the next visit
// to its segment.
void ZuFolderDocumentObjectsTableView::showLoadedRows(std::int64_t availableRowCount) {
  auto item = selectedConfigItem_;
  badges_.updateBadge();
  updateFilteredFolderDocumentObjects();
  item->isLoadingMore = false;
  // With 50 rows held of 120 available there is more to load; with 120 of 120 there is not, and
  // reaching the last row then asks for nothing.
  item->canLoadMore = static_cast<std::int64_t>(folderDocumentObjects_.size()) < availableRowCount;
  item->folderDocumentObjects = folderDocumentObjects_;
  tableView_->reloadData();
}

void ZuFolderDocumentObjectsTableView::loadMoreFolderDocumentObjects() {
  auto item = selectedConfigItem_;
  // The next page asks the rule the first page asked.
  const auto ruleCode = pagedRuleCode();
  if (!item || !folderDocumentObjectManager_ || !ruleCode) return;
  // A failed page is asked for again with the same skip.
  if (static_cast<std::int64_t>(folderDocumentObjects_.size()) >= item->skipRowCount + item->maxRowCount) {
    item->skipRowCount += item->maxRowCount;
  }
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self();
  // Search text, period and tags are sent as for the first page, so the skip counts within the
  // same selection. The reply's read-only flag is ignored here; the item keeps the one from its
  // first page.
  folderDocumentObjectManager_->queryByRuleSearchTextPropertiesDocumentTagIdsMaxRowCountSkipRowCountOnQueriedByRule(
      ruleCode, searchValue_, getRuleProperties(), getDocumentTagIds(), static_cast<std::int32_t>(item->maxRowCount),
      static_cast<std::int32_t>(item->skipRowCount),
      [weak](const std::string& ruleCode, const Records& records, std::int64_t available, bool,
             const std::optional<ZuException>& error) {
        if (auto list = weak.lock()) list->didQueryMore(ruleCode, records, available, error);
      });
}

// Appends a later page to the rows held, where didQueryFirstPage() replaces them. A reply to
// another rule than the one now paged is dropped, since its rows would be mixed into a different
// list.
void ZuFolderDocumentObjectsTableView::didQueryMore(const std::string& ruleCode, const Records& records,
                                                    std::int64_t availableRowCount,
                                                    const std::optional<ZuException>& error) {
  auto item = selectedConfigItem_;
  if (!item) return;
  if (ruleCode != pagedRuleCode().value_or("")) {
    item->isLoadingMore = false;
    return;
  }
  if (item->onDidLoadFolderDocumentObjects) {
    item->onDidLoadFolderDocumentObjects(error ? std::nullopt : std::optional<Records>(records));
  }
  if (error) {
    // The segment stays loading more: no further page until a first page comes.
    ZuFailureNotice::showBanner("ListLoadingMoreFailed",
                                "The next rows could not be loaded. Pull the list down to try again.", *error,
                                "[ZuFolderDocumentObjectsTableView] Next page of " + ruleCode);
    return;
  }
  const Records rows = rowsOfReply(records);
  folderDocumentObjects_.insert(folderDocumentObjects_.end(), rows.begin(), rows.end());
  showLoadedRows(availableRowCount);
}

// Also called when there is no item or rule to ask, so that a pull ends even though no query was
// sent. The time text is renewed before the control closes.
void ZuFolderDocumentObjectsTableView::endRefreshing() {
  if (!refreshControl_) return;
  refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  refreshControl_->endRefreshing();
}

// ---- Navigation bar and header

void ZuFolderDocumentObjectsTableView::hideNavigationBarBottomBorder() {
  // Works only when the host sits in a navigation controller. That may not be so yet when the list
  // is built, and loadTableView() tries again when it sets up several segments.
  auto screen = host();
  auto navigation = screen ? screen->navigationController() : nullptr;
  if (!navigation) return;
  const auto& bar = navigation->navigationBar();
  // Both images are needed: a navigation bar uses a custom shadow image only together with a
  // custom background image. Empty ones leave no line between the bar and the strip.
  bar->setBackgroundImageForBarPositionBarMetrics(std::make_shared<UIImage>(0, 0, Bytes{}), UIBarPosition::Any,
                                                  UIBarMetrics::Default);
  bar->setShadowImage(std::make_shared<UIImage>(0, 0, Bytes{}));
}

// A header needs both its config and a parent record to describe; lacking either, the table's
// header is removed.
void ZuFolderDocumentObjectsTableView::loadHeaderView() {
  if (!config_ || !config_->headerViewConfig || !config_->parentFolderDocumentObject) {
    tableView_->setTableHeaderView(nullptr);
    return;
  }
  headerView_ = ZuFolderDocumentObjectsHeaderView::headerViewWithConfigFolderDocumentObject(
      config_->headerViewConfig, config_->parentFolderDocumentObject);
  // The wrapper has no size yet. The layout asked for below runs layoutHeaderView(), which
  // measures the header and passes the wrapper to the table again at its real height.
  tableHeaderView_ = std::make_shared<UIView>();
  tableHeaderView_->addSubview(headerView_);
  tableView_->setTableHeaderView(tableHeaderView_);
  setNeedsLayout();
}

// Offers the create button in the header if the selected item has forms and the header's config
// wants the button; otherwise the header is left as it is.
void ZuFolderDocumentObjectsTableView::updateHeaderView() {
  auto item = selectedConfigItem_;
  if (!headerView_ || !item || !item->createFolderDocuments || item->createFolderDocuments->empty()) return;
  if (!config_->headerViewConfig || !config_->headerViewConfig->showCreateDocumentButton) return;
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self();
  headerView_->showCreateDocumentButtonWithOnPressedCreateDocumentButton([weak] {
    if (auto list = weak.lock()) list->showFolderDocumentSelectionView();
  });
  setNeedsLayout();
}

// Hands the config's parent record to the header again and asks for a layout, since new values can
// change the header's height.
void ZuFolderDocumentObjectsTableView::updateHeaderViewDocumentProperties() {
  if (!headerView_ || !config_) return;
  headerView_->setFolderDocumentObject(config_->parentFolderDocumentObject);
  headerView_->updateView();
  setNeedsLayout();
}

// ---- Period and tag filters

void ZuFolderDocumentObjectsTableView::setPeriodFilterView() {
  // Built once and then kept, so the chosen period survives a change of segment and is shared by
  // the items that have a period filter. A changed period starts again from the first page.
  if (!periodFilter_) {
    std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self();
    periodFilter_ = KemLumoPeriodFilter::filterWithFrameWeekDayFilterFutureAllowedDateFromDateToOnPeriodChanged(
        CGRectZero, false, true, std::nullopt, std::nullopt,
        [weak](KemLumoPeriodFilter::time_point from, KemLumoPeriodFilter::time_point to, std::int32_t weekDay) {
          auto list = weak.lock();
          if (!list) return;
          ZuSystemLog::write("[ZuFolderDocumentObjectsTableView] On period changed: " + NSDate::toDateTime(from) +
                             " - " + NSDate::toDateTime(to) + ". Weekday: " + std::to_string(weekDay));
          list->loadFolderDocumentObjects();
        });
    periodFilter_->setBackgroundColor(KemColor::appBackgroundColor());
    periodFilter_->setForegroundColor(KemColor::appForegroundColor());
    periodFilterView_->addSubview(periodFilter_);
  }
  showPeriodFilterView();
}

void ZuFolderDocumentObjectsTableView::showPeriodFilterView() {
  periodStripHeight_ = periodFilter_ ? periodFilter_->getHeight() : 0;
  setNeedsLayout();
}

// Closes the strip but keeps the filter and its dates. getRuleProperties() leaves them out for an
// item without a period filter, so a closed filter does not narrow the rows.
void ZuFolderDocumentObjectsTableView::hidePeriodFilterView() {
  periodStripHeight_ = 0;
  setNeedsLayout();
}

// Brings the tag filter in line with the selected item's document type. Clearing the tags changes
// what the query must return, so the callback forces a reload even when no record was being
// edited.
void ZuFolderDocumentObjectsTableView::updateDocumentTags() {
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self();
  const auto code = selectedConfigItem_ ? selectedConfigItem_->documentTagsDocumentTypeCode() : std::nullopt;
  tagFilter_.updateDocumentTagsWithDocumentTypeCodeWidthOnCleared(code, UIScreen::mainScreen()->bounds().width(), [weak] {
    if (auto list = weak.lock()) list->reloadDataWithForce(true);
  });
}

std::vector<std::string> ZuFolderDocumentObjectsTableView::getDocumentTagIds() const {
  if (!selectedConfigItem_) return {};
  return tagFilter_.getDocumentTagIdsWithDocumentTypeCode(selectedConfigItem_->documentTagsDocumentTypeCode());
}

// ---- New records

void ZuFolderDocumentObjectsTableView::loadCreateFolderDocuments() {
  if (config_ && !config_->configItems.empty()) loadCreateFolderDocumentsWithIndex(0);
}

// The callback answers false once the list is gone and true while it lives. Bar buttons are set
// again only when forms were loaded for the item on show; another item gets its buttons when its
// segment is selected.
void ZuFolderDocumentObjectsTableView::loadCreateFolderDocumentsWithIndex(std::size_t index) {
  if (!config_) return;
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self();
  ZuFolderDocumentObjectsTableViewCreateForms::loadCreateFolderDocumentsWithConfigItemsIndexStoreOnLoaded(
      config_->configItems, index, folderDocumentManager_, [weak](const ConfigItem& item, bool loaded) {
        auto list = weak.lock();
        if (!list) return false;
        if (loaded && list->selectedConfigItem_ && list->selectedConfigItem_->configItemId == item.configItemId) {
          list->barButtons().setNavigationBarButtons();
        }
        return true;
      });
}

void ZuFolderDocumentObjectsTableView::showFolderDocumentSelectionView() {
  auto item = selectedConfigItem_;
  if (!item || !item->createFolderDocuments) return;
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self();
  ZuFolderDocumentManager::showFolderDocumentSelectionViewWithTitleFolderDocumentsOnSelectedDocument(
      item->createDocumentPopupTitle, *item->createFolderDocuments, [weak](const std::shared_ptr<ZuFolderDocument>& form) {
        // The selection can end without a form, and opening dereferences it, so a null one is
        // dropped here.
        if (auto list = weak.lock(); list && form) list->openCreateFormWithFolderDocument(form);
      });
}

void ZuFolderDocumentObjectsTableView::openCreateFormWithFolderDocument(
    const std::shared_ptr<ZuFolderDocument>& folderDocument) {
  // Marks that a form is open, so that reloadDataWithForce() loads the rows again afterwards even
  // when it is not forced.
  isEditingFolderDocumentObject_ = true;
  auto style = ZuStatic::getDocumentViewerStyle();
  // A record created below a parent must carry the parent's id; in a top-level list there is none
  // to set.
  if (config_ && config_->parentFolderDocumentObject) {
    style->setFolderDocumentObjectParentId(config_->parentFolderDocumentObject->folderDocumentObjectId());
  }
  pushScreen(std::make_shared<ZuDocumentViewController>(folderDocument->folderDocumentId(),
                                                        folderDocument->documentName(), true, true, style,
                                                        documentManager_));
}

// ---- Search

void ZuFolderDocumentObjectsTableView::displaySearchBar() {
  // Acts as a switch: called while the bar is visible, it closes it again.
  if (viewSearchBarVisible_) return hideSearchBar();
  searchStripHeight_ = kSearchStripHeight;
  setNeedsLayout();
  // A table scrolled to 1200 waits 0.4 seconds and one at 800 waits 0.1.
  const double delay = tableView_->contentOffset().y > kFarDown ? kActivateSearchDelayFarDown : kActivateSearchDelay;
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self();
  NSRunLoop::mainRunLoop()->postDelayedTask(ZuClock::seconds(delay), [weak] {
    if (auto list = weak.lock()) list->activateSearch();
  });
}

// Runs after the delay, when the strip has its height. It brings the first rows into view, moves
// the keyboard to the search bar and marks the bar as visible, which displaySearchBar() checks.
void ZuFolderDocumentObjectsTableView::activateSearch() {
  tableView_->scrollRectToVisibleAnimated({0, 0, 1, 1}, true);
  searchBar_->becomeFirstResponder();
  viewSearchBarVisible_ = true;
}

void ZuFolderDocumentObjectsTableView::hideSearchBar() {
  // Setting the text from code does not tell the delegate, so the change is reported by hand. This
  // clears searchValue_ and brings the unfiltered rows back, locally or by a query. With no search
  // active there is nothing to restore and no query is caused.
  if (!searchValue_.empty()) {
    searchBar_->setText("");
    searchBarTextDidChange(*searchBar_, "");
  }
  searchBar_->resignFirstResponder();
  searchStripHeight_ = 0;
  setNeedsLayout();
  viewSearchBarVisible_ = false;
}

// Stores the trimmed text, then either filters the held rows at once or leaves the query to the
// timer, depending on whether the item searches locally.
void ZuFolderDocumentObjectsTableView::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
  searchValue_ = trimmedOfWhiteSpace(searchText);
  auto item = selectedConfigItem_;
  if (!item) return;
  if (item->hasLocalSearch()) {
    updateFilteredFolderDocumentObjects();
    tableView_->reloadData();
    return;
  }
  // A text too short for the server sends no new query. An empty one passes, because it has to
  // fetch the full list again after a search.
  if (!searchValue_.empty() && item->hasSearch && searchValue_.size() < kServerSearchMinimumLength) return;
  resetSearchTimer();
}

// Cancels the timer still running before starting a new one, so quick typing leads to one query
// after the last change and not one for each letter.
void ZuFolderDocumentObjectsTableView::resetSearchTimer() {
  if (searchTimer_) searchTimer_->invalidate();
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self();
  searchTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(ZuClock::seconds(kSearchDelaySeconds), false,
                                                                     [weak](NSTimer&) {
                                                                       if (auto list = weak.lock()) {
                                                                         list->loadFolderDocumentObjects();
                                                                       }
                                                                     });
}

void ZuFolderDocumentObjectsTableView::searchBarSearchButtonClicked(UISearchBar& searchBar) {
  // The search itself already follows the text as it changes, so the button just puts the keyboard
  // away.
  searchBar.resignFirstResponder();
}

// ---- Sections

void ZuFolderDocumentObjectsTableView::updateFilteredFolderDocumentObjects() {
  // Has to run before a table reload whenever rows, search text or item have changed, or the table
  // would count sections from the old state.
  sections_.updateWithConfigItemFolderDocumentObjectsSearchValue(selectedConfigItem_.get(), folderDocumentObjects_,
                                                                 searchValue_);
}

ZuFolderDocumentObjectsTableView::Records ZuFolderDocumentObjectsTableView::getFolderDocumentObjectsWithSection(
    std::int64_t section) const {
  return sections_.getFolderDocumentObjectsWithSection(selectedConfigItem_.get(), folderDocumentObjects_, searchValue_,
                                                       section);
}

std::int64_t ZuFolderDocumentObjectsTableView::numberOfSectionsInTableView(UITableView&) {
  return sections_.numberOfSections();
}

// Selected tags take one extra row at the top of section 0: five records there make six rows, or
// five without tags. The other sections are not affected. recordIndexPathOf() takes the same row
// off again, so the two must change together.
std::int64_t ZuFolderDocumentObjectsTableView::tableViewNumberOfRowsInSection(UITableView&, std::int64_t section) {
  const bool tagsRow = section == 0 && tagFilter_.hasSelectedDocumentTags();
  return static_cast<std::int64_t>(getFolderDocumentObjectsWithSection(section).size()) + (tagsRow ? 1 : 0);
}

std::optional<CGFloat> ZuFolderDocumentObjectsTableView::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  return selectedConfigItem_ && selectedConfigItem_->sectionsConfig ? kSectionHeaderHeight : kNoSectionHeight;
}

std::shared_ptr<UIView> ZuFolderDocumentObjectsTableView::tableViewViewForHeaderInSection(UITableView& tableView,
                                                                                         std::int64_t section) {
  auto sectionItem = sections_.sectionItemOfSection(selectedConfigItem_.get(), section);
  if (!sectionItem) return std::make_shared<UIView>(CGRect{0, 0, tableView.bounds().width(), kNoSectionHeight});
  // The count covers the records of the section as filtered by the search, without the tags row.
  return ZuFolderDocumentObjectsTableViewSectionHeaderView::sectionHeaderViewWithConfigItemItemCount(
      sectionItem, static_cast<std::int64_t>(getFolderDocumentObjectsWithSection(section).size()));
}

// An empty section uses its footer for the placeholder, with one text for an empty list and
// another for a search that found nothing. The test must match the one in
// tableViewViewForFooterInSection(), or the view and its height would not belong together.
std::optional<CGFloat> ZuFolderDocumentObjectsTableView::tableViewHeightForFooterInSection(UITableView&,
                                                                                          std::int64_t section) {
  if (!getFolderDocumentObjectsWithSection(section).empty()) return kNoSectionHeight;
  const auto& placeholder = searchValue_.empty() ? noItemsView_ : noResultsView_;
  return placeholder ? placeholder->frame().height() : kNoSectionHeight;
}

std::shared_ptr<UIView> ZuFolderDocumentObjectsTableView::tableViewViewForFooterInSection(UITableView& tableView,
                                                                                         std::int64_t section) {
  const auto& placeholder = searchValue_.empty() ? noItemsView_ : noResultsView_;
  if (!getFolderDocumentObjectsWithSection(section).empty() || !placeholder) {
    return std::make_shared<UIView>(CGRect{0, 0, tableView.bounds().width(), kNoSectionHeight});
  }
  return placeholder;
}

// ---- Rows

bool ZuFolderDocumentObjectsTableView::isDocumentTagsRow(const NSIndexPath& indexPath) const {
  return tagFilter_.hasSelectedDocumentTags() && indexPath.section == 0 && indexPath.row == 0;
}

// Turns a table row into a record row. With tags selected, row 3 of section 0 is record 2, while
// row 3 of section 1 stays 3. The tags row itself would give -1, so callers rule it out first or
// check the range.
NSIndexPath ZuFolderDocumentObjectsTableView::recordIndexPathOf(const NSIndexPath& indexPath) const {
  const bool shifted = tagFilter_.hasSelectedDocumentTags() && indexPath.section == 0;
  return {indexPath.section, indexPath.row - (shifted ? 1 : 0)};
}

// Gives null for the tags row and for a row beyond the section's records, so callers can test one
// result for both cases. The rows come from the filtered section, as the table shows them.
std::shared_ptr<ZuFolderDocumentObject> ZuFolderDocumentObjectsTableView::recordAtIndexPath(
    const NSIndexPath& indexPath) const {
  if (isDocumentTagsRow(indexPath)) return nullptr;
  const NSIndexPath at = recordIndexPathOf(indexPath);
  auto rows = getFolderDocumentObjectsWithSection(at.section);
  if (at.row < 0 || at.row >= static_cast<std::int64_t>(rows.size())) return nullptr;
  return rows[static_cast<std::size_t>(at.row)];
}

std::optional<CGFloat> ZuFolderDocumentObjectsTableView::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                         const NSIndexPath& indexPath) {
  // The tags row is as high as the view it holds, even when the records have a fixed height.
  if (isDocumentTagsRow(indexPath)) return tagFilter_.documentTagsSelectedView()->frame().height();
  if (selectedConfigItem_ && selectedConfigItem_->tableViewCellHeight > 0) {
    return static_cast<CGFloat>(selectedConfigItem_->tableViewCellHeight);
  }
  return UITableViewAutomaticDimension;
}

std::shared_ptr<UITableViewCell> ZuFolderDocumentObjectsTableView::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  if (isDocumentTagsRow(indexPath)) {
    // Made without a reuse identifier, so the cell holding the tags view does not come back as a
    // cell for a record. Adding the view here also takes it out of an earlier cell, because a view
    // has one superview.
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, std::nullopt);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setAccessoryType(UITableViewCellAccessoryType::None);
    cell->setBackgroundColor(UIColor::clearColor());
    cell->contentView()->addSubview(tagFilter_.documentTagsSelectedView());
    return cell;
  }
  auto record = recordAtIndexPath(indexPath);
  auto item = selectedConfigItem_;
  std::shared_ptr<UITableViewCell> cell;
  if (record && item) {
    // The cell kind is chosen by the item's type number. The manager gets the record's index path,
    // not the table's, so the tags row does not shift what it sees.
    cell = ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObjectCellConfig(
        static_cast<std::int32_t>(item->tableViewCellType), tableView, item->tableViewCellIdentifier,
        recordIndexPathOf(indexPath), record, item->cellConfig);
  }
  // The table must be given a cell for a row it asks about, so a plain one stands in when there is
  // no record or the manager returns none.
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "DefaultCell");
  return cell;
}

// Showing the last held row asks for the next page. With 50 rows in one section, that is record
// row 49, as 49 + 1 equals 50.
void ZuFolderDocumentObjectsTableView::tableViewWillDisplayCellForRowAtIndexPath(UITableView&, UITableViewCell&,
                                                                                 const NSIndexPath& indexPath) {
  auto item = selectedConfigItem_;
  if (!item || isDocumentTagsRow(indexPath) ||
      recordIndexPathOf(indexPath).row + 1 != static_cast<std::int64_t>(folderDocumentObjects_.size())) {
    return;
  }
  // The last row can be displayed again while its page is still on the way. The flag is set before
  // the query starts, so the same page is not asked for twice.
  if (item->isLoadingMore || !item->canLoadMore) return;
  item->isLoadingMore = true;
  loadMoreFolderDocumentObjects();
}

// Without a host or a navigation controller the screen is simply not shown.
void ZuFolderDocumentObjectsTableView::pushScreen(const std::shared_ptr<UIViewController>& screen) const {
  auto hostScreen = host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  if (navigation) navigation->pushViewControllerAnimated(screen, true);
}

// Opens a nested list or the record's form. The permission is asked before the selection is
// reported, and the report is made even if opening is refused.
void ZuFolderDocumentObjectsTableView::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                        const NSIndexPath& indexPath) {
  auto record = recordAtIndexPath(indexPath);
  auto item = selectedConfigItem_;
  if (!record || !item) return;
  const bool mayOpen = !item->onShouldOpenFolderDocumentObject || item->onShouldOpenFolderDocumentObject(record, *item);
  if (item->onDidSelectFolderDocumentObject) item->onDidSelectFolderDocumentObject(record);
  if (!mayOpen) return;
  if (auto nested = item->config) {
    // The nested screen gets the whole section along with the record's place in it, counted
    // without the tags row. The second of three records passes 1, which lets a pager start at "2
    // of 3".
    pushScreen(ZuFolderDocumentObjectsTableViewDrillDown::nestedScreenWithConfigRecordSectionRecordsIndex(
        nested, *config_, record, getFolderDocumentObjectsWithSection(indexPath.section), recordIndexPathOf(indexPath).row));
    return;
  }
  if (auto cell = tableView.cellForRowAtIndexPath(indexPath)) {
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    spinner->setFrame({0, 0, kSpinnerSide, kSpinnerSide});
    spinner->startAnimating();
    cell->setAccessoryView(spinner);
    // Remembered so that reloadDataWithForce() can take the spinner off again.
    selectedTableViewCell_ = cell;
  }
  // Later, so that the spinner shows first.
  std::weak_ptr<ZuFolderDocumentObjectsTableView> weak = self();
  // The record is held by the callback itself, so it stays valid even if the rows are replaced
  // during the delay.
  NSRunLoop::mainRunLoop()->postDelayedTask(kFormOpenDelay, [weak, record] {
    if (auto list = weak.lock()) list->openFormOfRecord(record);
  });
}

void ZuFolderDocumentObjectsTableView::openFormOfRecord(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  auto item = selectedConfigItem_;
  if (!item) return;
  // Both values are set before the form opens. On return they tell reloadDataWithForce() that a
  // reload is due and which record an action taken in the form applies to.
  isEditingFolderDocumentObject_ = true;
  selectedFolderDocumentObjectId_ = record->folderDocumentObjectId();
  pushScreen(ZuFolderDocumentObjectsTableViewDrillDown::recordFormWithRecordConfigItemParent(
      *record, *item, config_->parentFolderDocumentObject));
}

// ---- Coming back

void ZuFolderDocumentObjectsTableView::viewWillAppear(bool appearedBefore) {
  // The first appearance needs nothing here, since loadTableView() loads the rows. Later ones
  // refresh the tags and redraw, and query again only if the item always wants fresh rows.
  if (!appearedBefore) return;
  updateDocumentTags();
  tableView_->reloadData();
  if (selectedConfigItem_ && selectedConfigItem_->shouldAlwaysRefresh) reloadDataWithForce(true);
}

void ZuFolderDocumentObjectsTableView::reset() {
  if (documentViewer_) documentViewer_->reset();
}

// Finishes an edit after a form closes: the spinner goes, the action's value is applied to the
// held rows, and a new first page is asked for. Without an edit and without force, only the tags
// are updated.
void ZuFolderDocumentObjectsTableView::reloadDataWithForce(bool force) {
  updateDocumentTags();
  if (!isEditingFolderDocumentObject_ && !force) return;
  if (selectedTableViewCell_) {
    selectedTableViewCell_->setAccessoryView(nullptr);
    selectedTableViewCell_.reset();
  }
  if (auto state = ZuVapraStateManager::getDocumentActionButtonState().objectOfClass<ZuVapraDocumentActionButtonState>()) {
    // A change that still waits to be saved puts the query off until didReceiveNotification()
    // reports an empty outbox. Until then the list shows the value applied below.
    if (state->buttonAction() == ZuVapraDocumentActionButtonState::kWaitForSaving) shouldRefreshUponEmptyOutbox_ = true;
    updateFolderDocumentObjectWithFolderDocumentObjectIdActionCodeActionValue(
        selectedFolderDocumentObjectId_, state->documentPropertyCode(), state->documentPropertyValue());
  }
  isEditingFolderDocumentObject_ = false;
  // Cleared only after the update above has used it.
  selectedFolderDocumentObjectId_.clear();
  // The flag may also be left from an earlier edit; as long as it is set, the query stays with the
  // notification.
  if (shouldRefreshUponEmptyOutbox_) return;
  if (selectedConfigItem_ && selectedConfigItem_->shouldRefreshParentFolderDocumentObjectsUponDataChanges) {
    selectedConfigItem_->shouldRefreshParentFolderDocumentObjects = true;
  }
  loadFolderDocumentObjects();
}

void ZuFolderDocumentObjectsTableView::didReceiveNotification(std::int32_t type) {
  if (type != kNotificationOutboxIsEmpty) return;
  ZuSystemLog::write("[ZuFolderDocumentObjectsTableView] Received outbox is empty notification");
  if (!shouldRefreshUponEmptyOutbox_) return;
  ZuSystemLog::write("[ZuFolderDocumentObjectsTableView] We should refresh upon an empty outbox. Refreshing...");
  // Reset before loading, so a further notice about an empty outbox does not query again until
  // another edit asks for it.
  shouldRefreshUponEmptyOutbox_ = false;
  loadFolderDocumentObjects();
}

// Applies an action's value to the record in the stored rows, saves them, and makes them the rows
// on show, all without a query. An action lacking a code or a value changes nothing.
void ZuFolderDocumentObjectsTableView::updateFolderDocumentObjectWithFolderDocumentObjectIdActionCodeActionValue(
    const std::string& folderDocumentObjectId, const std::optional<std::string>& actionCode,
    const std::optional<std::string>& actionValue) {
  auto item = selectedConfigItem_;
  if (!item || !hasText(actionCode) || !hasText(actionValue)) return;
  const bool rooted = hasText(item->rootRuleCode);
  // Here the root rule goes before the item's own, while pagedRuleCode() prefers the item's own.
  // The rows are read and saved under this same code.
  const auto ruleCode = rooted ? item->rootRuleCode : item->ruleCode;
  const Records stored = storedFolderDocumentObjects(*item, ruleCode);
  Records shown =
      rooted ? ZuFolderDocumentObjectManager::getFolderDocumentObjectsWithFolderDocumentObjectsSelectedFolderDocumentObjectIds(
                   stored, config_->selectedFolderDocumentObjectIds)
             : stored;
  ZuFolderDocumentObjectsTableViewRecordUpdates::applyActionCodeActionValue(shown, folderDocumentObjectId, *actionCode,
                                                                           *actionValue, documentManager_);
  if (folderDocumentObjectManager_) {
    folderDocumentObjectManager_->setFolderDocumentObjectsWithRuleCodeFolderDocumentObjectIdsFolderDocumentObjects(
        ruleCode, config_->selectedFolderDocumentObjectIds, stored);
  }
  // The item gets the rows too; without that, returning to its segment would bring back the rows
  // from before the action.
  folderDocumentObjects_ = shown;
  item->folderDocumentObjects = shown;
  updateFilteredFolderDocumentObjects();
  tableView_->reloadData();
}

// ---- Editing and swipes

bool ZuFolderDocumentObjectsTableView::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  auto item = selectedConfigItem_;
  if (!item || isDocumentTagsRow(indexPath)) return false;
  // Either a usable swipe or the right to delete is enough. The tags row was ruled out above
  // because it has no record to act on.
  return (item->swipeConfig && item->swipeConfig->hasValidSwipe()) || item->isDeletingAllowed;
}

std::optional<std::string> ZuFolderDocumentObjectsTableView::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
  return ZuVapraSettings::localizedString("Delete");
}

void ZuFolderDocumentObjectsTableView::tableViewCommitEditingStyleForRowAtIndexPath(
    UITableView&, UITableViewCellEditingStyle editingStyle, const NSIndexPath& indexPath) {
  // Other editing styles are ignored. The index path is the table's own and still counts the tags
  // row.
  if (editingStyle == UITableViewCellEditingStyle::Delete) swipes_.deleteRecordAtIndexPath(indexPath);
}

std::shared_ptr<UISwipeActionsConfiguration>
ZuFolderDocumentObjectsTableView::tableViewLeadingSwipeActionsConfigurationForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
  auto item = selectedConfigItem_;
  if (!item || !item->swipeConfig) return nullptr;
  // Moving a row to the right uncovers its leading edge, hence the swipe-right item here and the
  // swipe-left item for the trailing edge.
  return swipes_.swipeActionsOf(indexPath, item->swipeConfig->getSwipeRightConfigItem());
}

std::shared_ptr<UISwipeActionsConfiguration>
ZuFolderDocumentObjectsTableView::tableViewTrailingSwipeActionsConfigurationForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
  auto item = selectedConfigItem_;
  if (!item || !item->swipeConfig) return nullptr;
  return swipes_.swipeActionsOf(indexPath, item->swipeConfig->getSwipeLeftConfigItem());
}

// Reads the host screen's config and not the list's own. It gives null when the host is another
// kind of screen or has no config.
std::shared_ptr<ZuFolderDocumentObject> ZuFolderDocumentObjectsTableView::getParentFolderDocumentObject() const {
  auto screen = std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(host());
  return screen && screen->config() ? screen->config()->parentFolderDocumentObject : nullptr;
}
