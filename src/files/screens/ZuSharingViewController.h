#pragma once
// ZuSharingViewController: the shared files screen: the items of one share
// path (ZuSharingView) under the folder's name, with a search button in the
// bar. A folder opens another such screen for its path; a file with its copy
// opens in the preview, one without downloads first.
//
//   auto shared = std::make_shared<ZuSharingViewController>();
//   shared->setFolderDocumentObjectId(document->fileSharingObjectId());   // the root "\" of the record's share
//   navigation->pushViewControllerAnimated(shared, true);
//
// Set the share before the screen loads. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "files/ZuSharingItem.h"
#include "ui/ZuViewController.h"

class ZuDocumentFilePreview;
class ZuSharingView;

class ZuSharingViewController : public ZuViewController {
 public:
  ZuSharingViewController() = default;

  // The title; none or empty gives the localised "SideMenuRowFiles".
  const std::optional<std::string>& folderName() const { return folderName_; }
  void setFolderName(std::optional<std::string> name) { folderName_ = std::move(name); }
  // The share path; none or empty is the root "\".
  const std::optional<std::string>& itemPath() const { return itemPath_; }
  void setItemPath(std::optional<std::string> path) { itemPath_ = std::move(path); }
  // The record that owns the share; none for the application's own.
  const std::optional<std::string>& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  void setFolderDocumentObjectId(std::optional<std::string> id) { folderDocumentObjectId_ = std::move(id); }

  const std::shared_ptr<ZuSharingView>& sharingView() const { return sharingView_; }
  const std::shared_ptr<ZuDocumentFilePreview>& preview() const { return preview_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void toggleSearchBar();
  // Pushes the folder's own screen.
  void onDidSelectFolder(const std::shared_ptr<ZuSharingItem>& item);
  // Opens the file's copy in the preview.
  void onDidSelectFile(const std::shared_ptr<ZuSharingItem>& item);
  void keyboardWillShow(const NSNotification& notification);
  void keyboardWillHide(const NSNotification& notification);

 private:
  std::shared_ptr<ZuSharingView> sharingView_;
  std::shared_ptr<ZuDocumentFilePreview> preview_;
  std::optional<std::string> folderName_;
  std::optional<std::string> itemPath_;
  std::optional<std::string> folderDocumentObjectId_;
};
