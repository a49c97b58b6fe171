#pragma once
// ZuFileViewController: the screen of one folder of the folder tree: a files
// view (ZuFilesViewer) fills it, and goes when the screen leaves its
// navigation stack. The files view pushes one such screen per sub-folder
// opened, so a stack of file screens mirrors the folder path.
//
//   auto files = std::make_shared<ZuFileViewController>(organisation->filesFolderId());   // a files tab
//   navigation->pushViewControllerAnimated(std::make_shared<ZuFileViewController>("{F2}", rootId), true);
//
// Titled with the localised "Files". Main thread only.

#include <memory>
#include <string>

#include "ui/ZuViewController.h"

class ZuFilesViewer;

class ZuFileViewController : public ZuViewController {
 public:
  // The root folder's own screen ("" the organisation's root).
  explicit ZuFileViewController(std::string rootFolderId);
  ZuFileViewController(std::string folderId, std::string rootFolderId);

  const std::string& folderId() const { return folderId_; }
  const std::string& rootFolderId() const { return rootFolderId_; }
  // None until the view has loaded, and again once the screen has left.
  const std::shared_ptr<ZuFilesViewer>& filesViewer() const { return filesViewer_; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

 private:
  std::string folderId_;
  std::string rootFolderId_;
  std::shared_ptr<ZuFilesViewer> filesViewer_;
};
