#pragma once
// ZuSharingFileView: the tile of a file of a share: the image of its type on
// a light square, its name, its size ("FileSize: 3.00 MB", "... 2 KB",
// "... 0 bytes") and a third line with its date, its latest failure (in red)
// or its download state, and a download icon while it has no copy.
//
//   tile->setSharingItem(item);
//   tile->setDownloadStateException(ZuSharingManager::kDownloading, std::nullopt);
//
// A tile is reused: every item sets every line anew. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "files/ZuSharingItem.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UICollectionViewCell.h"

class UIImage;
class UIImageView;
class UILabel;
class ZuSharingManager;

class ZuSharingFileView : public UICollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "SharingFileView";
  using OnDownloadedFile = std::function<void(bool downloaded, const std::optional<ZuException>& error)>;

  explicit ZuSharingFileView(CGRect frame = CGRectZero);

  const std::shared_ptr<ZuSharingItem>& sharingItem() const { return sharingItem_; }
  // Keeps the item and fills every line and the icon.
  void setSharingItem(std::shared_ptr<ZuSharingItem> item);
  // Shows the download icon while the item has no copy.
  void updateView();
  // 1 downloading, 2 failed (the failure's reason in red), any other the date.
  void setDownloadStateException(std::int32_t downloadState, const std::optional<ZuException>& exception);
  // Downloads the item through the store with the state shown; the
  // completion hears the outcome. Changes nothing of the item.
  void downloadFileWithItemPathFolderDocumentObjectIdOnDownloadedFile(
      const std::shared_ptr<ZuSharingManager>& sharingManager, const std::string& itemPath,
      const std::optional<std::string>& folderDocumentObjectId, OnDownloadedFile onDownloadedFile);

  std::string getFormattedFileSize() const;
  std::string getFormattedFileDate() const;
  std::shared_ptr<UIImage> getFileTypeImage() const;
  // The artwork of the item's extension when the bundle has it, else "_blank".
  std::string getFileTypeImageName() const;
  // The localised "FileSize", ": " and the size in MB from a MiB on, in KB
  // from a KiB on, else in bytes.
  static std::string formattedFileSizeOfItemSize(std::int64_t itemSize);

  const std::shared_ptr<UILabel>& fileNameLabel() const { return fileNameLabel_; }
  const std::shared_ptr<UILabel>& fileSizeLabel() const { return fileSizeLabel_; }
  const std::shared_ptr<UILabel>& fileCreateTimeLabel() const { return fileCreateTimeLabel_; }
  const std::shared_ptr<UIImageView>& fileTypeImageView() const { return fileTypeImageView_; }
  const std::shared_ptr<UIImageView>& fileDownloadImageView() const { return fileDownloadImageView_; }

  void layoutSubviews() override;

 private:
  void showFileDate();

  std::shared_ptr<ZuSharingItem> sharingItem_;
  std::shared_ptr<UIView> fileBackgroundView_;
  std::shared_ptr<UIView> fileTypeImageBackgroundView_;
  std::shared_ptr<UIImageView> fileTypeImageView_;
  std::shared_ptr<UIImageView> fileDownloadImageView_;
  std::shared_ptr<UILabel> fileNameLabel_;
  std::shared_ptr<UILabel> fileSizeLabel_;
  std::shared_ptr<UILabel> fileCreateTimeLabel_;
};
