/*
 * Shows a news list in a table: the documents of one or more folders together with their
 * subfolders, or a fixed set of documents such as the archive. viewDidLoad fetches the managers,
 * covers the table and calls loadData, which puts stored documents on screen first and replaces
 * them when the server answers. Pull to refresh, search and paging use the same server request,
 * and the results meet in documents_, the list behind the document rows. With an active tag filter
 * row 0 is a strip of chosen tags, so table methods must shift the row before indexing documents_.
 */
#include "organisations/news/ZuOrganisationNews.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "content/ZuFolderDocumentCheck.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"
#include "conversations/screens/ZuChat.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/lists/KemDocumentTagCategoriesViewController.h"
#include "documents/lists/KemDocumentTagsSelectedView.h"
#include "documents/lists/ZuDocumentListDocumentView.h"
#include "documents/screen/KemDocumentLabelsView.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "documents/viewer/ZuWeakDocumentViewerUpdateHandler.h"
#include "library/MapLibraryManager.h"
#include "organisations/ZuDocumentAdvertisementListView.h"
#include "organisations/news/ZuOrganisationNewsBarButtons.h"
#include "organisations/news/ZuOrganisationNewsDetail.h"
#include "organisations/news/ZuOrganisationNewsRows.h"
#include "organisations/news/ZuOrganisationNewsSearchHeader.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "records/list/ZuTableViewManager.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

// The pause after the last change of the search text before the server is asked. Each accepted
// change restarts it, so quick typing leads to one request instead of one per letter.
constexpr auto kNewsSearchDelay = std::chrono::milliseconds(500);
// The height of the empty footer a section gets while it has something to show or is still waiting
// for its first answer.
constexpr CGFloat kNewsNoHeight = 0.5;
// A header lower than this shows nothing.
constexpr CGFloat kNewsSmallestHeader = 1;
// The row style of a folder's conversation.
constexpr std::int32_t kNewsFolderThreadCellStyle = 5;

// ICU does the conversion because the text is UTF-8: a bytewise toupper would leave letters such
// as é as they are or damage them. The result can be longer than the input, since ß becomes SS.
std::string uppercasedNewsTitle(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper().toUTF8String(out);
  return out;
}

// Strips spaces and tabs at both ends. For "  ab " first is 2 and the last match is 3, so
// substr(2, 2) gives "ab". Text of blanks alone returns early, because npos must not reach the
// subtraction.
std::string trimmedSearchText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// One folder by id. viewDidLoad copies the id into folderIds_, which the queries use, and
// folderId_ stays set for the title lookup and for getCachedFolderDocuments.
ZuOrganisationNews::ZuOrganisationNews(std::string folderId, std::string title)
    : folderId_(std::move(folderId)), title_(std::move(title)) {}

// Several folders in one list. folderId_ stays empty here, so no title is looked up from a folder
// and getCachedFolderDocuments has no folder to fall back on.
ZuOrganisationNews::ZuOrganisationNews(Ids folderIds, std::string title)
    : folderIds_(std::move(folderIds)), title_(std::move(title)) {}

// A ready list without folders. documentsOnly_ makes loadData stop before the folder queries and
// keeps viewDidLoad from adding a refresh control.
ZuOrganisationNews::ZuOrganisationNews(Documents documents, std::string title)
    : title_(std::move(title)), documents_(std::move(documents)), documentsOnly_(true) {}

// Works once a shared_ptr owns the screen, so it cannot be called from a constructor;
// shared_from_this would throw there.
std::shared_ptr<ZuOrganisationNews> ZuOrganisationNews::self() {
  return std::dynamic_pointer_cast<ZuOrganisationNews>(shared_from_this());
}

// The flag records that an order was given, since the number alone cannot tell. loadData also
// ignores the value kNoCustomSort, and it reads both when it sets up the first page, so the call
// belongs before the screen loads.
void ZuOrganisationNews::setCustomDocumentSortOrder(std::int32_t order) {
  customDocumentSortOrder_ = order;
  hasCustomSortOrder_ = true;
}

void ZuOrganisationNews::setCustomDocumentSortDirection(std::int32_t direction) {
  customDocumentSortDirection_ = direction;
  hasCustomSortDirection_ = true;
}

// Reads the app's Info.plist under prefix plus "SortDirection" and "SortOrder". A missing key
// reads as 0 and 0 is skipped, so a bundle cannot ask for the value 0 this way; the setting made
// before then stands.
void ZuOrganisationNews::setCustomSortFromBundleKeys(const std::string& prefix) {
  const auto integer = [](const std::string& key) {
    auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
    return value ? value->integerValue() : 0;
  };
  if (const auto direction = integer(prefix + "SortDirection")) {
    setCustomDocumentSortDirection(static_cast<std::int32_t>(direction));
  }
  if (const auto order = integer(prefix + "SortOrder")) setCustomDocumentSortOrder(static_cast<std::int32_t>(order));
}

// Applies the bundle's settings for a root folder. Keys that are absent leave the present values
// alone, and the two flags can switch something on but not off again.
void ZuOrganisationNews::setCustomRootFolderSettings() {
  setCustomSortFromBundleKeys("CustomRootFolder");
  auto bundle = NSBundle::mainBundle();
  if (auto rows = bundle->objectForInfoDictionaryKey("CustomRootFolderMaxRowCount"); rows && rows->integerValue() > 0) {
    setCustomMaxRowCount(rows->integerValue());
  }
  if (ZuVapraSettings::bundleBool("CustomRootFolderHideFilters")) setHideFilters(true);
  if (ZuVapraSettings::bundleBool("CustomRootFolderDisableLoadMore")) setDisableLoadMore(true);
  // Entries that are not strings are dropped. When the key exists but holds no array, the loop
  // runs over an empty one and an empty list of ids is set.
  if (auto tagIds = bundle->objectForInfoDictionaryKey("CustomRootFolderDocumentTagIds")) {
    Ids ids;
    const auto* list = tagIds->getIf<ZuValue::Array>();
    for (const auto& id : list ? *list : ZuValue::Array{}) {
      if (const auto* text = id.getIf<std::string>()) ids.push_back(*text);
    }
    setDocumentTagIds(std::move(ids));
  }
}

void ZuOrganisationNews::onInit() {
  ZuTableViewController::onInit();
  // The screen brings its own UIRefreshControl, added in viewDidLoad when there are folders to
  // refresh.
  setCanPullToRefresh(false);
}

// ---- Preparing the screen

void ZuOrganisationNews::viewDidLoad() {
  ZuTableViewController::viewDidLoad();
  // The setting can hide the filters but not bring them back: a false value leaves what the opener
  // chose with setHideFilters.
  if (auto settings = ZuVapraSettings::getObjectForKey("HideDocumentTagFilters")) {
    if (ZuVapraSettings::boolValueOf(*settings)) hideFilters_ = true;
  }
  if (!folderId_.empty()) folderIds_ = {folderId_};
  if (!title_.empty()) navigationItem()->setTitle(title_);
  if (hideMenuButton_) navigationItem()->setLeftBarButtonItem(nullptr);
  advertisements_.forgetViews();
  if (auto lokari = ZuStatic::lokari()) {
    // The managers must be in place before the rest of this method: folderDisplayName reads
    // documentManager_, the tag filter is built on the folder manager, and loadData queries the
    // stores.
    documentManager_ = lokari->getDocumentManager();
    folderDocumentManager_ = lokari->getFolderDocumentManager();
    tagFilter_ = ZuDocumentTagFilter(folderDocumentManager_);
    lokariFolderDocumentManager_ = lokari->getLokariFolderDocumentManager();
    advertisements_.setManager(lokari->getDocumentAdvertisementsManager());
  }
  searchValue_.clear();

  // The title of the one folder, when the opener gave none.
  const auto& shownTitle = navigationItem()->title();
  if ((!shownTitle || shownTitle->empty()) && !folderId_.empty() && folderDocumentManager_) {
    if (auto folder = folderDocumentManager_->getFolderInfoForFolderWithId(folderId_)) {
      navigationItem()->setTitle(folderDisplayName(*folder));
    }
  }
  showEditionLogoTitle();

  auto table = tableView();
  const CGFloat width = table->bounds().size.width;
  table->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
  table->setBackgroundColor(KemColor::defaultBackgroundColor());
  // Stands in for the search header while that is closed; toggleSearch swaps it out and
  // hideSearchBar puts it back.
  viewSearchBarPlaceHolder_ = std::make_shared<UIView>(CGRect{0, 0, width, 0.1});
  table->setTableHeaderView(viewSearchBarPlaceHolder_);
  viewNoItems_ = std::make_shared<ZuNoItemsView>(
      CGRect{0, 64, width, 1},
      noItemsDescription_.empty() ? ZuVapraSettings::localizedString("NoNewsItems") : noItemsDescription_);
  viewNoItems_->setBackgroundColor(KemColor::defaultBackgroundColor());
  noResultsView_ =
      std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, width, 1}, ZuVapraSettings::localizedString("NoResults"));
  noResultsView_->setBackgroundColor(KemColor::defaultBackgroundColor());
  // A fixed list has no folder to ask the server about, so it gets no refresh control.
  // endRefreshing allows for the missing control.
  if (!documentsOnly_) {
    tableViewRefreshControl_ = std::make_shared<UIRefreshControl>();
    tableViewRefreshControl_->addTargetActionForControlEvents(self(), &ZuOrganisationNews::refreshNews,
                                                              UIControlEventValueChanged);
    tableViewRefreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
    table->setRefreshControl(tableViewRefreshControl_);
  }
  // The footer views above are made before the table gets its delegate, because the footer methods
  // hand them out and read their frame without a null check.
  table->setDataSource(self());
  table->setDelegate(self());
  setStatefulDelegate(self());
  // The cover has to go up before loadData: for a fixed list, or when stored documents are found,
  // loadData takes it down again within the same call.
  showLoadingView();
  updateDocumentTags();
  loadData();
}

// Replaces the title by a logo when the bundle carries one of the two edition flags and the opener
// passed one of the two names exactly as written. The test is on title_, so a title looked up from
// the folder does not count. The flag, not the title, picks the image and its width.
void ZuOrganisationNews::showEditionLogoTitle() {
  const bool nebri = ZuVapraSettings::bundleBool("Nebri");
  if (!nebri && !ZuVapraSettings::bundleBool("Tellaro")) return;
  if (title_ != "Nebri" && title_ != "Tellaro") return;
  auto logo = std::make_shared<UIImageView>(nebri ? CGRect{0, 0, 93.5, 22} : CGRect{0, 0, 109, 22});
  logo->setImageNamed(nebri ? "Logo_Nebri" : "Logo_Tellaro");
  navigationItem()->setTitleView(logo);
}

// Takes the name from the folder's header document: the first "Text" property in an element of
// type 1 within a topic of type "list", whatever the case of that type code. An empty text is
// returned as it is. Without a header document or such a property the folder's own name is used.
std::string ZuOrganisationNews::folderDisplayName(const ZuFolderInfo& folder) const {
  auto header = documentManager_ && !folder.folderHeaderDocumentId.empty()
                    ? documentManager_->getDocumentWithFolderDocumentId(folder.folderHeaderDocumentId)
                    : nullptr;
  if (!header) return folder.folderName;
  for (const auto& topic : header->documentTopics()) {
    if (!topic || NSString::lowercaseString(topic->documentTopicTypeCode()) != "list") continue;
    for (const auto& element : topic->documentElements()) {
      if (!element || element->documentElementType() != 1) continue;
      for (const auto& property : element->documentProperties()) {
        if (property && property->documentPropertyCode() == "Text") return property->documentPropertyValue();
      }
    }
  }
  return folder.folderName;
}

// ---- Loading

void ZuOrganisationNews::loadData() {
  // Runs from viewDidLoad, on later appearances and when the tags are cleared. For folders it
  // works in two rounds: the stored documents are shown if there are some, and the server's answer
  // then takes their place.
  endRefreshing();
  auto table = tableView();
  if (documentsOnly_) {
    // The check answers later and then replaces documents_ itself; until that time the table shows
    // the documents the screen was opened with.
    if (isArchive_) {
      listViewImageFormat_ = 1;
      checkArchivedDocuments();
    }
    hasLoadedDocuments_ = true;
    table->reloadData();
    hideLoadingView();
    return;
  }
  // A count below 1 marks the first load. Later loads skip this block and keep
  // contentCurrentItemCount_, so pages already fetched stay in the list: with a page of 20 and one
  // more page loaded, coming back to the screen asks for 40 rows, not 20.
  if (contentInitialItemCount_ < 1) {
    setStatefulState(State::InitialLoading);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
    const auto pageSize = static_cast<std::int32_t>(customMaxRowCount_ >= 1 ? customMaxRowCount_ : kDefaultPageSize);
    contentInitialItemCount_ = contentCurrentItemCount_ = contentLoadMoreItemCount_ = pageSize;
    documentSortDirection_ = 1;
    documentSortOrder_ = 0;
    if (ZuOrganisationNewsRows::bundleInteger("ContentOverviewSortOrder") == 1) {
      documentSortOrder_ = 2;
      documentSortDirection_ = 0;
    }
    // A custom sort comes after the bundle's choice and so overrides it, unless it holds
    // kNoCustomSort.
    if (hasCustomSortOrder_ && customDocumentSortOrder_ != kNoCustomSort) documentSortOrder_ = customDocumentSortOrder_;
    if (hasCustomSortDirection_ && customDocumentSortDirection_ != kNoCustomSort) {
      documentSortDirection_ = customDocumentSortDirection_;
    }
  }

  // Both lists are rebuilt from nothing, or a second load would show each subfolder twice. The
  // table is not reloaded yet, so it may still ask for rows that these lists no longer have.
  folderInfo_.clear();
  newsFolders_.clear();
  for (std::size_t i = 0; i < folderIds_.size(); ++i) {
    auto info = folderDocumentManager_ ? folderDocumentManager_->getFolderInfoForFolderWithId(folderIds_[i]) : nullptr;
    if (!info) continue;
    folderInfo_.push_back(info);
    // The last folder that is found ends up here. It supplies the type code, the header document
    // and the conversation, also when several folders share the list. If no folder is found, the
    // one from an earlier load stays.
    currentFolderInfo_ = info;
    newsFolders_.insert(newsFolders_.end(), info->folders.begin(), info->folders.end());
    // Image format, advertisements and sort come from the first id in the list alone. If that id
    // has no folder info the loop has already moved on, the next folder does not take over, and
    // the values from before remain.
    if (i != 0) continue;
    const auto format = info->folderTypeListImageFormat;
    // Formats 1 to 3 are passed on; every other number, for example 4 or -1, becomes 0.
    listViewImageFormat_ = format >= 1 && format <= 3 ? format : 0;
    advertisements_.setAvailable(info->folderTypeListAdvertisementsVisible);
    documentSortDirection_ = info->folderDocumentSortDirection;
    documentSortOrder_ = info->folderDocumentSortOrder;
  }
  barButtons_.rebuildBarButtons();
  const Ids tagIds = getDocumentTagIds();
  if (!lokariFolderDocumentManager_) return;
  // The number of documents in the folders, which canLoadMoreFiles compares with the rows fetched
  // so far.
  contentTotalItemCount_ = lokariFolderDocumentManager_->getFolderDocumentCountForFolderWithIdsLanguageBased(folderIds_, true);

  // An empty code means no filter on type. It must go out as nullopt, since an empty string would
  // be a value to match.
  const std::optional<std::string> typeCode =
      filterDocumentTypeCode_.empty() ? std::nullopt : std::optional<std::string>(filterDocumentTypeCode_);
  // The stored query passes no tag ids, so its result would ignore an active filter. In that case
  // documents_ keeps what it held until the server, which does get the ids, has answered.
  if (!hasActiveFilter()) {
    documents_ = lokariFolderDocumentManager_
                     ->getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
                         folderIds_, documentSortDirection_, documentSortOrder_, contentCurrentItemCount_, 0,
                         searchValue_, {}, std::nullopt, typeCode);
    if (documents_.empty()) documents_ = getCachedFolderDocuments();
  }
  // The stored labels go up first; loadDocumentLabels at the end asks the server for the same
  // selection and replaces them.
  if (!documentLabelsDocumentTypeCode_.empty()) {
    setDocumentLabelDocuments(
        lokariFolderDocumentManager_
            ->getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
                folderIds_, 0, 2, 999, 0, std::nullopt, {}, std::nullopt, documentLabelsDocumentTypeCode_));
  }
  // The strong pointer keeps the screen alive until the answer has come. A failed request leaves
  // documents_ alone but still sets hasLoadedDocuments_ and calls refreshedDocuments, so the cover
  // goes away and the footer may report an empty list.
  auto strong = self();
  askServerMaxRowCountSkipRowCountSearchValue(contentCurrentItemCount_, 0, searchValue_,
                                              [strong](const std::optional<Documents>& documents) {
                                                strong->hasLoadedDocuments_ = true;
                                                if (documents) strong->documents_ = *documents;
                                                strong->refreshedDocuments();
                                              });
  // With stored documents the cover comes off without waiting for the server. With none it stays
  // until the answer, so that no empty list is shown in between.
  if (!documents_.empty()) refreshedDocuments();
  loadDocumentLabels();
}

// The single way to the server for the news rows, used by loading, refreshing, searching and
// paging. It adds the sort, the tag ids and the type code itself. Without a manager it returns and
// onAnswer is not called.
void ZuOrganisationNews::askServerMaxRowCountSkipRowCountSearchValue(
    std::int32_t maxRowCount, std::int32_t skipRowCount, const std::string& searchValue,
    std::function<void(const std::optional<Documents>&)> onAnswer) {
  if (!lokariFolderDocumentManager_) return;
  const std::optional<std::string> typeCode =
      filterDocumentTypeCode_.empty() ? std::nullopt : std::optional<std::string>(filterDocumentTypeCode_);
  lokariFolderDocumentManager_
      ->refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsDocumentTypeCodeIncludeResultSetPropertiesOnRefreshedDocuments(
          folderIds_, documentSortDirection_, documentSortOrder_, maxRowCount, skipRowCount, searchValue,
          getDocumentTagIds(), typeCode, false,
          [onAnswer = std::move(onAnswer)](const std::optional<Documents>& documents, const auto&, const auto& error) {
            // An error turns the answer into nullopt, even if documents came with it. Callers can
            // therefore tell a failure, where the old rows stay, from an empty list, which is a
            // real result.
            onAnswer(error ? std::nullopt : documents);
          });
}

// The documents on screen win. Otherwise up to 999 are read from the document manager, which works
// just for a screen opened with a single folder id.
ZuOrganisationNews::Documents ZuOrganisationNews::getCachedFolderDocuments() const {
  if (!documents_.empty()) return documents_;
  if (folderId_.empty() || !documentManager_) return {};
  return documentManager_->getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCount(
      {folderId_}, documentSortDirection_, documentSortOrder_, 999, 0);
}

// The common end of loading, refreshing and searching, whether the rows come from the store or the
// server. documents_ must be filled before the call, because the table, the advertisements and the
// paging state are all brought up to date from here.
void ZuOrganisationNews::refreshedDocuments() {
  endRefreshing();
  advertisements_.startCounting();
  setCanLoadMore(canLoadMoreFiles());
  tableView()->reloadData();
  setStatefulState(State::Idle);
  tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
  hideLoadingView();
  // Before the first appearance the placing is left to viewDidAppear, which does it once while
  // viewDidAppear_ is still false.
  if (viewDidAppear_) checkForAdsWithDocumentArrayFromIndexToIndex(documents_, 0, 0);
  playAdvertisement();
  barButtons_.rebuildBarButtons();
}

// Asks from row 0 for as many rows as are loaded now, so someone who has paged to 60 rows gets 60
// back in one answer. On failure the list stays, and refreshedDocuments still stops the spinner.
void ZuOrganisationNews::refreshNews() {
  if (tableViewRefreshControl_) tableViewRefreshControl_->setAttributedTitle(NSAttributedString("Gegevens worden geladen..."));
  auto strong = self();
  askServerMaxRowCountSkipRowCountSearchValue(contentCurrentItemCount_, 0, searchValue_,
                                              [strong](const std::optional<Documents>& documents) {
                                                if (documents) strong->documents_ = *documents;
                                                strong->refreshedDocuments();
                                              });
  loadDocumentLabels();
}

// Besides stopping the spinner this writes the time text back, which refreshNews had replaced by
// its loading text.
void ZuOrganisationNews::endRefreshing() {
  if (!tableViewRefreshControl_) return;
  tableViewRefreshControl_->endRefreshing();
  tableViewRefreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
}

void ZuOrganisationNews::reloadTableView() { tableView()->reloadData(); }

// A plain reload is enough: folder rows fetch their folder from the manager again each time a cell
// is made.
void ZuOrganisationNews::onFolderCountsRefreshed(const NSNotification&) { reloadTableView(); }

// ---- Paging

bool ZuOrganisationNews::canLoadMoreFiles() const {
  // Searching stops paging, because the request for a next page carries no search text and would
  // mix in unrelated documents. Otherwise it depends on the counts: with 45 documents and pages of
  // 20 the count goes 20, 40, 45, and at 45 < 45 the answer is false.
  if (disableLoadMore_ || !searchValue_.empty()) return false;
  return contentCurrentItemCount_ < contentTotalItemCount_;
}

// Fetches one page at a time. completion tells the table controller whether loading starts; it
// gets false while a page is under way, when the list is empty or when there is no manager. The
// page's end is reported separately by finishedLoadingMoreWithDocuments.
void ZuOrganisationNews::statefulTableViewControllerShouldBeginLoadingMoreCompletion(
    ZuStatefulTableViewController&, std::function<void(bool)> completion) {
  if (contentLoadingMore_ || documents_.empty() || !lokariFolderDocumentManager_) {
    completion(false);
    return;
  }
  completion(true);
  contentLoadingMore_ = true;
  contentLoadMoreDocuments_ =
      lokariFolderDocumentManager_
          ->getDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueLanguagesDocumentTagIdsFilterDocumentTypeCode(
              folderIds_, documentSortDirection_, documentSortOrder_, contentLoadMoreItemCount_,
              contentCurrentItemCount_, std::nullopt, {}, std::nullopt, std::nullopt);
  // A full page from the store saves the request to the server. With a page size of 20, 20 stored
  // rows are used at once, while 12 are set aside and the server is asked for the page.
  if (static_cast<std::int64_t>(contentLoadMoreDocuments_.size()) >= contentLoadMoreItemCount_) {
    finishedLoadingMoreWithDocuments(contentLoadMoreDocuments_);
    return;
  }
  auto strong = self();
  askServerMaxRowCountSkipRowCountSearchValue(contentLoadMoreItemCount_, contentCurrentItemCount_, "",
                                              [strong](const std::optional<Documents>& documents) {
                                                strong->endRefreshing();
                                                // This must be set before
                                                // finishedLoadingMoreWithDocuments, which adds the
                                                // size of this list to the row count.
                                                strong->contentLoadMoreDocuments_ = documents.value_or(Documents{});
                                                strong->finishedLoadingMoreWithDocuments(documents);
                                              });
}

// Ends a page, however it came. contentLoadingMore_ is cleared first, since it would block further
// pages if the early return skipped it. A failed or empty page turns loading more off until
// refreshedDocuments works it out again.
void ZuOrganisationNews::finishedLoadingMoreWithDocuments(const std::optional<Documents>& documents) {
  contentLoadingMore_ = false;
  if (!documents || documents->empty()) {
    setCanLoadMore(false);
    setHasFinishedLoadingMoreWithErrorShowErrorView(std::nullopt, false);
    return;
  }
  documents_.insert(documents_.end(), documents->begin(), documents->end());
  // The range needs the count from before this page: with 20 rows loaded and a page of 20 it is 20
  // to 40, and after that the count rises to 40. The count follows the page and not
  // documents_.size(), because it is also the number of rows the next request skips.
  checkForAdsWithDocumentArrayFromIndexToIndex(documents_, contentCurrentItemCount_,
                                               contentCurrentItemCount_ + contentLoadMoreItemCount_);
  contentCurrentItemCount_ += static_cast<std::int32_t>(contentLoadMoreDocuments_.size());
  tableView()->reloadData();
  setCanLoadMore(canLoadMoreFiles());
  setHasFinishedLoadingMoreWithErrorShowErrorView(std::nullopt, false);
  tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
}

// The footer is 44 points high with the indicator at its middle, 22. It looks the same with or
// without an error.
std::shared_ptr<UIView> ZuOrganisationNews::statefulTableViewControllerViewForLoadMoreWithError(
    ZuStatefulTableViewController&, const std::optional<NSError>&) {
  const CGFloat width = tableView()->bounds().size.width;
  auto footer = std::make_shared<UIView>(CGRect{0, 0, width, 44});
  auto indicator = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
  indicator->setCenter({width / 2, 22});
  indicator->startAnimating();
  footer->addSubview(indicator);
  return footer;
}

// ---- Search

void ZuOrganisationNews::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
  // The trimmed text is stored even when it is too short to start a search, and canLoadMoreFiles
  // reads it. An emptied field does start the timer, which brings the whole list back. Length is
  // counted in code points, so a letter outside the basic plane counts as one character.
  searchValue_ = trimmedSearchText(searchText);
  // One character alone is too little to search for.
  if (searchValue_.empty() || icu::UnicodeString::fromUTF8(searchValue_).countChar32() >= 2) restartSearchTimer();
}

// Stopping the previous timer is what joins several keystrokes into one search. The weak pointer
// lets the screen go while a timer is pending.
void ZuOrganisationNews::restartSearchTimer() {
  if (searchTimer_) searchTimer_->invalidate();
  std::weak_ptr<ZuOrganisationNews> weak = self();
  searchTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(kNewsSearchDelay, false, [weak](NSTimer&) {
    if (auto strong = weak.lock()) strong->searchFoldersAndDocuments();
  });
}

// Records the search text once for each folder; clearing the field is not recorded. The request
// covers as many rows as are loaded now, and a failure leaves the present list untouched.
void ZuOrganisationNews::searchFoldersAndDocuments() {
  if (!searchValue_.empty()) {
    auto lokari = ZuStatic::lokari();
    if (auto library = lokari ? lokari->getMapLibraryManager() : nullptr) {
      for (const auto& id : folderIds_) library->logTraceWithCodeSourceTextType(id, "Search", searchValue_, 4);
    }
  }
  auto strong = self();
  askServerMaxRowCountSkipRowCountSearchValue(contentCurrentItemCount_, 0, searchValue_,
                                              [strong](const std::optional<Documents>& documents) {
                                                if (!documents) return;
                                                strong->documents_ = *documents;
                                                strong->refreshedDocuments();
                                              });
}

// The search has already been started by typing, so the button has nothing to do but close the
// keyboard.
void ZuOrganisationNews::searchBarSearchButtonClicked(UISearchBar& searchBar) { searchBar.resignFirstResponder(); }

// Opens the search header or, when it is open, closes it. The header is built on first use and
// kept for the next time.
void ZuOrganisationNews::toggleSearch() {
  if (viewSearchBarVisible_) {
    hideSearchBar();
    return;
  }
  auto table = tableView();
  const CGFloat width = view()->bounds().size.width;
  if (!searchHeader_) {
    searchHeader_ = std::make_shared<ZuOrganisationNewsSearchHeader>(width);
    searchHeader_->searchBar()->setDelegate(self());
    searchHeader_->cancelButton()->addTargetActionForControlEvents(self(), &ZuOrganisationNews::hideSearchBar,
                                                                   UIControlEventTouchUpInside);
  }
  table->setTableHeaderView(searchHeader_);
  // Has to be read before the next line moves the table. From far down the list the keyboard waits
  // 400 ms instead of 100, giving the table longer to reach the top.
  const bool far = table->contentOffset().y > 1000;
  // The top lies at minus the inset and not at 0: with an inset of 64 the offset is -64, which
  // keeps the header clear of the navigation bar.
  table->setContentOffset({0, -table->contentInset().top});
  viewSearchBarVisible_ = true;
  std::weak_ptr<ZuOrganisationNews> weak = self();
  // Goes to the top once more and then opens the keyboard. The bar may have been closed during the
  // wait, hence the second look at viewSearchBarVisible_.
  searchBarFocusTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
      std::chrono::milliseconds(far ? 400 : 100), false, [weak](NSTimer&) {
        auto strong = weak.lock();
        if (!strong || !strong->viewSearchBarVisible_) return;
        auto list = strong->tableView();
        list->setContentOffset({0, -list->contentInset().top});
        strong->searchHeader_->searchBar()->becomeFirstResponder();
      });
}

std::shared_ptr<UISearchBar> ZuOrganisationNews::searchBar() const {
  return searchHeader_ ? searchHeader_->searchBar() : nullptr;
}

// Also the action of the cancel button. It calls searchBarTextDidChange itself, so that
// searchValue_ is emptied and the timer fetches the list without a search. Before the first
// toggleSearch there is no header and nothing happens.
void ZuOrganisationNews::hideSearchBar() {
  if (!searchHeader_) return;
  const auto& searchBar = searchHeader_->searchBar();
  searchBar->setText("");
  searchBarTextDidChange(*searchBar, "");
  searchBar->resignFirstResponder();
  tableView()->setTableHeaderView(viewSearchBarPlaceHolder_);
  viewSearchBarVisible_ = false;
}

// ---- Tags and labels

void ZuOrganisationNews::updateDocumentTags() {
  // The callback runs when the tags are cleared: it sets the filter up again, then loads without
  // the old tags. It holds the screen weakly because it is handed to a member of that same screen.
  std::weak_ptr<ZuOrganisationNews> weak = self();
  tagFilter_.updateDocumentTagsWithDocumentTypeCodeWidthOnCleared(documentTagsDocumentTypeCode_, view()->bounds().size.width, [weak] {
    if (auto again = weak.lock()) {
      again->updateDocumentTags();
      again->loadData();
    }
  });
}

ZuOrganisationNews::Ids ZuOrganisationNews::getDocumentTagIds() const {
  return tagFilter_.getDocumentTagIdsWithDocumentTypeCode(documentTagsDocumentTypeCode_);
}

void ZuOrganisationNews::loadDocumentLabels() {
  // Asks for the label documents apart from the news rows, with a sort and limit of its own, so
  // the list's search and tags do not affect them. On failure the strip that is showing stays.
  if (documentLabelsDocumentTypeCode_.empty() || !lokariFolderDocumentManager_) return;
  std::weak_ptr<ZuOrganisationNews> weak = self();
  lokariFolderDocumentManager_
      ->refreshDocumentsWithFolderIdsSortDirectionSortOrderMaxRowCountSkipRowCountSearchValueDocumentTagIdsDocumentTypeCodeIncludeResultSetPropertiesOnRefreshedDocuments(
          folderIds_, 0, 2, 999, 0, std::nullopt, std::nullopt, documentLabelsDocumentTypeCode_, false,
          [weak](const std::optional<Documents>& documents, const auto&, const auto& error) {
            auto strong = weak.lock();
            if (strong && !error && documents) strong->setDocumentLabelDocuments(*documents);
          });
}

// Takes both the stored labels and the server's. An empty list removes the strip, and reloads the
// table just when there was one to remove; otherwise a new view replaces the old. The reload is
// needed because the strip is part of the header of section 0.
void ZuOrganisationNews::setDocumentLabelDocuments(const Documents& documents) {
  if (documents.empty()) {
    if (!documentLabelsView_) return;
    hasDocumentLabels_ = false;
    documentLabelsView_ = nullptr;
    reloadTableView();
    return;
  }
  hasDocumentLabels_ = true;
  documentLabelsView_ =
      std::make_shared<KemDocumentLabelsView>(CGRect{0, 0, view()->bounds().size.width, 50}, documentManager_);
  std::weak_ptr<ZuOrganisationNews> weak = self();
  documentLabelsView_->setOnDidSelectDocument([weak](const std::shared_ptr<ZuDocument>& document) {
    if (auto strong = weak.lock()) strong->showDocumentDocumentViewerStyle(document, nullptr);
  });
  documentLabelsView_->setDocuments(documents);
  reloadTableView();
}

// ---- Archive and mark all read

void ZuOrganisationNews::checkArchivedDocuments() {
  // Finds out which archived documents the server no longer has. Those already expired are not
  // asked about. A document reported as not found is marked expired and archived again, now with
  // that mark; on an error the list stays as it is.
  if (!folderDocumentManager_ || !documentManager_) return;
  Ids ids;
  for (const auto& document : documents_) {
    if (document && !document->documentIsExpired()) ids.push_back(document->folderDocumentId());
  }
  auto strong = self();
  folderDocumentManager_->checkFolderDocumentsWithFolderDocumentIdsOnCheckFolderDocuments(
      ids, [strong](const std::vector<std::shared_ptr<ZuFolderDocumentCheck>>& checks, const auto& error) {
        if (error) {
          ZuSystemLog::write("[ZuOrganisationNews] Failed to check folder documents with exception: " + error->reason());
          return;
        }
        for (const auto& check : checks) {
          if (!check || check->isFound) continue;
          for (const auto& document : strong->documents_) {
            if (!document || document->documentIsExpired() || document->folderDocumentId() != check->folderDocumentId) {
              continue;
            }
            document->setDocumentIsExpired(true);
            strong->documentManager_->archiveDocument(document);
          }
        }
        // The list is replaced after the loops, since they walk over documents_ themselves.
        strong->documents_ = strong->documentManager_->getArchivedDocuments();
        strong->reloadTableView();
      });
}

// The No button has no handler, so closing the alert changes nothing. Yes holds the screen weakly,
// as the alert is presented apart from it.
void ZuOrganisationNews::confirmRegisterReadAll() {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("ConfirmRegisterReadAll"), UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("No"),
                                                              UIAlertActionStyle::Cancel, nullptr));
  std::weak_ptr<ZuOrganisationNews> weak = self();
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      ZuVapraSettings::localizedString("Yes"), UIAlertActionStyle::Default, [weak](UIAlertAction&) {
        if (auto strong = weak.lock()) strong->registerAllItemsAsRead();
      }));
  ZuSupportFunctions::presentAlert(alert);
}

// Sends one request per folder, and each success refreshes the list. Three folders can thus give
// three refreshes, or one alert and two refreshes when one of them fails.
void ZuOrganisationNews::registerAllItemsAsRead() {
  if (!folderDocumentManager_) return;
  for (const auto& id : folderIds_) {
    auto strong = self();
    folderDocumentManager_->registerAllItemsAsReadWithFolderIdOnRegisterAllItemsAsRead(
        id, [strong](const ZuFolderDocumentManager::Error& error) {
          if (error) {
            ZuFailureNotice::showAlert("MarkAsReadFailed", "The items could not be marked as read. Please try again.",
                                       *error, "[ZuOrganisationNews] Mark all read");
            return;
          }
          strong->refreshNews();
        });
  }
}

// ---- Filters, the conversation and the loading cover

void ZuOrganisationNews::openDocumentTagFilters() {
  // No result is passed back from the filter screen. When it closes, viewWillAppear updates the
  // tags and loads again, which is how a new choice reaches the list.
  auto filters = std::make_shared<KemDocumentTagCategoriesViewController>();
  filters->setFilterDocumentTypeCode(documentTagsDocumentTypeCode_);
  if (auto navigation = navigationController()) navigation->pushViewControllerAnimated(filters, true);
}

// The folder's id serves as the thread id. Until a folder has been found there is no conversation
// to open.
void ZuOrganisationNews::openFolderConversation() {
  auto navigation = navigationController();
  if (!navigation || !currentFolderInfo_) return;
  auto chat = std::make_shared<ZuChat>();
  chat->setThreadId(currentFolderInfo_->folderId);
  chat->setThreadTitle(navigationItem()->title());
  chat->setThreadItemCellStyle(kNewsFolderThreadCellStyle);
  navigation->pushViewControllerAnimated(chat, true);
}

// The cover is made once, at the size the table has then, and afterwards merely shown or hidden.
// The buttons on the right are disabled along with it, so each call needs a later hideLoadingView
// to make them usable again.
void ZuOrganisationNews::showLoadingView() {
  if (!loadingView_) {
    const CGRect table = tableView()->bounds();
    loadingView_ = std::make_shared<UIView>(CGRect{0, 0, table.size.width, table.size.height});
    loadingView_->setBackgroundColor(KemColor::defaultBackgroundColor());
    auto indicator = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    indicator->setCenter({table.size.width / 2, table.size.height / 2});
    indicator->startAnimating();
    loadingView_->addSubview(indicator);
    view()->addSubview(loadingView_);
  }
  loadingView_->setHidden(false);
  for (const auto& item : navigationItem()->rightBarButtonItems()) item->setEnabled(false);
}

bool ZuOrganisationNews::isShowingLoadingView() const { return loadingView_ && !loadingView_->isHidden(); }

void ZuOrganisationNews::hideLoadingView() {
  if (loadingView_) loadingView_->setHidden(true);
  for (const auto& item : navigationItem()->rightBarButtonItems()) item->setEnabled(true);
}

// ---- Life cycle

void ZuOrganisationNews::viewWillAppear(bool animated) {
  ZuTableViewController::viewWillAppear(animated);
  barButtons_.returnToTabBar();
  advertisements_.forgetRefreshed();
  auto center = NSNotificationCenter::defaultCenter();
  // Both observers are removed in viewWillDisappear. Adding them here and not in viewDidLoad keeps
  // the pair balanced across repeated appearances.
  center->addObserverSelectorNameObject(self(), &ZuOrganisationNews::onAdvertisementListViewVideoLoaded,
                                        "DocumentVideoFileViewLoaded");
  center->addObserverSelectorNameObject(self(), &ZuOrganisationNews::onFolderCountsRefreshed, "FolderCountsRefreshed");
  if (documentViewer_) documentViewer_->viewWillDisappear();
  if (viewDidAppear_) barButtons_.rebuildBarButtons();
  updateDocumentTags();
  // On the first appearance viewDidLoad has already started the load. After that each return to
  // the screen loads again, which picks up changes made on the screens above it.
  if (viewDidAppear_) loadData();
}

void ZuOrganisationNews::viewDidAppear(bool animated) {
  ZuTableViewController::viewDidAppear(animated);
  endRefreshing();
  // Places the advertisements that refreshedDocuments held back while the screen had not appeared
  // yet. This must come before the flag is set.
  if (!viewDidAppear_) checkForAdsWithDocumentArrayFromIndexToIndex(documents_, 0, 0);
  viewDidAppear_ = true;
}

void ZuOrganisationNews::viewWillDisappear(bool animated) {
  ZuTableViewController::viewWillDisappear(animated);
  if (searchHeader_) searchHeader_->searchBar()->resignFirstResponder();
  auto navigation = navigationController();
  // Tells being popped from being covered: a screen that is still in the navigation stack will
  // return. The header's viewer is reset and the loading cover taken down just when the screen is
  // really leaving.
  const bool leaving = !navigation || std::find(navigation->viewControllers().begin(), navigation->viewControllers().end(),
                                                shared_from_this()) == navigation->viewControllers().end();
  if (documentViewer_) {
    documentViewer_->viewWillDisappear();
    if (leaving) documentViewer_->reset();
  }
  if (leaving) hideLoadingView();
  // The tab bar's other tabs share its bar, so the buttons leave with this
  // page; they come back when it appears again.
  barButtons_.leaveTabBar();
  NSNotificationCenter::defaultCenter()->removeObserver(this);
  pauseAdvertisements();
}

// ---- Sections and rows

std::string ZuOrganisationNews::currentFolderTypeCode() const {
  return currentFolderInfo_ ? currentFolderInfo_->folderTypeCode : "";
}

bool ZuOrganisationNews::showsSectionTitles() const {
  return ZuVapraSettings::shouldShowHeaderSectionsWithFolderTypeCode(currentFolderTypeCode());
}

std::int64_t ZuOrganisationNews::numberOfSectionsInTableView(UITableView&) {
  // With both kinds present, folders are section 0 and documents section 1. If there are no
  // documents, section 0 alone remains.
  return showsFolderRows() && !documents_.empty() ? 2 : 1;
}

std::int64_t ZuOrganisationNews::tableViewNumberOfRowsInSection(UITableView&, std::int64_t section) {
  // The extra row is the tag strip: 12 documents give 13 rows, with the strip in row 0. An active
  // filter also takes the folder rows out of the list.
  if (hasActiveFilter()) return static_cast<std::int64_t>(documents_.size()) + 1;
  if (showsFolderRows() && section == 0) return static_cast<std::int64_t>(newsFolders_.size());
  return static_cast<std::int64_t>(documents_.size());
}

// The one place that turns a row into an index of documents_. With a filter row 5 is document 4,
// and row 0 gives -1, hence no document. The upper bound catches rows the table still remembers
// after documents_ has become shorter.
std::optional<std::size_t> ZuOrganisationNews::documentIndexAtIndexPath(const NSIndexPath& indexPath) const {
  if (!isDocumentSection(indexPath.section)) return std::nullopt;
  const std::int64_t index = hasActiveFilter() ? indexPath.row - 1 : indexPath.row;
  if (index < 0 || index >= static_cast<std::int64_t>(documents_.size())) return std::nullopt;
  return static_cast<std::size_t>(index);
}

std::shared_ptr<UITableViewCell> ZuOrganisationNews::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                  const NSIndexPath& indexPath) {
  const CGFloat width = tableView.bounds().size.width;
  if (hasActiveFilter() && indexPath.row == 0) return ZuOrganisationNewsRows::tagStripCell(tagFilter_.documentTagsSelectedView());
  if (showsFolderRows() && indexPath.section == 0) {
    // loadData clears newsFolders_ before the table is reloaded, so a row from the earlier list
    // can still be asked for; it gets a blank cell.
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(newsFolders_.size())) {
      return std::make_shared<UITableViewCell>();
    }
    auto folder = newsFolders_[indexPath.row];
    // Prefers the manager's present copy over the one collected by loadData, so changes to the
    // folder since then show up in the row.
    if (auto stored = folderDocumentManager_ ? folderDocumentManager_->getFolderInfoForFolderWithId(folder->folderId)
                                             : nullptr) {
      folder = stored;
    }
    std::weak_ptr<ZuOrganisationNews> weak = self();
    return ZuOrganisationNewsRows::folderCell(
        tableView, *folder, currentFolderTypeCode(), listViewImageFormat_, [weak](const std::string& folderDocumentId) {
          auto strong = weak.lock();
          auto navigation = strong ? strong->navigationController() : nullptr;
          if (navigation) {
            navigation->pushViewControllerAnimated(std::make_shared<ZuOrganisationDocument>(folderDocumentId), true);
          }
        });
  }
  auto cell = ZuOrganisationNewsRows::reusedDocumentCell(tableView);
  auto index = documentIndexAtIndexPath(indexPath);
  if (!index) return cell;
  const auto& document = documents_[*index];
  if (!document) return cell;
  if (document->documentIsAdvertisement()) {
    cell->contentView()->addSubview(advertisements_.viewForDocumentAtIndexPath(document, indexPath, width, self()));
    // Written each time the table asks for this cell, so scrolling an advertisement away and back
    // records it again.
    ZuOrganisationNewsAdvertisements::writeViewTrace(*document);
    return cell;
  }
  // An edition may supply a cell of its own, which goes before the standard tile. The height
  // method asks the same manager, and the two must keep the same order or a row gets the height of
  // another kind of cell.
  if (auto editionCell = ZuTableViewManager::getTableViewCellWithFolderInfoDocument(currentFolderInfo_, document)) {
    return editionCell;
  }
  cell->contentView()->addSubview(
      ZuOrganisationNewsRows::documentTile(width, document, documentManager_, listViewImageFormat_));
  return cell;
}

// Follows the same order as the cell method: tag strip, folder, advertisement, edition cell,
// standard tile. A strip that does not exist yet has height 0, and a row without a document falls
// through to the standard height.
std::optional<CGFloat> ZuOrganisationNews::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                           const NSIndexPath& indexPath) {
  if (hasActiveFilter() && indexPath.row == 0) {
    return tagFilter_.documentTagsSelectedView() ? tagFilter_.documentTagsSelectedView()->frame().size.height : 0;
  }
  if (showsFolderRows() && indexPath.section == 0) return ZuOrganisationNewsRows::folderRowHeight(currentFolderTypeCode());
  auto index = documentIndexAtIndexPath(indexPath);
  if (index && documents_[*index] && documents_[*index]->documentIsAdvertisement()) {
    const CGFloat width = tableView()->bounds().size.width;
    return advertisements_.viewForDocumentAtIndexPath(documents_[*index], indexPath, width, self())->frame().size.height;
  }
  if (index) {
    // A height of 0 or less means the edition has no cell for this document.
    const CGFloat edition =
        ZuTableViewManager::getTableViewCellHeightWithFolderInfoDocument(currentFolderInfo_, documents_[*index]);
    if (edition > 0) return edition;
  }
  return ZuOrganisationNewsRows::documentRowHeight();
}

// Builds a new viewer on each call and first takes the old one down. That happens even if no
// header is wanted, so afterwards a null documentViewer_ means there is no header document; the
// title's position depends on this. With more than one folder no header document is shown.
std::shared_ptr<UIView> ZuOrganisationNews::headerDocumentView(CGFloat width) {
  const bool shows = !hasToHideHeaderDocument_ && folderIds_.size() <= 1 && currentFolderInfo_ &&
                     !ZuVapraSettings::shouldShowHeaderDocumentAsHelpWithFolderTypeCode(currentFolderTypeCode()) &&
                     !currentFolderInfo_->folderHeaderDocumentId.empty();
  if (documentViewer_) {
    documentViewer_->viewWillDisappear();
    documentViewer_->removeFromSuperview();
    documentViewer_ = nullptr;
  }
  if (!shows) return nullptr;
  auto style = ZuStatic::getDocumentViewerStyle();
  style->setIsHeaderDocument(true);
  documentViewer_ = ZuDocumentViewer::
      initWithFrameFolderDocumentIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
          {0, 0, width, 1}, currentFolderInfo_->folderHeaderDocumentId, {}, false, true, false, self(), style);
  documentViewer_->setBackgroundColor(UIColor::clearColor());
  // The handler holds the screen weakly, since the screen owns the viewer and a strong pointer
  // would tie the two together for good.
  documentViewer_->registerUpdateHandler(
      std::make_shared<ZuWeakDocumentViewerUpdateHandler<ZuOrganisationNews>>(std::weak_ptr<ZuOrganisationNews>(self())));
  return documentViewer_;
}

std::optional<CGFloat> ZuOrganisationNews::tableViewHeightForHeaderInSection(UITableView& tableView,
                                                                            std::int64_t section) {
  // Builds the real header and measures it, so height and view cannot disagree; no header gives 0.
  // For section 0 this also replaces documentViewer_, as headerDocumentView does on each call.
  auto header = tableViewViewForHeaderInSection(tableView, section);
  return header ? header->frame().size.height : 0;
}

// Stacks up to three parts from top to bottom: the header document, the label strip and the
// section title. The first two belong to section 0, while the title can appear above both
// sections.
std::shared_ptr<UIView> ZuOrganisationNews::tableViewViewForHeaderInSection(UITableView& tableView,
                                                                           std::int64_t section) {
  const CGFloat width = tableView.bounds().size.width;
  auto header = std::make_shared<UIView>(CGRect{0, 0, width, 0});
  header->setBackgroundColor(UIColor::clearColor());
  CGFloat documentHeight = 0;
  if (section == 0) {
    if (auto viewer = headerDocumentView(width)) {
      documentHeight = viewer->frame().size.height;
      header->addSubview(viewer);
    }
  }
  CGFloat stripHeight = 0;
  if (section == 0 && hasDocumentLabels_ && documentLabelsView_) {
    stripHeight = documentLabelsView_->frame().size.height;
    documentLabelsView_->setFrame({0, documentHeight, width, stripHeight});
    header->addSubview(documentLabelsView_);
  }
  CGFloat height = documentHeight + stripHeight;
  if (showsSectionTitles()) {
    const bool folders = showsFolderRows() && section == 0;
    std::string title = folders ? folderSectionTitle_ : documentSectionTitle_;
    if (title.empty()) title = ZuVapraSettings::localizedString(folders ? "Subjects" : "Messages");
    // Without a header document the title gets 30 points of space above it. With a strip of 50 and
    // no viewer the label sits at 80 and the header is 50 + 60 = 110 high, or 95 with an active
    // filter. With a viewer of 200 as well, the label sits at 250 and the height is 280. The test
    // is on the screen's viewer, so it counts for section 1 too.
    auto label = std::make_shared<UILabel>(
        CGRect{15, stripHeight + documentHeight + (documentViewer_ ? 0 : 30), width - 30, 15});
    label->setText(uppercasedNewsTitle(title));
    label->setTextColor(KemColor::blackTextColor());
    label->setFont(UIFont::boldSystemFontOfSize(12));
    header->addSubview(label);
    height += (documentViewer_ ? 30 : 60) - (hasActiveFilter() ? 15 : 0);
  }
  if (height < kNewsSmallestHeader) return nullptr;
  header->setFrame({0, 0, width, height});
  return header;
}

std::optional<CGFloat> ZuOrganisationNews::tableViewHeightForFooterInSection(UITableView& tableView,
                                                                            std::int64_t section) {
  return tableViewViewForFooterInSection(tableView, section)->frame().size.height;
}

// A message appears only after the first answer, or it would flash up while the list is still
// loading. Folders do not count under an active filter because their rows are hidden then. Each
// path gives a view, which the height method relies on.
std::shared_ptr<UIView> ZuOrganisationNews::tableViewViewForFooterInSection(UITableView& tableView, std::int64_t) {
  const std::size_t shown = documents_.size() + (hasActiveFilter() ? 0 : newsFolders_.size());
  if (hasLoadedDocuments_ && shown == 0) {
    if (hasActiveFilter()) return noResultsView_;
    return viewNoItems_;
  }
  return std::make_shared<UIView>(CGRect{0, 0, tableView.bounds().size.width, kNewsNoHeight});
}

// A tap on the tag strip is ignored here. A folder opens as a new news screen, and a document
// opens at once or, if the bundle asks for it, after a loading indicator.
void ZuOrganisationNews::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
  if (hasActiveFilter() && indexPath.row == 0) return;
  if (showsFolderRows() && indexPath.section == 0) {
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(newsFolders_.size())) {
      pushNewsForFolder(*newsFolders_[indexPath.row]);
    }
    return;
  }
  auto index = documentIndexAtIndexPath(indexPath);
  if (!index || !documents_[*index]) return;
  if (!ZuOrganisationNewsRows::bundleFlag("ContentShowLoadingIndicator", false)) {
    openDocumentDocumentIndex(documents_[*index], *index);
    return;
  }
  auto cell = tableView.cellForRowAtIndexPath(indexPath);
  for (const auto& view : cell ? cell->contentView()->subviews() : std::vector<std::shared_ptr<UIView>>{}) {
    if (auto tile = std::dynamic_pointer_cast<ZuDocumentListDocumentView>(view)) tile->showLoadingIndicator();
  }
  // The 50 ms give the indicator time to be drawn before opening keeps the main thread busy. The
  // timer holds the document itself, because documents_ can be replaced in the meantime.
  std::weak_ptr<ZuOrganisationNews> weak = self();
  auto document = documents_[*index];
  const std::size_t at = *index;
  openDocumentTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(std::chrono::milliseconds(50), false,
                                                      [weak, document, at](NSTimer&) {
                                                        if (auto strong = weak.lock()) {
                                                          strong->openDocumentDocumentIndex(document, at);
                                                        }
                                                      });
}

// Marks the document as opened and prepares the viewer's style: whether a conversation is allowed
// comes from the current folder, and an expired document gets the archive's explanation for its
// type. Without a known folder conversations are off.
void ZuOrganisationNews::openDocumentDocumentIndex(const std::shared_ptr<ZuDocument>& document,
                                                   std::size_t documentIndex) {
  if (!document) return;
  document->setUserOpened();
  if (documentIndex < documents_.size()) documents_[documentIndex] = document;
  auto style = ZuStatic::getDocumentViewerStyle();
  style->setIsThreadAllowed(currentFolderInfo_ && currentFolderInfo_->folderTypeDocumentThreadsAllowed);
  if (document->documentIsExpired()) {
    style->setExpiredDocumentDescription(
        ZuVapraSettings::getArchiveItemExpiredDescriptionWithDocumentTypeCode(document->documentTypeCode()));
  }
  if (disableDocumentCache_) style->setDisableCache(true);
  showDocumentDocumentViewerStyle(document, style);
}

void ZuOrganisationNews::showDocumentDocumentViewerStyle(const std::shared_ptr<ZuDocument>& document,
                                                         const std::shared_ptr<ZuDocumentViewerStyle>& style) {
  // Also called from the label strip, which passes a null style on to the next screen.
  auto navigation = navigationController();
  if (!navigation || !document) return;
  // A music album or a video book opens as the folder's own list opens it.
  if (ZuDocumentViewController::opensInMediaViewer(document->documentTypeCode())) {
    // The media viewer gets the whole list as well as the chosen document. Empty entries are left
    // out, so positions in listed can differ from those in documents_.
    std::vector<ZuDocumentViewController::FolderDocument> listed;
    for (const auto& shown : documents_) {
      if (shown) listed.push_back({shown->folderDocumentId(), shown->documentTypeCode(), shown->documentName()});
    }
    navigation->pushViewControllerAnimated(
        ZuDocumentViewController::screenForDocumentInFolder(
            {document->folderDocumentId(), document->documentTypeCode(), document->documentName()}, listed,
            currentFolderInfo_ ? currentFolderInfo_->folderName : title_, style, documentManager_),
        true);
    return;
  }
  navigation->pushViewControllerAnimated(
      std::make_shared<ZuOrganisationNewsDetail>(document, document->documentFolderId(), style), true);
}

// A subfolder opens in the same kind of screen with the type codes, section titles and cache
// choice of this one. Sort, page size and tag ids set on this screen are not handed on, so a new
// setting that must hold in subfolders has to be added here.
void ZuOrganisationNews::pushNewsForFolder(const ZuFolderInfo& folder) {
  auto child = std::make_shared<ZuOrganisationNews>(folder.folderId, folder.folderName);
  if (!filterDocumentTypeCode_.empty()) child->setFilterDocumentTypeCode(filterDocumentTypeCode_);
  if (!documentLabelsDocumentTypeCode_.empty()) child->setDocumentLabelsDocumentTypeCode(documentLabelsDocumentTypeCode_);
  if (!documentTagsDocumentTypeCode_.empty()) child->setDocumentTagsDocumentTypeCode(documentTagsDocumentTypeCode_);
  if (!folderSectionTitle_.empty()) child->setFolderSectionTitle(folderSectionTitle_);
  if (!documentSectionTitle_.empty()) child->setDocumentSectionTitle(documentSectionTitle_);
  child->setDisableDocumentCache(disableDocumentCache_);
  if (auto navigation = navigationController()) navigation->pushViewControllerAnimated(child, true);
}

// The tag strip is not a document, so it cannot be swiped away even in the archive.
bool ZuOrganisationNews::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  return isArchive_ && !(hasActiveFilter() && indexPath.row == 0);
}

void ZuOrganisationNews::tableViewCommitEditingStyleForRowAtIndexPath(UITableView&, UITableViewCellEditingStyle style,
                                                                     const NSIndexPath& indexPath) {
  // Deleting a row takes the document out of the archive. The list is then read again from the
  // manager instead of being shortened here, so the rows match what is stored.
  if (style != UITableViewCellEditingStyle::Delete || !documentsOnly_ || !documentManager_) return;
  auto index = documentIndexAtIndexPath(indexPath);
  if (!index) return;
  documentManager_->unarchiveDocument(documents_[*index]);
  documents_ = documentManager_->getArchivedDocuments();
  reloadTableView();
}

// ---- Advertisements

void ZuOrganisationNews::checkForAdsWithDocumentArrayFromIndexToIndex(Documents& documents, std::int64_t fromIndex,
                                                                     std::int64_t toIndex) {
  // The table is reloaded just when placeInto returns true, since the row numbers may then have
  // shifted.
  if (advertisements_.placeInto(documents, fromIndex, toIndex)) reloadTableView();
}

std::shared_ptr<ZuDocumentAdvertisementListView> ZuOrganisationNews::getAdvertisementListViewForDocument(
    const std::shared_ptr<ZuDocument>& document) const {
  return advertisements_.viewForDocument(document);
}

// Asks isViewLoaded first, because calling view() on a controller without one would create it. The
// result may be null, and the pointer is borrowed from the view, so it must not be kept.
UITableView* ZuOrganisationNews::loadedTableView() {
  return isViewLoaded() ? dynamic_cast<UITableView*>(view().get()) : nullptr;
}

void ZuOrganisationNews::playAdvertisement() { advertisements_.play(loadedTableView()); }

void ZuOrganisationNews::pauseAdvertisements() { advertisements_.pause(loadedTableView()); }

void ZuOrganisationNews::scrollViewWillBeginDragging(UIScrollView&) { advertisements_.beginDragging(loadedTableView()); }

void ZuOrganisationNews::scrollViewDidEndDraggingWillDecelerate(UIScrollView&, bool decelerate) {
  // Passes on whether the table keeps rolling after the finger is lifted, so the end of a drag can
  // be told from the end of the movement.
  advertisements_.endDragging(loadedTableView(), decelerate);
}

void ZuOrganisationNews::onAdvertisementListViewVideoLoaded(const NSNotification&) {
  advertisements_.videoLoaded(loadedTableView());
}

void ZuOrganisationNews::onRefreshedAdvertisementListViewAtIndexPathAdvertisementListView(
    const NSIndexPath& indexPath, const std::shared_ptr<ZuDocumentAdvertisementListView>&) {
  // Reloading the row asks for its advertisement view again, which could report another refresh.
  // Stopping when markRefreshed declines breaks that circle; viewWillAppear makes a new start with
  // forgetRefreshed.
  if (!advertisements_.markRefreshed(indexPath)) return;
  // The row is compared with the number of documents as a cheap check before a single row is
  // reloaded. Under an active filter with 12 documents the last row is 12, which fails the check,
  // and the whole table is reloaded instead.
  if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < documents_.size()) {
    tableView()->reloadRowsAtIndexPathsWithRowAnimation({indexPath}, UITableViewRowAnimation::None);
  } else {
    reloadTableView();
  }
}

// The reload makes the table ask for its headers and their heights again.
void ZuOrganisationNews::onUIRefreshFinished() { reloadTableView(); }
