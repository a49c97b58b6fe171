#pragma once
// ZuAppOrganisationFolders: the organisation's first screen in the app
// binary (the top of the sliding container and the side menu's Home row),
// standing in for the organisation's home screen that the app does not
// have yet. The top level shows the selected
// organisation's name as the title and the top-level folders of its folder
// tree (not its advertisements folder, nor its home page's and shared
// files' folders, which its tab bar shows), one folder cell each, as the folder
// store keeps them (read again on every "refreshMenu"); their unread badges
// follow the count refresh it asks for each time it shows. A
// folder's row opens the same screen for that folder, which lists its
// sub-folders and then its documents (queried from the server); a
// document's row opens it in the document viewer: a video book, and a music
// album when the folder holds several, as the list of all of the folder's
// documents of that type (the video book's entries, the music library).
//
//   main->addSceneWithIdentifier("Organisation", [root] {
//     return std::make_shared<ZuAppOrganisationFolders>(root->getFolderDocumentManager(),
//                                                       root->getDocumentManager());
//   });
//
// Main loop only.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "ui/ZuViewController.h"

struct NSNotification;
class ZuDocumentManager;
class ZuFolderDocument;
class ZuFolderDocumentManager;
class ZuFolderInfo;

class ZuAppOrganisationFolders : public ZuViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  // The top level: the root folder's sub-folders, without its documents
  // (the organisation's own, such as its registration form).
  ZuAppOrganisationFolders(std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
                           std::shared_ptr<ZuDocumentManager> documentManager);
  // One folder: its sub-folders, then its documents.
  ZuAppOrganisationFolders(std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager,
                           std::shared_ptr<ZuDocumentManager> documentManager, std::shared_ptr<ZuFolderInfo> folder);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

 private:
  // The folders are read when the screen loads and again on every
  // "refreshMenu", so a tree stored later shows too.
  void refreshMenu(const NSNotification& notification);
  // The folder's sub-folders as the store keeps them now.
  void readFolders();
  // Taller for a sub-folder's row with a picture.
  CGFloat rowHeight(std::size_t row) const;
  void refreshUnreadCounts();
  void queryDocuments();

  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  // None at the top level.
  std::shared_ptr<ZuFolderInfo> folder_;
  std::shared_ptr<UITableView> tableView_;
  std::vector<std::shared_ptr<ZuFolderInfo>> folders_;
  // The list image format of the folder shown, which its sub-folders' rows take.
  std::int32_t listImageFormat_ = 0;
  std::vector<std::shared_ptr<ZuFolderDocument>> documents_;
};
