#pragma once
// ZuFolderFullRenderViewController: a folder shown as its one document: the
// screen is titled with the folder's name and shows the folder's first
// document in the viewer container over the whole screen, or says there is
// nothing when the folder has no document or cannot be asked. Without a
// connection it shows the first document the device holds, asking nothing.
//
//   auto screen = std::make_shared<ZuFolderFullRenderViewController>();
//   screen->folderId = "{F1}";
//   navigation->pushViewControllerAnimated(screen, true);
//
// It loads once, as its view loads. Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "ui/ZuViewController.h"

class ZuDocumentViewer;
class ZuLoadingView;
class ZuNoItemsView;

class ZuFolderFullRenderViewController : public ZuViewController {
 public:
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  void loadDocument();
  void showDocumentWithFolderDocumentId(const std::string& folderDocumentId);
  void showNoItemsView();

  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<ZuNoItemsView>& noItemsView() const { return noItemsView_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }

  // Set before the screen loads.
  std::string folderId;

 private:
  std::shared_ptr<ZuLoadingView> loadingView_;
  std::shared_ptr<ZuNoItemsView> noItemsView_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
};
