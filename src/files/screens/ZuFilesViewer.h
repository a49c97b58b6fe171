#pragma once
// ZuFilesViewer: one folder of the organisation's folder tree as a file
// browser: a table with a section of sub-folders and one of files, sorted by
// name, inside an outer scroll view that pulls to refresh. A sub-folder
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
// Rows are 80 high and the table is sized to all its rows and headers, so
// it never scrolls by itself: the outer scroll view does. The stores come
// from the composition root. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/ZuFile.h"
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
class ZuDocumentListFileView;
class ZuFileManager;
class ZuNoItemsView;

class ZuFilesViewer : public UIView, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr CGFloat kRowHeight = 80;
  static constexpr CGFloat kHeaderHeight = 48;
  // The files header with its download-all strip.
  static constexpr CGFloat kDownloadAllHeaderHeight = 85;
  static constexpr CGFloat kDownloadAllHeight = 37;

  // Shows the stored record of the folder ("" the root) at once when there
  // is one, and queries the folder. The screen is held weakly.
  static std::shared_ptr<ZuFilesViewer> initWithFrameFolderIdRootFolderIdViewController(
      CGRect frame, const std::string& folderId, const std::string& rootFolderId,
      const std::shared_ptr<UIViewController>& viewController);

  explicit ZuFilesViewer(CGRect frame);

  // Leaves the file store and drops what it holds; the owning screen calls
  // it when it leaves its navigation stack.
  void clearDocument();
  // YES while a preview is open.
  bool viewingDocument() const;

  // Rebuilds scroll view, refresh control and table for the record.
  void refreshUIForFolder(const std::shared_ptr<ZuFolder>& folder);
  // Rebuilds the lists and lays the table out.
  void reloadFiles();
  // The refresh control's action.
  void refreshFolder();
  // The file store's report of a folder; acts on the view's own folder.
  void onQueryFilesWithFolder(const std::shared_ptr<ZuFolder>& folder);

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
  const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<UIView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<ZuDocumentFilePreview>& preview() const { return preview_; }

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
  // Lays out the table's height and the scroll view's content.
  void layoutTable();
  std::vector<std::shared_ptr<ZuDocumentListFileView>> visibleFileViewsWithDownloads() const;
  std::shared_ptr<ZuFile> fileWithCode(const std::string& fileCode) const;
  // Downloads the file's version through the file store.
  void downloadFile(const std::shared_ptr<ZuFile>& file,
                    std::function<void(const std::optional<std::string>& path)> onDownloaded);

  std::shared_ptr<ZuFileManager> fileManager_;
  std::shared_ptr<ZuFileUpdateHandler> fileHandler_;
  std::weak_ptr<UIViewController> viewController_;
  std::string folderId_;
  std::string rootFolderId_;
  std::shared_ptr<ZuFolder> folder_;
  std::vector<std::shared_ptr<ZuFile>> folders_;
  std::vector<std::shared_ptr<ZuFile>> files_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UIRefreshControl> refreshControl_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIView> loadingView_;
  std::shared_ptr<ZuNoItemsView> noItemsView_;
  std::shared_ptr<ZuDocumentFilePreview> preview_;
};
