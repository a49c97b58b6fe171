#pragma once
// ZuFilesViewer: one folder of the organisation's folder tree as a file
// browser: the folder's header document on top, then a table with a section
// of sub-folders and one of files, sorted by name, inside an outer scroll
// view that pulls to refresh. A sub-folder
// opens a file screen of its own; a file whose current version is on the
// device opens in the preview, any other downloads into its versioned copy
// first; the files header's strip downloads every missing or outdated file
// at once. A loading panel covers the view until the folder's record shows.
//
//   auto files = ZuFilesViewer::initWithFrameFolderIdRootFolderIdViewController(
//       {0, 0, 320, 603}, "{F1}", "{F1}", screen);
//   screen->view()->addSubview(files);
//   ...
//   files->clearDocument();   // when the screen leaves its navigation stack
//
// Rows are 80 high; the table scrolls, with the header document as its
// header view, so only the rows in view get cells however many files the
// folder holds. The copies on the device are listed once per reload (and
// after a download), not once per row. A header document
// not yet on the device is loaded once (under the empty folder id) before
// the folder shows; a failed load shows the folder without it. A sub-folder
// row takes its picture and text from the "List" topics of the sub-folder's
// header document when both are on the device. The stores come from the
// composition root. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/ZuFile.h"
#include "files/ZuFileCopies.h"
#include "files/ZuFileUpdateHandler.h"
#include "files/ZuFolder.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UIView.h"

class UIRefreshControl;
class UIScrollView;
class UITableView;
class UIViewController;
class ZuDocumentFilePreview;
class ZuDocument;
class ZuDocumentListFileView;
class ZuDocumentManager;
class ZuDocumentViewer;
class ZuFileManager;
class UIImage;
class ZuNoItemsView;

class ZuFilesViewer : public UIView, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr CGFloat kRowHeight = 80;
  static constexpr CGFloat kHeaderHeight = 48;
  // The files header with its download-all strip.
  static constexpr CGFloat kDownloadAllHeaderHeight = 85;
  static constexpr CGFloat kDownloadAllHeight = 37;

  // Queries the folder ("" the root) and reads its stored record on the
  // background queue: the record shows when it is read, unless the reply
  // has shown the folder first. The screen is held weakly.
  static std::shared_ptr<ZuFilesViewer> initWithFrameFolderIdRootFolderIdViewController(
      CGRect frame, const std::string& folderId, const std::string& rootFolderId,
      const std::shared_ptr<UIViewController>& viewController);

  explicit ZuFilesViewer(CGRect frame);

  // Clears the header document, leaves both stores and drops what it holds;
  // the owning screen calls it when it leaves its navigation stack.
  void clearDocument();
  // YES while a preview is open.
  bool viewingDocument() const;

  // Rebuilds the table with its refresh control for the record.
  void refreshUIForFolder(const std::shared_ptr<ZuFolder>& folder);
  // Rebuilds the lists and lays the table out.
  void reloadFiles();
  // The refresh control's action.
  void refreshFolder();
  // The file store's report of a folder; acts on the view's own folder.
  void onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>& folder);
  // The query of the view's own folder failed: the loading panel goes and an
  // alert says so and how to ask again.
  void onQueryFilesFailedWithFolderId(const std::string& folderId);
  // The document store's reports: a load for the view's folder, or for the
  // header documents' empty folder id, rebuilds the lists; any load or
  // downloaded media redraws the rows.
  void onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& organisationCode,
                                                                      const std::string& folderId, bool success);
  void onDocumentLoadingFinished();
  void onLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>& document);
  // The header document's height changed: lays the rows out below it.
  void onUIRefreshFinished();

  // The files header's strip: downloads every file of the visible rows that
  // has a download or an update.
  void onDownloadAllPressed();
  void loadFileFileView(const std::shared_ptr<ZuFile>& file, const std::shared_ptr<ZuDocumentListFileView>& fileView);
  void onFileLoadingFinished();

  bool downloadsAvailable() const;
  bool hasDownloadAvailableForFile(const ZuFile& file) const;
  bool hasUpdateAvailableForFile(const ZuFile& file) const;
  std::string getFilePathForFile(const ZuFile& file) const;
  // Opens the preview of a local file, named without its extension.
  void previewFileWithFilePathFileName(const std::string& filePath, const std::string& fileName);

  void showLoadingView();
  void hideLoadingView();

  const std::vector<std::shared_ptr<ZuFile>>& folders() const { return folders_; }
  const std::vector<std::shared_ptr<ZuFile>>& files() const { return files_; }
  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  // The table itself: it scrolls and carries the refresh control.
  std::shared_ptr<UIScrollView> scrollView() const;
  const std::shared_ptr<UIView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<ZuDocumentFilePreview>& preview() const { return preview_; }
  // None when the folder has no header document or it is not on the device.
  const std::shared_ptr<ZuDocumentViewer>& headerViewer() const { return headerViewer_; }

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

 private:
  std::weak_ptr<ZuFilesViewer> weakSelf();
  bool isFolderSection(std::int64_t section) const;
  // Lays the rows out below the header document.
  void layoutTable();
  // Lists the copies on the device again and what the files may download.
  void readCopies();
  // Puts the folder's header document on top; NO while it is being loaded.
  bool showHeaderDocument();
  void removeHeaderViewer();
  // The header document of that code kept for the organisation; none when not on the device.
  std::shared_ptr<ZuDocument> headerDocumentWithCode(const std::string& documentCode) const;
  // The picture and text of a sub-folder's header document, when on the device.
  std::pair<std::shared_ptr<UIImage>, std::string> headerImageAndDescriptionOfFolder(const ZuFolder& folder) const;
  std::vector<std::shared_ptr<ZuDocumentListFileView>> visibleFileViewsWithDownloads() const;
  std::shared_ptr<ZuFile> fileWithCode(const std::string& fileCode) const;
  // Downloads the file's version through the file store.
  void downloadFile(const std::shared_ptr<ZuFile>& file,
                    std::function<void(const std::optional<std::string>& path)> onDownloaded);

  std::shared_ptr<ZuFileManager> fileManager_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  // Hears both stores and the header document for the view, weakly.
  std::shared_ptr<ZuFileUpdateHandler> fileHandler_;
  std::weak_ptr<UIViewController> viewController_;
  std::string folderId_;
  std::string rootFolderId_;
  std::shared_ptr<ZuFolder> folder_;
  // Whether the rows shown are a reply's, which a stored record read later
  // does not replace.
  bool replyShown_ = false;
  std::vector<std::shared_ptr<ZuFile>> folders_;
  std::vector<std::shared_ptr<ZuFile>> files_;
  // The copies on the device as last listed; none without a file store.
  std::optional<ZuFileCopies> copies_;
  bool downloadsAvailable_ = false;
  std::shared_ptr<UIRefreshControl> refreshControl_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIView> loadingView_;
  std::shared_ptr<ZuNoItemsView> noItemsView_;
  std::shared_ptr<ZuDocumentFilePreview> preview_;
  std::shared_ptr<ZuDocumentViewer> headerViewer_;
  // The "version|code" of the header document last asked of the store.
  std::string headerLoadRequested_;
};
