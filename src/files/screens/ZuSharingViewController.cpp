/*
 * Shows one folder level of a share and moves the user on from it. viewDidLoad fixes the path and
 * title, then builds the preview and the sharing view, whose selection callback sends a tapped
 * item to onDidSelectFolder or onDidSelectFile. A folder becomes a new controller on the same
 * navigation stack, while a file goes to this screen's own preview. Keyboard notifications are
 * passed on to the sharing view between viewWillAppear and viewWillDisappear.
 */
#include "files/screens/ZuSharingViewController.h"

#include <utility>

#include "documents/screen/ZuDocumentFilePreview.h"
#include "files/ZuSharingManager.h"
#include "files/screens/ZuSharingView.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

void ZuSharingViewController::viewDidLoad() {
  // emplace(1, '\\') builds a string of one backslash, not two. It has to run before the sharing
  // view is created, because *itemPath_ is read there without a check.
  if (!itemPath_ || itemPath_->empty()) itemPath_.emplace(1, '\\');
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  navigationItem()->setTitle(folderName_ && !folderName_->empty()
                                 ? *folderName_
                                 : NSBundle::mainBundle()->localizedStringForKeyValueTable("SideMenuRowFiles", "",
                                                                                           std::nullopt));
  auto search = std::make_shared<UIBarButtonItem>(
      UIImage::imageNamed(ZuVapraSettings::bundleString("NavigationBarSearchIconName").value_or("IconNavigationBarSearch")),
      UIBarButtonItemStyle::Done);
  // shared_from_this needs the controller to be owned by a shared_ptr already, so a screen made on
  // the stack cannot load its view.
  auto self = std::static_pointer_cast<ZuSharingViewController>(shared_from_this());
  search->setTargetAction(self, &ZuSharingViewController::toggleSearchBar);
  navigationItem()->setRightBarButtonItem(search);
  preview_ = std::make_shared<ZuDocumentFilePreview>(self, true);
  // The screen owns the sharing view and the view keeps this callback, so a strong capture would
  // form a cycle and neither would be freed.
  std::weak_ptr<ZuSharingViewController> weak = self;
  sharingView_ = ZuSharingView::initWithFrameItemPathFolderDocumentObjectIdOnDidSelectSharingItem(
      view()->bounds(), *itemPath_, folderDocumentObjectId_, [weak](const std::shared_ptr<ZuSharingItem>& item) {
        auto screen = weak.lock();
        if (!screen || !item) return;
        if (item->itemType() == ZuSharingItem::kFolder) screen->onDidSelectFolder(item);
        if (item->itemType() == ZuSharingItem::kFile) screen->onDidSelectFile(item);
      });
  sharingView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(sharingView_);
  ZuViewController::viewDidLoad();
}

void ZuSharingViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  auto self = std::static_pointer_cast<ZuSharingViewController>(shared_from_this());
  auto center = NSNotificationCenter::defaultCenter();
  center->addObserverSelectorNameObject(self, &ZuSharingViewController::keyboardWillShow,
                                        UIKeyboard::kWillShowNotification);
  center->addObserverSelectorNameObject(self, &ZuSharingViewController::keyboardWillHide,
                                        UIKeyboard::kWillHideNotification);
}

void ZuSharingViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  auto center = NSNotificationCenter::defaultCenter();
  // Removes the two observers that viewWillAppear adds, so repeated appearing and disappearing
  // does not pile up registrations.
  center->removeObserverNameObject(this, UIKeyboard::kWillShowNotification);
  center->removeObserverNameObject(this, UIKeyboard::kWillHideNotification);
}

void ZuSharingViewController::toggleSearchBar() {
  // sharingView_ is null until viewDidLoad has run, so an earlier call does nothing.
  if (sharingView_) sharingView_->toggleSearchBar();
}

void ZuSharingViewController::onDidSelectFolder(const std::shared_ptr<ZuSharingItem>& item) {
  auto navigation = navigationController();
  if (!navigation) return;
  auto folder = std::make_shared<ZuSharingViewController>();
  folder->setFolderName(item->itemName());
  const std::string path = itemPath_.value_or(ZuSharingManager::kRootPath);
  // The root already ends in the separator, so it gets no second one: "\" and "Plans" give
  // "\Plans", and from there "2024" would give "\Plans\2024".
  folder->setItemPath((path == ZuSharingManager::kRootPath ? path : path + "\\") + item->itemName());
  // The path is relative to one record's share, so the child needs the same id or it would list
  // another share.
  folder->setFolderDocumentObjectId(folderDocumentObjectId_);
  navigation->pushViewControllerAnimated(folder, true);
}

void ZuSharingViewController::onDidSelectFile(const std::shared_ptr<ZuSharingItem>& item) {
  const std::string path = item->getLocalFilePath();
  // An empty local path means there is no copy to open, and the tap ends here.
  if (path.empty() || !preview_) return;
  std::weak_ptr<ZuDocumentFilePreview> preview = preview_;
  const std::string name = item->itemName();
  // The preview opens on a later turn of the main run loop. Path and name are captured by value
  // and the preview weakly, so a screen that has gone by then opens nothing.
  NSRunLoop::mainRunLoop()->postTask([preview, path, name] {
    if (auto shown = preview.lock()) shown->previewFileWithFilePathFileName(path, name);
  });
}

void ZuSharingViewController::keyboardWillShow(const NSNotification& notification) {
  if (sharingView_) sharingView_->keyboardWillShow(notification);
}

void ZuSharingViewController::keyboardWillHide(const NSNotification& notification) {
  if (sharingView_) sharingView_->keyboardWillHide(notification);
}
