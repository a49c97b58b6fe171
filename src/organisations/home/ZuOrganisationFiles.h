#pragma once
// ZuOrganisationFiles: the files tab of the organisation's tab bar: a files
// view (ZuFilesViewer) over the organisation's shared folder, or the
// empty-list view when that folder holds no file and no sub-folder.
//
//   auto files = std::make_shared<ZuOrganisationFiles>();
//   tabs->setViewControllers({news, files});
//
// When the folder store knows no file or sub-folder of the shared folder, the
// page asks the server for the folder (one level deep) before it decides; it
// shows its loading view until then. The content is built once, when the
// view loads. Main loop only.

#include <memory>

#include "ui/ZuViewController.h"

class ZuFilesViewer;
class ZuFolderInfo;
class ZuLoadingView;
class ZuNoItemsView;
class ZuOrganisation;

class ZuOrganisationFiles : public ZuViewController {
 public:
  ~ZuOrganisationFiles() override;

  void viewDidLoad() override;

  // None until the page shows the files.
  const std::shared_ptr<ZuFilesViewer>& filesViewer() const { return filesViewer_; }
  const std::shared_ptr<ZuNoItemsView>& noItemsView() const { return noItemsView_; }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }

 private:
  // Whether the folder's information names a file or a sub-folder.
  static bool holdsFilesOrFolders(const ZuFolderInfo& folder);
  void showEmptyState();
  void showFiles();

  std::shared_ptr<ZuOrganisation> organisation_;
  std::shared_ptr<ZuFilesViewer> filesViewer_;
  std::shared_ptr<ZuNoItemsView> noItemsView_;
  std::shared_ptr<ZuLoadingView> loadingView_;
};
