#pragma once
// ZuSharingFolderView: the tile of a folder of a share: a folder image on a
// light square and the folder's name, 75 points high.
//
//   auto tile = std::dynamic_pointer_cast<ZuSharingFolderView>(collection->dequeue...("SharingFolderView", path));
//   tile->setSharingItem(item);
//
// Main thread only.

#include <memory>

#include "files/ZuSharingItem.h"
#include "platform/uikit/UICollectionViewCell.h"

class UIImageView;
class UILabel;

class ZuSharingFolderView : public UICollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "SharingFolderView";

  explicit ZuSharingFolderView(CGRect frame = CGRectZero);

  const std::shared_ptr<ZuSharingItem>& sharingItem() const { return sharingItem_; }
  // Keeps the item and shows its name.
  void setSharingItem(std::shared_ptr<ZuSharingItem> item);

  const std::shared_ptr<UILabel>& folderNameLabel() const { return folderNameLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZuSharingItem> sharingItem_;
  std::shared_ptr<UIView> folderBackgroundView_;
  std::shared_ptr<UIView> folderImageBackgroundView_;
  std::shared_ptr<UIImageView> folderImageView_;
  std::shared_ptr<UILabel> folderNameLabel_;
};
