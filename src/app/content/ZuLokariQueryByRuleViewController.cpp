/*
 * Lists the records that a query rule yields in a table that loads page by page, can be searched
 * and refreshed, and can be split into sections by month. viewDidLoad reads the rule's settings,
 * builds the views and starts the first query; searching, pulling down and coming back to the
 * screen query again from row 0. A query's answer replaces the flat record list, while scrolling
 * on appends further pages to it. Both end in reloadTable(), which rebuilds the month groups from
 * that list before the table asks for sections, rows, headers and footers. The search text and the
 * count of rows to skip are shared state, so a further page continues the query whose records are
 * showing.
 */
#include "app/content/ZuLokariQueryByRuleViewController.h"

#include <unicode/unistr.h>

#include "app/ZuInternetConnection.h"
#include "app/ZuStatic.h"
#include "app/ZuLokari.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "platform/foundation/NSError.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectCell.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "runtime/NSString.h"
#include "runtime/ZuDateFormatter.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuTableViewFooterView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr CGFloat kRowHeight = 95;
// tableViewViewForHeaderInSection places its label at y 20 with a height of 30, which ends exactly
// at 50. Change these numbers together, or the month name is cut off or floats.
constexpr CGFloat kHeaderHeight = 50;
constexpr CGFloat kSearchBarHeight = 44;
// The smallest height a table accepts for a header or footer it should not show.
constexpr CGFloat kNoHeight = 0.01;

// The month and year of a record's date, "" when it has none.
std::string monthOf(const ZuFolderDocumentObject& record, const std::string& propertyCode) {
  // The year is part of the key so that March 2023 ("2023-03") and March 2024 ("2024-03") stay
  // apart when they follow each other. The result is compared by reloadTable() and not shown to
  // anyone.
  auto date = NSString::toDateTime(record.getDocumentPropertyValueWithPropertyCode(propertyCode));
  if (!date) return "";
  return ZuDateFormatter("yyyy-MM").stringFromDate(*date);
}

// Goes through ICU because the text is UTF-8: upper-casing byte by byte would miss or damage
// letters outside ASCII, such as an "é" in a month name.
std::string upper(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper().toUTF8String(out);
  return out;
}

}  // namespace

// Needs the screen to be owned by a shared_ptr already, since shared_from_this() throws otherwise;
// it therefore can't be used in a constructor.
std::shared_ptr<ZuLokariQueryByRuleViewController> ZuLokariQueryByRuleViewController::self() {
  return std::dynamic_pointer_cast<ZuLokariQueryByRuleViewController>(shared_from_this());
}

// viewDidLoad installs a refresh control of its own, tied to refreshFolderDocumentObjects(), so
// the base class is told not to offer pull to refresh.
void ZuLokariQueryByRuleViewController::onInit() {
  ZuTableViewController::onInit();
  setCanPullToRefresh(false);
}

// Overrides only what the rule's entry holds: a missing key, or a name key whose value is not a
// string, leaves the field as it was. The default name keys must therefore be set before this
// runs, as viewDidLoad does.
void ZuLokariQueryByRuleViewController::applyConfiguration() {
  auto entry = ZuVapraSettings::getQueryByRuleConfigurationWithRuleCode(ruleCode_.value_or(""));
  if (!entry) return;
  auto text = [&](const char* key, std::string& into) {
    auto found = entry->find(key);
    if (found == entry->end()) return;
    if (const auto* value = found->second.getIf<std::string>()) into = *value;
  };
  if (auto found = entry->find("HasMonthIndicators"); found != entry->end()) {
    hasMonthIndicators_ = ZuVapraSettings::boolValueOf(found->second);
  }
  // Not read through the helper above, because this field is optional and the helper writes to a
  // plain string. Left unset, it counts as an empty property code when months are worked out.
  if (auto found = entry->find("MonthIndicatorDocumentPropertyCode"); found != entry->end()) {
    if (const auto* value = found->second.getIf<std::string>()) monthIndicatorDocumentPropertyCode_ = *value;
  }
  text("DocumentObjectNameKey", documentObjectNameKey_);
  text("DocumentObjectDescriptionKey", documentObjectDescriptionKey_);
}

// The order matters. The default keys come before applyConfiguration(), which may replace them.
// Both empty-list views exist before the table gets its delegate, because the footer height is
// read from them without a null check. loadData() comes last, since it may reload the table at
// once.
void ZuLokariQueryByRuleViewController::viewDidLoad() {
  ZuTableViewController::viewDidLoad();
  if (hideMenuButton_) navigationItem()->setLeftBarButtonItem(nullptr);
  // Without a composition root the manager stays null; queryByRule() then returns without asking
  // for anything and the list stays empty.
  if (auto lokari = ZuStatic::lokari()) folderDocumentObjectManager_ = lokari->getFolderDocumentObjectManager();
  documentObjectNameKey_ = "DocumentObjectName";
  documentObjectDescriptionKey_ = "DocumentObjectDescription";
  applyConfiguration();

  auto table = tableView();
  table->setBackgroundColor(KemColor::defaultBackgroundColor());
  viewNoItems_ = std::make_shared<ZuNoItemsView>(CGRect{0, 64, table->bounds().size.width, 1},
                                                 ZuVapraSettings::localizedString("NoNewsItems"));
  viewNoItems_->setBackgroundColor(KemColor::defaultBackgroundColor());
  viewNoResults_ = std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, table->bounds().size.width, 1},
                                                           ZuVapraSettings::localizedString("NoResults"));
  viewNoResults_->setBackgroundColor(KemColor::defaultBackgroundColor());
  refreshControl_ = std::make_shared<UIRefreshControl>();
  refreshControl_->addTargetActionForControlEvents(self(), &ZuLokariQueryByRuleViewController::refreshFolderDocumentObjects,
                                                   UIControlEventValueChanged);
  table->setRefreshControl(refreshControl_);
  searchBar_ = std::make_shared<UISearchBar>(CGRect{0, 0, table->bounds().size.width, kSearchBarHeight});
  searchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  searchBar_->setDelegate(self());
  table->setTableHeaderView(searchBar_);
  table->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
  table->setDataSource(self());
  table->setDelegate(self());
  setStatefulDelegate(self());
  showLoadingView();
  loadData();
}

void ZuLokariQueryByRuleViewController::viewWillAppear(bool animated) {
  ZuTableViewController::viewWillAppear(animated);
  // viewDidLoad has already started the first query, so the query here is for later appearances,
  // when the person returns from a record and the list may have changed.
  if (viewDidAppear_) queryByRule();
  endRefreshing();
  viewDidAppear_ = true;
}

// Builds the cover once and afterwards just shows it again. It is added to the navigation
// controller's view rather than to the table, so it doesn't scroll with the rows. Without a
// navigation controller there is no cover, which hideLoadingView() allows for.
void ZuLokariQueryByRuleViewController::showLoadingView() {
  if (loadingView_) {
    loadingView_->setHidden(false);
    return;
  }
  auto navigation = navigationController();
  if (!navigation) return;
  const CGRect table = tableView()->bounds();
  // With a bar 44 points high the cover starts at 64, and over a table 600 points high it is 536
  // high, so the bar stays visible.
  const CGFloat top = navigation->navigationBar()->frame().size.height + 20;
  loadingView_ = std::make_shared<UIView>(CGRect{0, top, table.size.width, table.size.height - top});
  loadingView_->setBackgroundColor(KemColor::defaultBackgroundColor());
  auto indicator = std::make_shared<UIActivityIndicatorView>(UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad
                                                                 ? UIActivityIndicatorViewStyle::WhiteLarge
                                                                 : UIActivityIndicatorViewStyle::Gray);
  indicator->setColor(KemColor::lightGrayTextColor());
  indicator->setCenter({table.size.width / 2, table.size.height / 2});
  indicator->startAnimating();
  loadingView_->addSubview(indicator);
  navigation->view()->addSubview(loadingView_);
}

void ZuLokariQueryByRuleViewController::hideLoadingView() {
  if (loadingView_) loadingView_->setHidden(true);
}

// The page counts are set on the first call, before the query, because queryByRule() passes one of
// them as its row limit. The steps after the query serve records already held when it returns;
// with none held, the query's callback fills the table when an answer with records comes.
void ZuLokariQueryByRuleViewController::loadData() {
  endRefreshing();
  if (contentInitialItemCount_ <= 0) {
    setStatefulState(State::InitialLoading);
    contentInitialItemCount_ = contentCurrentItemCount_ = contentLoadMoreItemCount_ = kPageSize;
  }
  queryByRule();
  if (folderDocumentObjects_.empty()) {
    hideLoadingView();
    return;
  }
  setCanLoadMore(canLoadMoreFiles());
  reloadTable();
  setStatefulState(State::Idle);
  hideLoadingView();
}

// Asks for the first page with the current search text and replaces the whole list with the
// answer. Without a rule code or a manager it does nothing. On an error the records on screen are
// kept and an alert is shown.
void ZuLokariQueryByRuleViewController::queryByRule() {
  if (!ruleCode_ || ruleCode_->empty() || !folderDocumentObjectManager_) return;
  std::weak_ptr<ZuLokariQueryByRuleViewController> weak = self();
  folderDocumentObjectManager_->queryByRuleSearchTextPropertiesMaxRowCountSkipRowCountOnQueriedByRule(
      ruleCode_, searchText_, std::nullopt, static_cast<std::int32_t>(contentLoadMoreItemCount_), 0,
      [weak](const std::string&, const Records& records, std::int64_t available, bool,
             const std::optional<ZuException>& error) {
        // The callback holds the screen weakly, so a query under way doesn't keep a closed screen
        // alive, and an answer that comes after it has gone is dropped.
        auto self = weak.lock();
        if (!self) return;
        if (error) {
          ZuFailureNotice::showAlert("ListLoadingFailed", "The list could not be loaded. Pull it down to try again.", *error,
                                     "[ZuLokariQueryByRuleViewController] Query");
        } else {
          self->folderDocumentObjects_ = records;
          self->contentTotalItemCount_ = available;
          // This count is the number of rows the next page skips. After two full further pages it
          // stands at three pages; as the list now holds the first page again, it must go back to
          // one, or the next load would leave a gap.
          self->contentCurrentItemCount_ = kPageSize;
          self->setCanLoadMore(self->canLoadMoreFiles());
          self->reloadTable();
          self->setStatefulState(State::Idle);
          self->hideLoadingView();
        }
        self->endRefreshing();
      });
}

// Answers completion at once to say whether loading starts: false while another page is under way,
// while the list is empty or without a manager. contentLoadingMore_ stays set until the answer
// arrives, so the same page isn't requested and appended twice.
void ZuLokariQueryByRuleViewController::statefulTableViewControllerShouldBeginLoadingMoreCompletion(
    ZuStatefulTableViewController&, std::function<void(bool)> completion) {
  if (contentLoadingMore_ || folderDocumentObjects_.empty() || !folderDocumentObjectManager_) {
    completion(false);
    return;
  }
  completion(true);
  contentLoadingMore_ = true;
  std::weak_ptr<ZuLokariQueryByRuleViewController> weak = self();
  folderDocumentObjectManager_->queryByRuleSearchTextPropertiesMaxRowCountSkipRowCountOnQueriedByRule(
      ruleCode_, searchText_, std::nullopt, static_cast<std::int32_t>(contentLoadMoreItemCount_),
      static_cast<std::int32_t>(contentCurrentItemCount_),
      [weak](const std::string&, const Records& records, std::int64_t, bool, const std::optional<ZuException>&) {
        auto self = weak.lock();
        if (!self) return;
        self->contentLoadingMore_ = false;
        self->finishedLoadingMoreWithFolderDocumentObjects(records);
      });
}

// Appends a page and moves the skip count on by the records that really came: a count of 20 and 7
// new records make the next request skip 27. An empty page leaves the list and the count alone.
void ZuLokariQueryByRuleViewController::finishedLoadingMoreWithFolderDocumentObjects(const Records& records) {
  if (records.empty()) return;
  folderDocumentObjects_.insert(folderDocumentObjects_.end(), records.begin(), records.end());
  contentCurrentItemCount_ += static_cast<std::int64_t>(records.size());
  // Regroups the whole list rather than just the new records, because the first of them may belong
  // to the month that ended the page before.
  reloadTable();
  setCanLoadMore(canLoadMoreFiles());
  setHasFinishedLoadingMoreWithErrorShowErrorView(std::nullopt, false);
  tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
}

void ZuLokariQueryByRuleViewController::searchBarSearchButtonClicked(UISearchBar& searchBar) {
  searchBar.resignFirstResponder();
  // Kept in a field because refreshing and loading further pages send the same text, and
  // emptyFooter() chooses its message by it. Searching with an empty bar stores "", which
  // emptyFooter() treats like no search.
  searchText_ = searchBar.text();
  queryByRule();
}

// A connection value of 1 means there is no connection; the control is then released at once and
// no query is sent. Otherwise the loading title stays until the query's callback calls
// endRefreshing().
void ZuLokariQueryByRuleViewController::refreshFolderDocumentObjects() {
  auto lokari = ZuStatic::lokari();
  auto connectivity = lokari ? lokari->getInternetConnectionManager() : nullptr;
  if (connectivity && connectivity->connection() == 1) {
    endRefreshing();
    return;
  }
  refreshControl_->setAttributedTitle(NSAttributedString("Gegevens worden geladen..."));
  queryByRule();
}

void ZuLokariQueryByRuleViewController::endRefreshing() {
  if (!refreshControl_) return;
  refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  refreshControl_->endRefreshing();
}

// Starts a new group whenever the month differs from that of the record before; it doesn't sort.
// Records of March, March and February give sections of 2 and 1, but a March record after February
// would open a second March section. Without month indicators there are no groups, and the flat
// list serves as one section.
void ZuLokariQueryByRuleViewController::reloadTable() {
  folderDocumentSortedObjects_.clear();
  if (hasMonthIndicators_) {
    const std::string code = monthIndicatorDocumentPropertyCode_.value_or("");
    std::string previous;
    for (const auto& record : folderDocumentObjects_) {
      std::string month = monthOf(*record, code);
      // The check for no groups is needed for a first record without a date: its month "" equals
      // the initial value of previous, and back() on an empty vector would be undefined.
      if (folderDocumentSortedObjects_.empty() || month != previous) folderDocumentSortedObjects_.emplace_back();
      folderDocumentSortedObjects_.back().push_back(record);
      previous = month;
    }
  }
  tableView()->reloadData();
}

// Falls back to the flat list when there are no groups or the section is out of range, so callers
// still have to check the row. The reference points into a member and is not to be kept across a
// reloadTable().
const ZuLokariQueryByRuleViewController::Records& ZuLokariQueryByRuleViewController::recordsOf(
    std::int64_t section) const {
  if (!folderDocumentSortedObjects_.empty() && section >= 0 &&
      section < static_cast<std::int64_t>(folderDocumentSortedObjects_.size())) {
    return folderDocumentSortedObjects_[section];
  }
  return folderDocumentObjects_;
}

std::int64_t ZuLokariQueryByRuleViewController::numberOfSectionsInTableView(UITableView&) {
  // An empty list still counts as one section, because the message for no items or no results is
  // that section's footer.
  return folderDocumentSortedObjects_.empty() ? 1 : static_cast<std::int64_t>(folderDocumentSortedObjects_.size());
}

std::int64_t ZuLokariQueryByRuleViewController::tableViewNumberOfRowsInSection(UITableView&, std::int64_t section) {
  return static_cast<std::int64_t>(recordsOf(section).size());
}

std::shared_ptr<UITableViewCell> ZuLokariQueryByRuleViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
  const auto& records = recordsOf(indexPath.section);
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(records.size())) {
    return std::make_shared<UITableViewCell>();
  }
  const auto& record = *records[indexPath.row];
  // The last property value with the code names the row.
  auto last = [&](const std::string& code) -> std::optional<std::string> {
    // Stays empty when no property has the code. A matching property without a value gives "",
    // even after an earlier match: "A" followed by a missing value yields "" and not "A".
    std::optional<std::string> found;
    for (const auto& value : record.documentPropertyValues()) {
      if (value && value->documentPropertyCode() == code) found = value->documentPropertyValue().value_or("");
    }
    return found;
  };
  auto cell = std::dynamic_pointer_cast<ZuFolderDocumentObjectCell>(tableView.dequeueReusableCellWithIdentifier("cell"));
  if (!cell) {
    cell = std::make_shared<ZuFolderDocumentObjectCell>(std::nullopt, std::nullopt, "cell");
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  }
  // Set for new and reused cells alike, even when nothing was found, so that a reused cell doesn't
  // keep the text of the row it showed before.
  cell->setCellTitle(last(documentObjectNameKey_));
  cell->setCellDescription(last(documentObjectDescriptionKey_));
  return cell;
}

std::optional<CGFloat> ZuLokariQueryByRuleViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                          const NSIndexPath&) {
  return kRowHeight;
}

// Opens the selected record in a document screen, which gets the record's id and the request to
// refresh before it is pushed. The title is an extra: if the document store or the document isn't
// there, the screen opens without one being set here.
void ZuLokariQueryByRuleViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto& records = recordsOf(indexPath.section);
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(records.size())) return;
  const auto& record = records[static_cast<std::size_t>(indexPath.row)];
  auto screen = std::make_shared<ZuOrganisationDocument>(record->folderDocumentId());
  screen->folderDocumentObjectId = record->folderDocumentObjectId();
  screen->hasToForceRefreshFolderDocumentObject = true;
  auto root = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  auto documents = root ? root->getDocumentManager() : nullptr;
  // The conditional covers the whole test, so the store is asked only when it exists and the
  // record names a document.
  if (auto document = documents && !record->folderDocumentId().empty()
                          ? documents->getDocumentWithFolderDocumentId(record->folderDocumentId())
                          : nullptr) {
    screen->navigationItem()->setTitle(
        ZuFolderDocumentObjectManager::getTranslatedElementTextFromTextWithCommandsFolderDocumentObjectPropertyValues(
            document->documentName(), record->documentPropertyValues()));
  }
  if (auto navigation = navigationController()) navigation->pushViewControllerAnimated(screen, true);
}

std::optional<CGFloat> ZuLokariQueryByRuleViewController::tableViewHeightForHeaderInSection(UITableView&,
                                                                                           std::int64_t) {
  return folderDocumentSortedObjects_.empty() ? kNoHeight : kHeaderHeight;
}

std::shared_ptr<UIView> ZuLokariQueryByRuleViewController::tableViewViewForHeaderInSection(UITableView& tableView,
                                                                                          std::int64_t section) {
  const CGFloat width = tableView.bounds().size.width;
  if (folderDocumentSortedObjects_.empty()) return std::make_shared<UIView>(CGRect{0, 0, width, kNoHeight});
  auto header = std::make_shared<UIView>(CGRect{0, 0, width, kHeaderHeight});
  header->setBackgroundColor(KemColor::defaultBackgroundColor());
  auto label = std::make_shared<UILabel>(CGRect{15, 20, width - 30, 30});
  label->setTextColor(KemColor::darkGrayTextColor());
  label->setTextAlignment(NSTextAlignment::Center);
  // The first record can speak for the section, since reloadTable() puts records of one year and
  // month together. A group from March 2024 shows the month's name in capitals followed by "2024";
  // a group without dates gets an empty label.
  const auto& records = recordsOf(section);
  if (!records.empty()) {
    auto date = NSString::toDateTime(
        records.front()->getDocumentPropertyValueWithPropertyCode(monthIndicatorDocumentPropertyCode_.value_or("")));
    if (date) {
      label->setText(upper(ZuDateFormatter("MMMM").stringFromDate(*date)) + " " +
                     ZuDateFormatter("yyyy").stringFromDate(*date));
    }
  }
  header->addSubview(label);
  return header;
}

std::shared_ptr<UIView> ZuLokariQueryByRuleViewController::emptyFooter() const {
  if (searchText_ && !searchText_->empty()) return viewNoResults_;
  return viewNoItems_;
}

std::optional<CGFloat> ZuLokariQueryByRuleViewController::tableViewHeightForFooterInSection(UITableView&,
                                                                                           std::int64_t) {
  // Height and view are asked for separately, so both go through the same test and emptyFooter();
  // otherwise one message could be shown at the height of the other.
  return folderDocumentObjects_.empty() ? emptyFooter()->frame().size.height : kNoHeight;
}

std::shared_ptr<UIView> ZuLokariQueryByRuleViewController::tableViewViewForFooterInSection(UITableView& tableView,
                                                                                          std::int64_t) {
  if (folderDocumentObjects_.empty()) return emptyFooter();
  return std::make_shared<UIView>(CGRect{0, 0, tableView.bounds().size.width, kNoHeight});
}

// Gives the row under the list while a further page loads: a spinner without an error, else the
// error's text beside a retry button.
std::shared_ptr<UIView> ZuLokariQueryByRuleViewController::statefulTableViewControllerViewForLoadMoreWithError(
    ZuStatefulTableViewController&, const std::optional<NSError>& error) {
  const CGFloat width = tableView()->bounds().size.width;
  auto footer = std::make_shared<UIView>(CGRect{0, 0, width, 44});
  if (!error) {
    auto indicator = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    indicator->setCenter({width / 2, 22});
    indicator->startAnimating();
    footer->addSubview(indicator);
    return footer;
  }
  // At a width of 320 the label runs from 5 to 185 and the button from 185 to 315, leaving 5
  // points on either side. Changing the 140 or the 135 alone makes them overlap or opens a gap.
  auto label = std::make_shared<UILabel>(CGRect{5, 0, width - 140, 44});
  label->setFont(UIFont::systemFontOfSize(12));
  label->setText(error->localizedDescription());
  footer->addSubview(label);
  auto retry = UIButton::buttonWithType(UIButtonType::System);
  retry->setFrame({width - 135, 0, 130, 44});
  retry->setTitleForState("Try Again", UIControlStateNormal);
  retry->addTargetActionForControlEvents(self(), &ZuLokariQueryByRuleViewController::onTryAgain,
                                         UIControlEventTouchUpInside);
  footer->addSubview(retry);
  return footer;
}
