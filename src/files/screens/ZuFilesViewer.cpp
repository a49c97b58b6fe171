/*
 * Shows a folder from two sources, its stored record and the file store's reply, with the reply
 * winning. Either one goes through refreshUIForFolder, which makes a new table, and reloadFiles,
 * which sorts the entries into two lists, puts the header document on top and lists the copies on
 * the device. The table callbacks then read those lists. A missing header document halts
 * reloadFiles until the document store reports, which runs it again. One handler object brings in
 * the reports of both stores, and clearDocument has to run to take it off them.
 */
#include "files/screens/ZuFilesViewer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/ZuInternetConnection.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentUpdateHandler.h"
#include "documents/ZuDocumentViewerUpdateHandler.h"
#include "documents/components/ZuDocumentListFileView.h"
#include "documents/lists/ZuDocumentListFolderView.h"
#include "documents/screen/ZuDocumentFilePreview.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "files/ZuFileInfo.h"
#include "files/ZuFileManager.h"
#include "files/screens/ZuFileViewController.h"
#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/ZuProgressHUD.h"
#include "settings/KemColor.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

std::string filesViewerText(const std::string& key) {
  return NSBundle::mainBundle()->localizedStringForKeyValueTable(key, "", std::nullopt);
}

std::shared_ptr<UIColor> filesBackgroundColor() { return UIColor::colorWithRedGreenBlueAlpha(0.937, 0.937, 0.957, 1); }

std::shared_ptr<UIView> filesLine(CGFloat y, CGFloat width) {
  auto line = std::make_shared<UIView>(CGRect{0, y, width, 1});
  line->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.698, 0.5));
  return line;
}

// Hears the file store, the document store and the header document for the
// view without keeping it alive: their registries hold handlers strongly.
class ZuFilesViewerFileHandler : public ZuFileUpdateHandler,
                                 public ZuDocumentUpdateHandler,
                                 public ZuDocumentViewerUpdateHandler {
 public:
  explicit ZuFilesViewerFileHandler(std::weak_ptr<ZuFilesViewer> viewer) : viewer_(std::move(viewer)) {}
  void onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>& folder) override {
    // The locked pointer keeps the viewer alive for the length of the call, even if the call makes
    // its screen let go of it. Once the viewer is gone, reports fall away here.
    if (auto viewer = viewer_.lock()) viewer->onQueryFilesWithFolder(folder);
  }
  void onQueryFilesFailedWithFolderIdError(const std::string& folderId, const ZuException&) override {
    if (auto viewer = viewer_.lock()) viewer->onQueryFilesFailedWithFolderId(folderId);
  }
  void onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& organisationCode,
                                                                      const std::string& folderId,
                                                                      bool success) override {
    if (auto viewer = viewer_.lock()) {
      viewer->onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(organisationCode, folderId, success);
    }
  }
  void onDocumentLoadingFinished() override {
    if (auto viewer = viewer_.lock()) viewer->onDocumentLoadingFinished();
  }
  void onLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>& document) override {
    if (auto viewer = viewer_.lock()) viewer->onLoadDocumentImagesReadyWithDocument(success, document);
  }
  void onUIRefreshFinished() override {
    if (auto viewer = viewer_.lock()) viewer->onUIRefreshFinished();
  }

 private:
  std::weak_ptr<ZuFilesViewer> viewer_;
};

}  // namespace

std::shared_ptr<ZuFilesViewer> ZuFilesViewer::initWithFrameFolderIdRootFolderIdViewController(
    CGRect frame, const std::string& folderId, const std::string& rootFolderId,
    const std::shared_ptr<UIViewController>& viewController) {
  // The handler, the refresh control's target and weakSelf need a viewer already owned by a shared
  // pointer, which a constructor cannot give; hence this factory.
  auto viewer = std::make_shared<ZuFilesViewer>(frame);
  viewer->viewController_ = viewController;
  viewer->folderId_ = folderId;
  viewer->rootFolderId_ = rootFolderId;
  if (ZuStatic::hasActiveLokari()) {
    viewer->fileManager_ = ZuStatic::lokari()->getFileManager();
    viewer->documentManager_ = ZuStatic::lokari()->getDocumentManager();
  }
  auto listener = std::make_shared<ZuFilesViewerFileHandler>(viewer);
  viewer->fileHandler_ = listener;
  if (viewer->documentManager_) viewer->documentManager_->registerUpdateHandler(listener);
  viewer->preview_ = std::make_shared<ZuDocumentFilePreview>(viewController, true);
  viewer->showLoadingView();
  viewer->refreshControl_ = std::make_shared<UIRefreshControl>();
  viewer->refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  viewer->refreshControl_->addTargetActionForControlEvents(viewer, &ZuFilesViewer::refreshFolder,
                                                           UIControlEventValueChanged);
  viewer->noItemsView_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, frame.width(), 1}, filesViewerText("NoNewsItems"));
  if (!viewer->fileManager_) return viewer;
  // Registered before the query, so its reply cannot be missed. The document store is heard until
  // clearDocument, but the file store only until this query is answered or fails.
  viewer->fileManager_->registerUpdateHandler(viewer->fileHandler_);
  viewer->fileManager_->loadFolderWithIdOnLoadFolder(folderId, [weak = viewer->weakSelf()](const auto& stored) {
    auto self = weak.lock();
    // The record is read in the background and may come too late: the viewer may be gone,
    // clearDocument may have dropped the store, or the reply may already be showing. A folder
    // never stored gives no record, and the loading panel then waits for the reply.
    if (!self || !stored || !self->fileManager_ || self->replyShown_ || stored->folderId() != self->folderId_) return;
    self->refreshUIForFolder(stored);
  });
  viewer->fileManager_->queryFilesWithFolderId(folderId);
  return viewer;
}

ZuFilesViewer::ZuFilesViewer(CGRect frame) : UIView(frame) {}

std::weak_ptr<ZuFilesViewer> ZuFilesViewer::weakSelf() {
  return std::static_pointer_cast<ZuFilesViewer>(shared_from_this());
}

// Unregisters before the stores are let go, since it needs them to do so. Dropping fileManager_
// also turns away late folder records and replies, and dropping viewController_ keeps a download
// that ends later from opening a preview. A second call does nothing more, as each step checks
// what it holds.
void ZuFilesViewer::clearDocument() {
  removeHeaderViewer();
  if (fileManager_) fileManager_->unregisterUpdateHandler(fileHandler_);
  if (documentManager_) documentManager_->unregisterUpdateHandler(fileHandler_);
  fileManager_.reset();
  documentManager_.reset();
  viewController_.reset();
  folderId_.clear();
  if (loadingView_) loadingView_->removeFromSuperview();
  loadingView_.reset();
}

std::shared_ptr<UIScrollView> ZuFilesViewer::scrollView() const { return tableView_; }

bool ZuFilesViewer::viewingDocument() const { return preview_ && preview_->viewingDocument(); }

// ---- Building

void ZuFilesViewer::refreshUIForFolder(const std::shared_ptr<ZuFolder>& folder) {
  folder_ = folder;
  // Walks a copy, because removeFromSuperview changes the list of subviews. The loading panel
  // stays, and the new table goes in below it at index 0, hidden until reloadFiles gets to its
  // end.
  for (const auto& view : std::vector<std::shared_ptr<UIView>>(subviews())) {
    if (view != loadingView_) view->removeFromSuperview();
  }
  tableView_ = std::make_shared<UITableView>(bounds());
  tableView_->setSeparatorInset({});
  tableView_->setBackgroundColor(filesBackgroundColor());
  // A short folder still lets the person pull.
  tableView_->setAlwaysBounceVertical(true);
  tableView_->setRefreshControl(refreshControl_);
  auto self = std::static_pointer_cast<ZuFilesViewer>(shared_from_this());
  tableView_->setDelegate(self);
  tableView_->setDataSource(self);
  insertSubviewAtIndex(tableView_, 0);
  reloadFiles();
}

void ZuFilesViewer::reloadFiles() {
  folders_.clear();
  files_.clear();
  // folder_ is set only in refreshUIForFolder, which makes the table right after it, so past this
  // check tableView_ exists too.
  if (!folder_) return;
  // A folder may hold thousands: the sort moves names and places, not the
  // entries; equal names keep their order by their place.
  const auto& entries = folder_->folderFiles();
  std::vector<std::pair<std::string_view, std::size_t>> order;
  order.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) order.emplace_back(entries[i]->fileName(), i);
  // Pairs compare by name, then by place: "b", "a", "a" at places 0, 1, 2 come out as places 1, 2,
  // 0. Names compare byte by byte, so "Zoo" stands before "apple".
  std::sort(order.begin(), order.end());
  for (const auto& [name, place] : order) {
    const auto& entry = entries[place];
    if (entry->fileType() == ZuFile::kSubFolder) folders_.push_back(entry);
    if (entry->fileType() == ZuFile::kDownloadableFile) files_.push_back(entry);
  }
  // The header document is still loading: the lists are filled, but the table is not reloaded and
  // a loading panel stays up. The store's report calls reloadFiles again to finish the work.
  if (!showHeaderDocument()) return;
  readCopies();
  layoutTable();
  tableView_->reloadData();
  hideLoadingView();
}

bool ZuFilesViewer::showHeaderDocument() {
  removeHeaderViewer();
  const std::string& code = folder_->folderHeaderDocumentCode();
  if (code.empty() || !documentManager_ || !tableView_) return true;
  // Version 3 of code "H1" gives "3|H1", so an older version on the device does not pass for the
  // one the folder names.
  const std::vector<std::string> key{std::to_string(folder_->folderHeaderDocumentVersionNumber()) + "|" + code};
  auto document = documentManager_->hasDocumentsAvailableWithDocumentCodesAndVersionFolderId(key, "")
                      ? headerDocumentWithCode(code)
                      : nullptr;
  if (!document) {
    // Asked once: after a failed load the folder shows without its header.
    if (headerLoadRequested_ == key.front()) return true;
    // Remembered before the load starts, so that the report ending it, even a failed one, finds
    // the same key and lets the folder show. A later record naming version 4 gives "4|H1", a new
    // key, and is asked for again.
    headerLoadRequested_ = key.front();
    documentManager_->loadDocumentsWithDocumentCodesFolderId(key, "");
    return false;
  }
  // A document loaded by its code is kept under that code only, so the
  // viewer is given the document itself.
  headerViewer_ =
      ZuDocumentViewer::initWithFrameFolderDocumentIdDocumentInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
          {0, 0, width(), 1}, "", document, {}, false, true, false, viewController_.lock(), nullptr);
  headerViewer_->registerUpdateHandler(fileHandler_);
  // The document grows as it lays its texts out; the table follows it.
  auto weak = weakSelf();
  // The document viewer keeps this callback and this view keeps the document viewer, so a strong
  // capture would hold both in a circle.
  headerViewer_->setOnUpdatedHeight([weak](double height) {
    auto self = weak.lock();
    if (!self || !self->headerViewer_) return;
    self->headerViewer_->setHeight(height);
    self->layoutTable();
  });
  tableView_->setTableHeaderView(headerViewer_);
  return true;
}

void ZuFilesViewer::removeHeaderViewer() {
  if (!headerViewer_) return;
  headerViewer_->reset();
  // After refreshUIForFolder the header may still sit in the table before this one; tableView_ is
  // then left alone and removeFromSuperview does the detaching.
  if (tableView_ && tableView_->tableHeaderView() == headerViewer_) tableView_->setTableHeaderView(nullptr);
  headerViewer_->removeFromSuperview();
  headerViewer_.reset();
}

void ZuFilesViewer::layoutTable() {
  // The table reads its header view's height when it lays its rows out.
  if (tableView_ && headerViewer_) tableView_->setTableHeaderView(headerViewer_);
}

// Needs files_ filled first, and lists the copies before asking about each file, since
// hasDownloadAvailableForFile reads copies_. The answer is kept in downloadsAvailable_ because the
// table asks for it with every header height and header view.
void ZuFilesViewer::readCopies() {
  copies_.reset();
  if (fileManager_) copies_ = fileManager_->copiesOnDevice();
  downloadsAvailable_ = std::any_of(files_.begin(), files_.end(),
                                    [this](const auto& file) { return hasDownloadAvailableForFile(*file); });
}

void ZuFilesViewer::onUIRefreshFinished() { layoutTable(); }

// ---- Refreshing

void ZuFilesViewer::refreshFolder() {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  const auto& connection = root ? root->getInternetConnectionManager() : nullptr;
  if (connection && connection->connection() == 1) {
    refreshControl_->endRefreshing();
    ZuProgressHUD::showErrorWithStatus("Geen verbinding beschikbaar.");
    return;
  }
  if (!fileManager_) {
    refreshControl_->endRefreshing();
    return;
  }
  refreshControl_->setAttributedTitle(NSAttributedString("Gegevens worden geladen..."));
  // The last reply or failure took the handler off the file store, so each pull has to register it
  // again or its answer would go unheard.
  fileManager_->registerUpdateHandler(fileHandler_);
  fileManager_->queryFilesWithFolderId(folderId_);
}

void ZuFilesViewer::onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>& folder) {
  // The store also reports folders that other screens asked for. The store check matters as much
  // as the id: clearDocument empties folderId_, and an empty id also names the root, so a late
  // reply for the root would otherwise match.
  if (!folder || folder->folderId() != folderId_ || !fileManager_) return;
  refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  refreshControl_->endRefreshing();
  // Set by a reply alone, so after a failed query a stored record that is read late can still take
  // the place of the empty folder.
  replyShown_ = true;
  refreshUIForFolder(folder);
  fileManager_->unregisterUpdateHandler(fileHandler_);
}

void ZuFilesViewer::onQueryFilesFailedWithFolderId(const std::string& folderId) {
  if (folderId != folderId_ || !fileManager_) return;
  fileManager_->unregisterUpdateHandler(fileHandler_);
  refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  refreshControl_->endRefreshing();
  // What was shown stays; with nothing yet, an empty folder offers the pull
  // that asks again.
  if (!folder_) {
    // This record has no entries and no header document, so reloadFiles runs straight to its end
    // and the table appears with the no-items view. It also sets folder_, and a second failure
    // then keeps the table as it is.
    refreshUIForFolder(std::make_shared<ZuFolder>(folderId_, "", 0, false, 1, ZuFolder::Files{}, false, false));
  }
  hideLoadingView();
  ZuSupportFunctions::showAlertWithTitleAndText("", filesViewerText("LoadingFilesFailed"));
}

void ZuFilesViewer::onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(
    const std::string& /*organisationCode*/, const std::string& folderId, bool /*success*/) {
  // Header documents load under the empty folder id.
  if (folderId != folderId_ && !folderId.empty()) return;
  refreshControl_->setAttributedTitle(NSAttributedString(ZuSupportFunctions::getLastUpdateTimeString()));
  refreshControl_->endRefreshing();
  // Runs for failed loads too. After one, showHeaderDocument finds its key already asked for and
  // returns true, so the rows appear without a header instead of waiting for good.
  reloadFiles();
}

void ZuFilesViewer::onDocumentLoadingFinished() {
  // Sub-folder rows look up their header documents only while their cell is being made, so a
  // document that has just arrived shows once the cells are made again.
  if (tableView_) tableView_->reloadData();
}

void ZuFilesViewer::onLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>& /*document*/) {
  if (success && tableView_) tableView_->reloadData();
}

// ---- Versions

std::string ZuFilesViewer::getFilePathForFile(const ZuFile& file) const {
  // Without a store the path is empty, which previewFileWithFilePathFileName turns away.
  return fileManager_ ? fileManager_->getFilePathWithFileNameFileVersionNumber(file.fileName(), file.fileVersionNumber())
                      : "";
}

bool ZuFilesViewer::hasDownloadAvailableForFile(const ZuFile& file) const {
  // With no listing each file counts as missing. A tap then takes the download path, which reports
  // failure when there is no store, rather than opening a copy nobody has looked for.
  return !copies_ || copies_->hasDownloadAvailable(file.fileName(), file.fileVersionNumber());
}

bool ZuFilesViewer::hasUpdateAvailableForFile(const ZuFile& file) const {
  return copies_ && copies_->hasUpdateAvailable(file.fileName(), file.fileVersionNumber());
}

bool ZuFilesViewer::downloadsAvailable() const { return downloadsAvailable_; }

// ---- Table

bool ZuFilesViewer::isFolderSection(std::int64_t section) const { return section == 0 && !folders_.empty(); }

std::int64_t ZuFilesViewer::numberOfSectionsInTableView(UITableView& /*tableView*/) {
  // Empty lists get no section, so with files alone section 0 holds the files, and with both kinds
  // section 1 does. An empty folder still has one section without rows, because its footer is what
  // carries the no-items view.
  const std::int64_t sections = (folders_.empty() ? 0 : 1) + (files_.empty() ? 0 : 1);
  return std::max<std::int64_t>(sections, 1);
}

std::int64_t ZuFilesViewer::tableViewNumberOfRowsInSection(UITableView& /*tableView*/, std::int64_t section) {
  return static_cast<std::int64_t>(isFolderSection(section) ? folders_.size() : files_.size());
}

std::optional<CGFloat> ZuFilesViewer::tableViewHeightForRowAtIndexPath(UITableView& /*tableView*/,
                                                                      const NSIndexPath& /*indexPath*/) {
  return kRowHeight;
}

std::optional<CGFloat> ZuFilesViewer::tableViewHeightForHeaderInSection(UITableView& /*tableView*/,
                                                                       std::int64_t section) {
  // Has to agree with tableViewViewForHeaderInSection, which chooses by the same test: 85 with the
  // strip, 48 without. The line drawn there at 84 or 47 is the last unit of that height.
  return !isFolderSection(section) && downloadsAvailable() ? kDownloadAllHeaderHeight : kHeaderHeight;
}

std::optional<CGFloat> ZuFilesViewer::tableViewHeightForFooterInSection(UITableView& /*tableView*/,
                                                                       std::int64_t /*section*/) {
  return folders_.empty() && files_.empty() ? noItemsView_->height() : 1;
}

std::shared_ptr<UIView> ZuFilesViewer::tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) {
  const CGFloat width = tableView.width();
  const bool strip = !isFolderSection(section) && downloadsAvailable();
  auto header = std::make_shared<UIView>(CGRect{0, 0, width, strip ? kDownloadAllHeaderHeight : kHeaderHeight});
  header->setBackgroundColor(filesBackgroundColor());
  auto title = std::make_shared<UILabel>(CGRect{15, 5, width - 30, 43});
  title->setText(filesViewerText(isFolderSection(section) ? "Folders" : "Files"));
  title->setTextColor(UIColor::colorWithWhiteAlpha(0.639, 1));
  title->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  header->addSubview(title);
  if (strip) {
    // One transparent button holds the strip's icon and text.
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({15, 48, width - 30, 22});
    button->setAccessibilityLabel(filesViewerText("DownloadAllFiles"));
    button->addTargetActionForControlEvents(weakSelf().lock(), &ZuFilesViewer::onDownloadAllPressed,
                                            UIControlEventTouchUpInside);
    auto icon = UIImageView::imageViewNamed("IconFilesDownloadAll");
    icon->setFrame({0, 0, 22, 22});
    icon->setUserInteractionEnabled(false);
    button->addSubview(icon);
    // Starts 30 into the button, past the 22 wide icon and a gap of 8, and ends at its right edge:
    // in a 320 wide table the button is 290 wide and the label 260.
    auto label = std::make_shared<UILabel>(CGRect{30, 0, width - 60, 22});
    label->setText(filesViewerText("DownloadAllFiles"));
    label->setTextColor(UIColor::colorWithRedGreenBlueAlpha(0.11, 0.533, 0.996, 1));
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 12));
    button->addSubview(label);
    header->addSubview(button);
  }
  header->addSubview(filesLine(strip ? 84 : 47, width));
  return header;
}

std::shared_ptr<UIView> ZuFilesViewer::tableViewViewForFooterInSection(UITableView& tableView,
                                                                      std::int64_t /*section*/) {
  if (folders_.empty() && files_.empty()) return noItemsView_;
  return filesLine(0, tableView.width());
}

std::shared_ptr<UITableViewCell> ZuFilesViewer::tableViewCellForRowAtIndexPath(UITableView& /*tableView*/,
                                                                              const NSIndexPath& indexPath) {
  // Cells are made new, not dequeued, so a row view never passes to another file. Running
  // downloads hold on to their row view to mark progress, which with reused cells could land on
  // the wrong row.
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  const CGFloat width = UIScreen::mainScreen()->bounds().width();
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (isFolderSection(indexPath.section)) {
    // reloadFiles can change the lists and stop for a header document before the table reloads, so
    // the table may still ask for a row that is no longer there. It gets a blank cell.
    if (row >= folders_.size()) return cell;
    const auto& entry = folders_[row];
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    std::int32_t fileCount = 0;
    std::pair<std::shared_ptr<UIImage>, std::string> header;
    // A sub-folder entry's fileCode is the id of the folder it stands for. Only a stored record
    // can be counted: three files and one nested folder give 3, and a sub-folder without a record
    // shows 0 and no picture.
    if (auto stored = fileManager_ ? fileManager_->getFolderWithId(entry->fileCode()) : nullptr) {
      for (const auto& file : stored->folderFiles()) fileCount += file->fileType() == ZuFile::kDownloadableFile ? 1 : 0;
      header = headerImageAndDescriptionOfFolder(*stored);
    }
    cell->contentView()->addSubview(std::make_shared<ZuDocumentListFolderView>(
        CGRect{0, 0, width, 65}, header.first, entry->fileName(), header.second, fileCount));
    return cell;
  }
  if (row >= files_.size()) return cell;
  const auto& entry = files_[row];
  cell->contentView()->addSubview(std::make_shared<ZuDocumentListFileView>(
      CGRect{0, 0, width, 65}, entry->fileCode(), entry->fileName(), entry->fileSize(),
      entry->fileCreateTime().value_or(ZuFile::time_point{}), hasDownloadAvailableForFile(*entry),
      hasUpdateAvailableForFile(*entry)));
  return cell;
}

std::shared_ptr<ZuDocument> ZuFilesViewer::headerDocumentWithCode(const std::string& documentCode) const {
  return documentManager_->getDocumentWithDocumentCodeFolderIdOrganisationCode(documentCode, "",
                                                                             documentManager_->organisationCode());
}

std::pair<std::shared_ptr<UIImage>, std::string> ZuFilesViewer::headerImageAndDescriptionOfFolder(
    const ZuFolder& folder) const {
  std::pair<std::shared_ptr<UIImage>, std::string> header;
  if (folder.folderHeaderDocumentCode().empty() || !documentManager_) return header;
  auto document = headerDocumentWithCode(folder.folderHeaderDocumentCode());
  if (!document) return header;
  // Pictures that are not there yet leave the row without one;
  // onLoadDocumentImagesReadyWithDocument later reloads the table, and the row is made again.
  documentManager_->loadImagesForDocument(document);
  // A later "List" topic overrides what an earlier one gave.
  for (const auto& topic : document->documentTopics()) {
    if (!topic || topic->documentTopicTypeCode() != "List") continue;
    // Both flags start afresh for each topic, so the first picture and first text of every "List"
    // topic count. If one topic gives picture A and text "x" and the next only text "y", the
    // result is A with "y". A later topic whose picture has no bytes clears A, as the flag is set
    // before the bytes are looked up.
    bool imageFound = false;
    bool textFound = false;
    for (const auto& element : topic->documentElements()) {
      if (!element) continue;
      if (!imageFound && element->documentElementType() == 2) {
        imageFound = true;
        auto bytes = documentManager_->getImageWithDocumentElementId(element->documentElementId());
        header.first = bytes ? UIImage::imageWithData(*bytes) : nullptr;
      }
      if (!textFound && element->documentElementType() == 1) {
        textFound = true;
        header.second = element->getDocumentPropertyValueWithDocumentPropertyCode("Text");
      }
    }
  }
  return header;
}

void ZuFilesViewer::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (isFolderSection(indexPath.section)) {
    auto screen = viewController_.lock();
    auto navigation = screen ? screen->navigationController() : nullptr;
    if (row >= folders_.size() || !navigation) return;
    navigation->pushViewControllerAnimated(
        std::make_shared<ZuFileViewController>(folders_[row]->fileCode(), rootFolderId_), true);
    return;
  }
  if (row >= files_.size()) return;
  const auto file = files_[row];
  if (!hasDownloadAvailableForFile(*file)) {
    previewFileWithFilePathFileName(getFilePathForFile(*file), file->fileName());
    return;
  }
  std::shared_ptr<ZuDocumentListFileView> fileView;
  // The table gives no cell for a row out of view; the download then runs without showing
  // progress.
  if (auto cell = tableView.cellForRowAtIndexPath(indexPath)) {
    for (const auto& view : cell->contentView()->subviews()) {
      if (auto row = std::dynamic_pointer_cast<ZuDocumentListFileView>(view)) fileView = row;
    }
  }
  loadFileFileView(file, fileView);
}

// ---- Downloads

void ZuFilesViewer::downloadFile(const std::shared_ptr<ZuFile>& file,
                                 std::function<void(const std::optional<std::string>& path)> onDownloaded) {
  // Answers at once with no path, so callers go through their normal failure steps and no row is
  // left showing progress.
  if (!fileManager_) return onDownloaded(std::nullopt);
  auto info = ZuFileInfo::fileInfoWithFileIdFileNameFileCreateTimeFileVersionNumberFileSize(
      file->fileCode(), file->fileName(), file->fileCreateTime().value_or(ZuFile::time_point{}),
      file->fileVersionNumber(), file->fileSize());
  fileManager_->loadFileWithFileInfoOnLoadFile(
      info, [onDownloaded](const std::optional<std::string>& path, const auto&) { onDownloaded(path); });
}

void ZuFilesViewer::loadFileFileView(const std::shared_ptr<ZuFile>& file,
                                     const std::shared_ptr<ZuDocumentListFileView>& fileView) {
  auto failed = [] { ZuSupportFunctions::showAlertWithTitleAndText(filesViewerText(""), filesViewerText("DownloadingDocumentFailed")); };
  if (!file || file->fileCode().empty()) {
    failed();
    return;
  }
  if (fileView) fileView->showDownloadProgressDownloadSuccessful(true, false);
  auto weak = weakSelf();
  // Holds the file and its row until the download ends, but the viewer only weakly. Progress
  // therefore stops, and a failure is told, even after the viewer is gone, while the refresh and
  // the preview need it alive.
  downloadFile(file, [weak, file, fileView, failed](const std::optional<std::string>& path) {
    if (fileView) fileView->showDownloadProgressDownloadSuccessful(false, path.has_value());
    if (!path) {
      failed();
      return;
    }
    auto self = weak.lock();
    if (!self) return;
    self->onFileLoadingFinished();
    self->previewFileWithFilePathFileName(*path, file->fileName());
  });
}

std::vector<std::shared_ptr<ZuDocumentListFileView>> ZuFilesViewer::visibleFileViewsWithDownloads() const {
  std::vector<std::shared_ptr<ZuDocumentListFileView>> rows;
  if (!tableView_) return rows;
  for (const auto& cell : tableView_->visibleCells()) {
    for (const auto& view : cell->contentView()->subviews()) {
      auto row = std::dynamic_pointer_cast<ZuDocumentListFileView>(view);
      // The cast passes over sub-folder rows, whose cells hold another kind of view.
      if (row && (row->downloadAvailable() || row->updateAvailable())) rows.push_back(row);
    }
  }
  return rows;
}

std::shared_ptr<ZuFile> ZuFilesViewer::fileWithCode(const std::string& fileCode) const {
  for (const auto& file : files_) {
    if (file->fileCode() == fileCode) return file;
  }
  return nullptr;
}

void ZuFilesViewer::onDownloadAllPressed() {
  auto weak = weakSelf();
  // The rows are gathered before the first download starts, so a table reload during the loop
  // cannot disturb it. Unlike a tap on one file, a failure here only shows on its row, without an
  // alert or a preview.
  for (const auto& row : visibleFileViewsWithDownloads()) {
    auto file = fileWithCode(row->fileId());
    if (!file) return;
    row->showDownloadProgressDownloadSuccessful(true, false);
    downloadFile(file, [weak, row](const std::optional<std::string>& path) {
      row->showDownloadProgressDownloadSuccessful(false, path.has_value());
      auto self = weak.lock();
      if (path && self) self->onFileLoadingFinished();
    });
  }
}

void ZuFilesViewer::onFileLoadingFinished() {
  for (const auto& row : visibleFileViewsWithDownloads()) {
    // Waits while a visible row still has a download to make. A reload puts new cells in place of
    // the old, and downloads still running would go on marking progress on row views no longer
    // shown.
    if (row->downloadAvailable()) return;
  }
  readCopies();
  tableView_->reloadData();
}

// ---- Preview and loading panel

void ZuFilesViewer::previewFileWithFilePathFileName(const std::string& filePath, const std::string& fileName) {
  // The screen is held weakly and dropped by clearDocument, so a download that outlasts it ends
  // without a preview.
  if (viewController_.expired() || filePath.empty()) return;
  preview_->previewFileWithFilePathFileName(filePath, fileName);
}

void ZuFilesViewer::showLoadingView() {
  if (!loadingView_) {
    loadingView_ = std::make_shared<UIView>(bounds());
    loadingView_->setBackgroundColor(KemColor::defaultBackgroundColor());
    auto label = std::make_shared<UILabel>(CGRectZero);
    label->setText(filesViewerText("LoadingFiles"));
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 16));
    label->setTextColor(UIColor::colorWithWhiteAlpha(0.745, 1));
    label->setNumberOfLines(2);
    label->sizeToFit();
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    // Centres spinner and label as one group, the label starting 40 after the spinner's left edge.
    // With a view 320 wide and a label of 100, x is 90: the spinner runs from 90 to 110 and the
    // label from 130 to 230, leaving 90 on either side.
    const CGFloat x = (width() - label->width() - 40) / 2;
    spinner->setFrame({x, (height() - 20) / 2, 20, 20});
    spinner->startAnimating();
    label->setFrame({x + 40, (height() - 50) / 2 + 15, label->width(), label->height()});
    loadingView_->addSubview(spinner);
    loadingView_->addSubview(label);
    addSubview(loadingView_);
  }
  loadingView_->setHidden(false);
}

void ZuFilesViewer::hideLoadingView() {
  if (loadingView_) loadingView_->setHidden(true);
}
