/*
 * Lists the subfolders and documents of one folder in up to two sections, under a header document
 * and a search bar. loadData drives it: it asks for a missing folder or missing documents and
 * returns, and the Listener's callbacks call it again until reloadNews can run. reloadNews fills
 * newsFolders_ and newsDocuments_, the two lists from which the table methods take their rows, and
 * then reloads the table. Read marks are not stored here but looked up whenever a header or cell
 * is built.
 */
#include "organisations/home/ZuOrganisationAds.h"

#include <algorithm>
#include <utility>

#include "app/ZuInternetConnection.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/loading/ZuLokariManager.h"
#include "content/loading/ZuLokariUpdateManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentUpdateHandler.h"
#include "documents/lists/ZuDocumentListDocumentView.h"
#include "documents/lists/ZuDocumentListFolderView.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "files/ZuFile.h"
#include "files/ZuFileManager.h"
#include "files/ZuFileUpdateHandler.h"
#include "files/ZuFolder.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "organisations/news/ZuOrganisationNewsDetail.h"
#include "runtime/NSString.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuBadge.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

constexpr CGFloat kAdsRowHeight = 80;
constexpr CGFloat kAdsSectionHeaderHeight = 48;
constexpr CGFloat kAdsSearchBarHeight = 44;

std::shared_ptr<UIColor> adsBackgroundColor() { return UIColor::colorWithRedGreenBlueAlpha(0.937, 0.937, 0.957, 1); }
std::shared_ptr<UIColor> adsLineColor() { return UIColor::colorWithWhiteAlpha(0.698, 0.5); }

// The "Text" of the first text element of the document's last "List" topic.
std::string adsListText(const ZuDocument* document) {
  std::string text;
  if (!document) return text;
  for (const auto& topic : document->documentTopics()) {
    if (!topic || topic->documentTopicTypeCode() != "List") continue;
    // Cleared for each "List" topic, so the last one decides even when it holds no text: with "A"
    // in the first and nothing in the second the result is empty.
    text.clear();
    for (const auto& element : topic->documentElements()) {
      if (!element || element->documentElementType() != 1) continue;
      for (const auto& property : element->documentProperties()) {
        if (property && property->documentPropertyCode() == "Text") {
          text = property->documentPropertyValue();
          break;
        }
      }
      // Only the first element of type 1 counts; a later one is not tried when this one has no
      // "Text".
      break;
    }
  }
  return text;
}

// The caller lowers the search text once; only the file name is lowered here. "spr" is found in
// "Spring day", while "Spr" would match nothing. An empty text matches every file.
bool adsNameHolds(const ZuFile& file, const std::string& lowerCasedText) {
  return lowerCasedText.empty() || NSString::lowercaseString(file.fileName()).find(lowerCasedText) != std::string::npos;
}

}  // namespace

// Hears the file store, the document store and the loader for the screen,
// which it holds weakly: the registries keep their handlers.
class ZuOrganisationAds::Listener : public ZuFileUpdateHandler,
                                    public ZuDocumentUpdateHandler,
                                    public ZuLokariUpdateHandler {
 public:
  explicit Listener(std::weak_ptr<ZuOrganisationAds> screen) : screen_(std::move(screen)) {}
  void onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>&) override {
    // The lock keeps the screen alive for the length of the call. Once the screen is gone the call
    // does nothing.
    if (auto screen = screen_.lock()) screen->onQueryFilesWithFolder();
  }
  void onLokariFilesLoaded() override {
    if (auto screen = screen_.lock()) screen->onLokariFilesLoaded();
  }
  void onLoadDocumentsReady(bool success) override {
    if (auto screen = screen_.lock()) screen->onDocumentsReady(success);
  }
  void onLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>&) override {
    // Images that arrive take the same path as documents, so the rows are built again with them.
    if (auto screen = screen_.lock()) screen->onDocumentsReady(success);
  }
  void onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& organisationCode,
                                                                      const std::string& folderId,
                                                                      bool success) override {
    if (auto screen = screen_.lock()) screen->onDocumentLoadingFinished(organisationCode, folderId, success);
  }

 private:
  std::weak_ptr<ZuOrganisationAds> screen_;
};

ZuOrganisationAds::ZuOrganisationAds(std::string folderId, const std::string& title) : folderId_(std::move(folderId)) {
  navigationItem()->setTitle(title);
}

void ZuOrganisationAds::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // Without an active lokari the managers stay null, so each later use tests its manager first.
  if (auto lokari = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr) {
    documentManager_ = lokari->getDocumentManager();
    fileManager_ = lokari->getFileManager();
    lokariManager_ = lokari->getLokariManager();
  }
  // This has to wait until the view loads: shared_from_this needs an owner, which does not exist
  // yet in the constructor.
  listener_ = std::make_shared<Listener>(std::dynamic_pointer_cast<ZuOrganisationAds>(shared_from_this()));
  // The views come before the data, because loadData can reach reloadNews at once when everything
  // is cached.
  setUI();
  loadData();
}

void ZuOrganisationAds::setUI() {
  view()->setBackgroundColor(adsBackgroundColor());
  if (auto tabs = tabBarController()) tabs->navigationItem()->setTitle(ZuVapraSettings::localizedString("TabBarHeaderAds"));
  const CGFloat width = view()->width();
  viewNoItems_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, width, 1}, ZuVapraSettings::localizedString("NoNewsItems"));
  // Hidden until reloadNews finds a folder without subfolders or documents.
  viewNoItems_->setHidden(true);
  noResultsView_ =
      std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, width, 1}, ZuVapraSettings::localizedString("NoResults"));
  tableViewSearchBar_ = std::make_shared<UISearchBar>(CGRect{0, 0, width, kAdsSearchBarHeight});
  tableViewSearchBar_->setDelegate(std::dynamic_pointer_cast<UISearchBarDelegate>(shared_from_this()));
  tableViewSearchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  // Holds just the search bar for now; showHeaderDocument later puts the document above it and
  // makes this view taller.
  tableHeader_ = std::make_shared<UIView>(CGRect{0, 0, width, kAdsSearchBarHeight});
  tableHeader_->addSubview(tableViewSearchBar_);
  // The list scrolls itself, so that every row can be reached; the header
  // document and the search bar sit above its rows.
  tableViewNews_ = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
  tableViewNews_->setSeparatorInset(UIEdgeInsets{});
  tableViewNews_->setBackgroundColor(adsBackgroundColor());
  tableViewNews_->setTableHeaderView(tableHeader_);
  tableViewNews_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(shared_from_this()));
  tableViewNews_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(shared_from_this()));
  refreshControl_ = std::make_shared<UIRefreshControl>();
  refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  refreshControl_->addTargetActionForControlEvents(std::dynamic_pointer_cast<ZuOrganisationAds>(shared_from_this()),
                                                   &ZuOrganisationAds::refreshNews, UIControlEventValueChanged);
  tableViewNews_->setRefreshControl(refreshControl_);
  view()->addSubview(tableViewNews_);
  view()->addSubview(viewNoItems_);
  loadingView_ = ZuLoadingView::loadingViewWithFrameLoadingDescription(
      view()->bounds(), ZuVapraSettings::localizedString("LoadingMessages"));
  // Added last, so it covers both the list and the notice until reloadNews hides it.
  view()->addSubview(loadingView_);
  loadingView_->show();
}

void ZuOrganisationAds::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  if (documentManager_) documentManager_->registerUpdateHandler(std::shared_ptr<ZuDocumentUpdateHandler>(listener_));
  if (fileManager_) fileManager_->registerUpdateHandler(listener_);
  if (lokariManager_) lokariManager_->registerUpdateHandler(listener_);
  // Rows from an earlier visit are only drawn again, not loaded. That is enough for a document
  // read in the meantime to lose its unread mark, since the mark is looked up on drawing.
  if (folder_ && (!newsFolders_.empty() || !newsDocuments_.empty())) {
    tableViewNews_->reloadData();
    loadingView_->hide();
  }
  // The file store and the loader do not reach the screen while it is covered, so the end of a
  // refresh can be missed; the control is stopped here for that case.
  refreshControl_->endRefreshing();
}

void ZuOrganisationAds::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  // The list begins below the bars; with the navigation bar hidden, below
  // the status bar.
  CGFloat top = topLayoutGuideLength();
  auto navigation = navigationController();
  if (top == 0 && navigation && navigation->isNavigationBarHidden()) top = UINavigationController::kStatusBarHeight;
  // The height gives up what the top takes: a view 667 high with a top of 64 leaves 603 for the
  // list, so its last row stays within the view.
  tableViewNews_->setFrame(CGRect{0, top, view()->width(), view()->height() - top});
}

void ZuOrganisationAds::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (fileManager_) fileManager_->unregisterUpdateHandler(listener_);
  if (lokariManager_) lokariManager_->unregisterUpdateHandler(listener_);
}

// ---- Loading

void ZuOrganisationAds::loadData() {
  auto organisation = ZuVariables::getSelectedOrganisation();
  // An id given to the constructor wins. Otherwise the organisation's folder is taken once and
  // kept, so a later change of selection does not move this screen to another folder.
  if (folderId_.empty() && organisation) folderId_ = organisation->organisationAdsFolderId.value_or("");
  if (!fileManager_ || folderId_.empty()) return;
  folder_ = fileManager_->getFolderWithId(folderId_);
  if (!folder_) {
    // The answer comes through onQueryFilesWithFolder, which starts loadData again from the top.
    fileManager_->queryFilesWithFolderId(folderId_);
    return;
  }
  ZuDocumentManager::Ids needed;
  for (const auto& file : folder_->folderFiles()) {
    if (file && file->fileType() == ZuFile::kDocument) {
      // The store is asked by version and code together: version 3 of "OPENDAY" becomes
      // "3|OPENDAY". A newer version in the folder therefore counts as missing. Subfolders are
      // left out, since their rows can be drawn without their documents.
      needed.push_back(std::to_string(file->fileVersionNumber()) + "|" + file->fileCode());
    }
  }
  // The header document is opened by its code in showHeaderDocument, so it has to be there before
  // the list is shown.
  if (!folder_->folderHeaderDocumentCode().empty()) {
    needed.push_back(std::to_string(folder_->folderHeaderDocumentVersionNumber()) + "|" +
                     folder_->folderHeaderDocumentCode());
  }
  // The rows appear only when all needed documents are there; if not, a successful
  // onDocumentsReady brings control back here. Without a document manager there is nothing to wait
  // for, and the list is built from the files alone.
  if (!documentManager_ || documentManager_->hasDocumentsAvailableWithDocumentCodesAndVersionFolderId(needed, folderId_)) {
    reloadNews();
  } else {
    documentManager_->loadDocumentsWithDocumentCodesFolderId(needed, folderId_);
  }
}

void ZuOrganisationAds::reloadNews() {
  newsFolders_.clear();
  newsDocuments_.clear();
  const std::string wanted = NSString::lowercaseString(searchValue_);
  bool any = false;
  // Without a folder the loop runs over an empty list, which leads to the no-items notice below.
  for (const auto& file : folder_ ? folder_->folderFiles() : ZuFolder::Files{}) {
    if (!file || (file->fileType() != ZuFile::kSubFolder && file->fileType() != ZuFile::kDocument)) continue;
    // Set before the name is tested, so it tells whether the folder holds anything, not whether
    // the search found anything. A search without hits thus leaves the table and its search bar in
    // view, and the user can change the text.
    any = true;
    if (!adsNameHolds(*file, wanted)) continue;
    (file->fileType() == ZuFile::kSubFolder ? newsFolders_ : newsDocuments_).push_back(file);
  }
  loadingView_->hide();
  if (!any) {
    viewNoItems_->setHidden(false);
    view()->bringSubviewToFront(viewNoItems_);
    tableViewNews_->setHidden(true);
    return;
  }
  viewNoItems_->setHidden(true);
  tableViewNews_->setHidden(false);
  // Names are compared byte by byte, so capitals come before small letters: "Zoo" stands before
  // "art".
  std::stable_sort(newsFolders_.begin(), newsFolders_.end(),
                   [](const auto& a, const auto& b) { return a->fileName() < b->fileName(); });
  // Oldest first. A document without a creation time counts as the clock's starting point and so
  // comes before later ones; equal times keep the folder's order.
  std::stable_sort(newsDocuments_.begin(), newsDocuments_.end(), [](const auto& a, const auto& b) {
    return a->fileCreateTime().value_or(ZuFile::time_point{}) < b->fileCreateTime().value_or(ZuFile::time_point{});
  });
  // The header gets its new height before the rows are laid out below it.
  showHeaderDocument();
  tableViewNews_->reloadData();
}

void ZuOrganisationAds::showHeaderDocument() {
  // Each reload makes a new viewer, so the old one has to leave the header first or the two would
  // lie on top of each other.
  if (documentViewer_) {
    documentViewer_->removeFromSuperview();
    documentViewer_.reset();
  }
  const CGFloat width = view()->width();
  CGFloat height = 0;
  // The folder is not tested for null: reloadNews comes here only after it found a file in it.
  if (!folder_->folderHeaderDocumentCode().empty()) {
    // Made one point high and not scrollable; the height it then reports is used for the layout,
    // and the document scrolls along with the rows.
    documentViewer_ = ZuDocumentViewer::
        initWithFrameDocumentCodeFolderIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
            CGRect{0, 0, width, 1}, folder_->folderHeaderDocumentCode(), folderId_, {}, false, true, false, 0, true,
            shared_from_this(), ZuStatic::getDocumentViewerStyle());
    height = documentViewer_->height();
    tableHeader_->addSubview(documentViewer_);
  }
  // A document 120 high puts the search bar at 120 and makes the header 164 high; without a
  // document these are 0 and 44.
  tableViewSearchBar_->setFrame(CGRect{0, height, width, kAdsSearchBarHeight});
  tableHeader_->setFrame(CGRect{0, 0, width, height + kAdsSearchBarHeight});
  // UITableView takes the height of its header when the header is assigned, so the same view is
  // assigned again after its frame changed.
  tableViewNews_->setTableHeaderView(tableHeader_);
}

void ZuOrganisationAds::refreshNews() {
  auto lokari = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto connection = lokari ? lokari->getInternetConnectionManager() : nullptr;
  // The value 1 stops the refresh with a message. Without a connection manager the state is
  // unknown and the load is tried.
  if (connection && connection->connection() == 1) {
    refreshControl_->endRefreshing();
    ZuSupportFunctions::showAlertWithTitleAndText("", kNoConnectionText);
    return;
  }
  refreshControl_->setAttributedTitle(NSAttributedString("Gegevens worden geladen..."));
  // The call does not wait for the result. The control goes on turning until onLokariFilesLoaded,
  // a matching onDocumentLoadingFinished or the next viewWillAppear ends it.
  if (lokariManager_) lokariManager_->loadOrganisationAdsFolderWithFolderId(folderId_);
}

// The folder asked for by loadData may now be in the store, so the same steps run again and get
// further.
void ZuOrganisationAds::onQueryFilesWithFolder() { loadData(); }

void ZuOrganisationAds::onLokariFilesLoaded() {
  refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  refreshControl_->endRefreshing();
  loadData();
}

void ZuOrganisationAds::onDocumentLoadingFinished(const std::string& organisationCode, const std::string& folderId,
                                                  bool success) {
  auto organisation = ZuVariables::getSelectedOrganisation();
  // The loader reports on other folders and organisations too. Both codes must match, or a foreign
  // load would end this screen's refresh.
  if (!organisation || organisation->organisationCode.value_or("") != organisationCode || folderId != folderId_) return;
  if (success) {
    refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
    loadData();
  }
  // Reached after failure as well, so the control does not turn forever; the rows then stay as
  // they were.
  refreshControl_->endRefreshing();
}

void ZuOrganisationAds::onDocumentsReady(bool success) {
  // A failure stops here: loadData would find the same documents missing and ask for them again at
  // once.
  if (success) loadData();
}

// ---- The list

std::shared_ptr<ZuDocument> ZuOrganisationAds::documentOf(const std::string& documentCode,
                                                       const std::string& folderId) const {
  auto organisation = ZuVariables::getSelectedOrganisation();
  // Null means no manager or no organisation, and may also come from the store below, so callers
  // test the result.
  if (!documentManager_ || !organisation) return nullptr;
  return documentManager_->getDocumentWithDocumentCodeFolderIdOrganisationCode(documentCode, folderId,
                                                                               organisation->organisationCode);
}

std::int32_t ZuOrganisationAds::unreadCount() const {
  std::int32_t count = 0;
  for (const auto& file : newsDocuments_) {
    auto document = documentOf(file->fileCode(), folderId_);
    // A document that is not in the store is not counted as unread. With four rows, of which one
    // was opened and one is not stored, the count is 2.
    if (document && !document->documentUserOpened()) ++count;
  }
  return count;
}

// Sections move up when there are no subfolders: with both kinds 0 is the folders and 1 the
// documents, with documents alone 0 is the documents.
bool ZuOrganisationAds::isFolderSection(std::int64_t section) const { return section == 0 && !newsFolders_.empty(); }

const ZuOrganisationAds::Files& ZuOrganisationAds::rowsOfSection(std::int64_t section) const {
  // The reference points into a member, so it holds only until the next reloadNews.
  return isFolderSection(section) ? newsFolders_ : newsDocuments_;
}

std::int64_t ZuOrganisationAds::numberOfSectionsInTableView(UITableView&) {
  // An empty kind has no section, so its heading does not appear either.
  return (newsFolders_.empty() ? 0 : 1) + (newsDocuments_.empty() ? 0 : 1);
}

std::int64_t ZuOrganisationAds::tableViewNumberOfRowsInSection(UITableView&, std::int64_t section) {
  return static_cast<std::int64_t>(rowsOfSection(section).size());
}

std::optional<CGFloat> ZuOrganisationAds::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kAdsRowHeight;
}

std::optional<CGFloat> ZuOrganisationAds::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  return kAdsSectionHeaderHeight;
}

std::optional<CGFloat> ZuOrganisationAds::tableViewHeightForFooterInSection(UITableView&, std::int64_t) { return 1; }

std::shared_ptr<UIView> ZuOrganisationAds::tableViewViewForHeaderInSection(UITableView& tableView,
                                                                          std::int64_t section) {
  const CGFloat width = tableView.width();
  auto header = std::make_shared<UIView>(CGRect{0, 0, width, kAdsSectionHeaderHeight});
  header->setBackgroundColor(adsBackgroundColor());
  // The label ends at 48, the full height of the header; the line below takes the last point, from
  // 47 to 48.
  auto label = std::make_shared<UILabel>(CGRect{15, 5, width - 30, 43});
  label->setText(ZuVapraSettings::localizedString(isFolderSection(section) ? "Subjects" : "Messages"));
  label->setTextColor(UIColor::colorWithWhiteAlpha(0.639, 1));
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  header->addSubview(label);
  auto line = std::make_shared<UIView>(CGRect{0, 47, width, 1});
  line->setBackgroundColor(adsLineColor());
  header->addSubview(line);
  if (!isFolderSection(section)) {
    // Counted over the rows that passed the search, so the badge can go down while a search is
    // active. Nothing is added for zero.
    if (const std::int32_t unread = unreadCount(); unread >= 1) {
      auto badge = std::make_shared<ZuBadge>(unread);
      badge->setFrame(CGRect{88, 15, badge->width(), badge->height()});
      header->addSubview(badge);
    }
  }
  return header;
}

std::shared_ptr<UIView> ZuOrganisationAds::tableViewViewForFooterInSection(UITableView& tableView, std::int64_t) {
  auto line = std::make_shared<UIView>(CGRect{0, 0, tableView.width(), 1});
  line->setBackgroundColor(adsLineColor());
  return line;
}

std::shared_ptr<UITableViewCell> ZuOrganisationAds::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                 const NSIndexPath& indexPath) {
  // Each call makes a new cell instead of reusing one, so the row views added below never pile up
  // in an old cell.
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  const auto& rows = rowsOfSection(indexPath.section);
  // A row outside the list gives an empty cell. The negative test comes first, because the cast
  // would turn -1 into a very large number.
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return cell;
  const auto& file = rows[static_cast<std::size_t>(indexPath.row)];
  const CGRect frame{0, 0, tableView.width(), 65};
  if (file->fileType() == ZuFile::kDocument) {
    auto document = documentOf(file->fileCode(), folderId_);
    // Without a stored document the row is still drawn, from empty values, so the row count and
    // the cells stay in step.
    if (document) {
      cell->contentView()->addSubview(std::make_shared<ZuDocumentListDocumentView>(
          frame, document->folderDocumentId(), document, nullptr, documentManager_, 1, true, 2, false));
    } else {
      cell->contentView()->addSubview(
          std::make_shared<ZuDocumentListDocumentView>(frame, nullptr, std::nullopt, "", "", true));
    }
    return cell;
  }
  auto header = file->fileHeaderDocumentCode().empty() ? nullptr : documentOf(file->fileHeaderDocumentCode(), folderId_);
  std::int32_t documents = 0;
  std::int32_t unread = 0;
  // A subfolder that the file store does not know keeps both counts at zero.
  if (auto folder = fileManager_ ? fileManager_->getFolderWithId(file->fileCode()) : nullptr) {
    for (const auto& entry : folder->folderFiles()) {
      if (!entry || entry->fileType() != ZuFile::kDocument) continue;
      ++documents;
      // The file code of a subfolder is also its folder id, so it is the folder in which its
      // documents are looked up. Three documents, one opened and one not stored, give 3 documents
      // and 1 unread.
      auto document = documentOf(entry->fileCode(), file->fileCode());
      if (document && !document->documentUserOpened()) ++unread;
    }
  }
  cell->contentView()->addSubview(std::make_shared<ZuDocumentListFolderView>(
      frame, nullptr, 1, file->fileName(), adsListText(header.get()), documents, unread, false, false, std::nullopt));
  return cell;
}

void ZuOrganisationAds::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto& rows = rowsOfSection(indexPath.section);
  // The same bounds test as for the cells, here before the row is read for a tap.
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return;
  const auto& file = rows[static_cast<std::size_t>(indexPath.row)];
  auto navigation = navigationController();
  if (!navigation) return;
  if (file->fileType() == ZuFile::kDocument) {
    navigation->pushViewControllerAnimated(
        std::make_shared<ZuOrganisationNewsDetail>(documentOf(file->fileCode(), folderId_), folderId_), true);
  } else {
    // A subfolder opens in a screen of its own, with the file code as folder id and the name as
    // title.
    navigation->pushViewControllerAnimated(std::make_shared<ZuOrganisationNews>(file->fileCode(), file->fileName()),
                                           true);
  }
}

void ZuOrganisationAds::searchBarSearchButtonClicked(UISearchBar& searchBar) {
  // The text is kept in the screen, so later reloads, such as the one after a refresh, filter by
  // it too. Searching with an empty text brings all rows back.
  searchValue_ = searchBar.text();
  searchBar.resignFirstResponder();
  // Works on the folder already loaded and asks the stores for nothing new.
  reloadNews();
}
