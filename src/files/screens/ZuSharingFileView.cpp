/*
 * Fills and lays out the tile of one shared file and shows how its download goes. Setting an item
 * writes all texts and images from it; after that, download states change just the third line and
 * the download icon. A download started here reports back through the same state method, then to
 * the caller. The text getters read the stored item and also work without one.
 */
#include "files/screens/ZuSharingFileView.h"

#include <utility>

#include "files/ZuSharingManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "runtime/NSString.h"
#include "runtime/ZuDateFormatter.h"
#include "runtime/ZuNumberFormatter.h"
#include "settings/KemColor.h"

namespace {

std::string sharingFileText(const std::string& key) {
  return NSBundle::mainBundle()->localizedStringForKeyValueTable(key, "", std::nullopt);
}

std::shared_ptr<UILabel> sharingFileLabel(CGFloat size, std::shared_ptr<UIColor> color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", size));
  label->setTextColor(std::move(color));
  return label;
}

}  // namespace

// The views start with empty frames, which layoutSubviews sets. Labels and download icon lie in
// the file background and the type image in its square, so their frames count from those parents.
ZuSharingFileView::ZuSharingFileView(CGRect frame) : UICollectionViewCell(frame) {
  fileBackgroundView_ = std::make_shared<UIView>(CGRectZero);
  fileBackgroundView_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  fileTypeImageBackgroundView_ = std::make_shared<UIView>(CGRectZero);
  fileTypeImageBackgroundView_->setBackgroundColor(KemColor::lightGrayBackgroundColor());
  fileTypeImageView_ = std::make_shared<UIImageView>(CGRectZero);
  fileDownloadImageView_ = std::make_shared<UIImageView>(CGRectZero);
  fileNameLabel_ = sharingFileLabel(15, KemColor::darkGrayTextColor());
  fileSizeLabel_ = sharingFileLabel(12, KemColor::grayTextColor());
  fileCreateTimeLabel_ = sharingFileLabel(12, KemColor::lightGrayTextColor());
  contentView()->addSubview(fileBackgroundView_);
  fileBackgroundView_->addSubview(fileTypeImageBackgroundView_);
  fileTypeImageBackgroundView_->addSubview(fileTypeImageView_);
  for (const auto& view : {fileNameLabel_, fileSizeLabel_, fileCreateTimeLabel_}) fileBackgroundView_->addSubview(view);
  fileBackgroundView_->addSubview(fileDownloadImageView_);
}

std::string ZuSharingFileView::formattedFileSizeOfItemSize(std::int64_t itemSize) {
  return sharingFileText("FileSize") + ": " +
         ZuNumberFormatter::fileSizeStringFromByteCount(static_cast<double>(itemSize));
}

std::string ZuSharingFileView::getFormattedFileSize() const {
  return formattedFileSizeOfItemSize(sharingItem_ ? sharingItem_->itemSize() : 0);
}

std::string ZuSharingFileView::getFormattedFileDate() const {
  // Without an item this is the clock's epoch, so the line still gets a date.
  const auto time = sharingItem_ ? sharingItem_->itemUpdateTime() : ZuSharingItem::time_point{};
  return sharingFileText("LastModified") + ": " +
         ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(time, ZuDateFormatter::Style::Short,
                                                                    ZuDateFormatter::Style::None);
}

std::shared_ptr<UIImage> ZuSharingFileView::getFileTypeImage() const {
  return UIImage::imageNamed(getFileTypeImageName());
}

std::string ZuSharingFileView::getFileTypeImageName() const {
  const std::string extension = sharingItem_ ? NSString::lowercaseString(sharingItem_->itemExtension()) : "";
  // The extension is lowercased first, so "PDF" looks up "pdf". An empty one goes straight to
  // "_blank" without a lookup.
  return !extension.empty() && UIImage::imageNamed(extension) ? extension : "_blank";
}

void ZuSharingFileView::setSharingItem(std::shared_ptr<ZuSharingItem> item) {
  // Stored before anything else, because the getters and updateView below read the member and not
  // the argument.
  sharingItem_ = std::move(item);
  fileTypeImageView_->setImageNamed(getFileTypeImageName());
  fileNameLabel_->setText(sharingItem_ ? sharingItem_->itemName() : "");
  fileSizeLabel_->setText(getFormattedFileSize());
  const auto& reason = sharingItem_ ? sharingItem_->itemDownloadFailedReason() : std::nullopt;
  // A failure kept in the item outlives the reuse of the tile: its reason takes the date's place.
  // Both branches set the colour too, or red would stay from the previous item.
  if (reason && !reason->empty()) {
    fileCreateTimeLabel_->setText(*reason);
    fileCreateTimeLabel_->setTextColor(UIColor::redColor());
  } else {
    showFileDate();
  }
  updateView();
}

void ZuSharingFileView::showFileDate() {
  fileCreateTimeLabel_->setText(getFormattedFileDate());
  fileCreateTimeLabel_->setTextColor(KemColor::lightGrayTextColor());
}

void ZuSharingFileView::updateView() {
  const bool available = sharingItem_ && sharingItem_->hasDownloadAvailable();
  if (available) {
    fileDownloadImageView_->setImageNamed("download-icon-round");
  } else {
    // Clearing the image matters beyond hiding: a failed state unhides this view, and without an
    // image it then shows nothing.
    fileDownloadImageView_->setImage(nullptr);
  }
  fileDownloadImageView_->setHidden(!available);
}

void ZuSharingFileView::setDownloadStateException(std::int32_t downloadState,
                                                  const std::optional<ZuException>& exception) {
  if (downloadState == ZuSharingManager::kDownloading) {
    // Stays hidden once the download succeeds, since the last branch touches the text and its
    // colour alone.
    fileDownloadImageView_->setHidden(true);
    fileCreateTimeLabel_->setText(sharingFileText("FileLoading"));
    fileCreateTimeLabel_->setTextColor(KemColor::lightGrayTextColor());
  } else if (downloadState == ZuSharingManager::kDownloadFailed) {
    fileDownloadImageView_->setHidden(false);
    fileCreateTimeLabel_->setText(exception ? exception->reason() : "");
    fileCreateTimeLabel_->setTextColor(UIColor::redColor());
  } else {
    showFileDate();
  }
}

void ZuSharingFileView::downloadFileWithItemPathFolderDocumentObjectIdOnDownloadedFile(
    const std::shared_ptr<ZuSharingManager>& sharingManager, const std::string& itemPath,
    const std::optional<std::string>& folderDocumentObjectId, OnDownloadedFile onDownloadedFile) {
  // Without a store or an item nothing starts, and the completion is not called.
  if (!sharingManager || !sharingItem_) return;
  // Set before the request, so that an outcome reported at once would not be overwritten by the
  // loading text.
  setDownloadStateException(ZuSharingManager::kDownloading, std::nullopt);
  // The tile must be owned by a shared_ptr for this. The weak pointer lets the tile go while the
  // download runs; the completion hears the outcome even then.
  std::weak_ptr<ZuSharingFileView> weak = std::static_pointer_cast<ZuSharingFileView>(shared_from_this());
  sharingManager->downloadFileForSharingItemWithItemPathFolderDocumentObjectIdOnDownloadedFile(
      sharingItem_, itemPath, folderDocumentObjectId,
      [weak, onDownloadedFile](bool downloaded, const std::optional<ZuException>& error) {
        if (auto self = weak.lock()) {
          self->setDownloadStateException(downloaded ? ZuSharingManager::kDownloaded : ZuSharingManager::kDownloadFailed,
                                          error);
        }
        if (onDownloadedFile) onDownloadedFile(downloaded, error);
      });
}

void ZuSharingFileView::layoutSubviews() {
  UICollectionViewCell::layoutSubviews();
  const CGRect area = bounds();
  // The type square is as wide as the tile is high, so the texts shift with the height. For a tile
  // of 320 x 74 the image sits at 19, the texts start at 86 and are 190 wide, ending at 276.
  const CGFloat side = area.height();
  fileBackgroundView_->setFrame(area);
  fileTypeImageBackgroundView_->setFrame({0, 0, side, side});
  fileTypeImageView_->setFrame({(side - 36) / 2, (side - 36) / 2, 36, 36});
  const CGFloat x = side + 12;
  // The 44 points kept free are the icon's 36 from the right edge and a gap of 8. At a width of
  // 320 the icon spans 284 to 308.
  const CGFloat textWidth = area.width() - x - 44;
  fileNameLabel_->setFrame({x, 8, textWidth, 20});
  fileSizeLabel_->setFrame({x, 30, textWidth, 17});
  // Text rows have fixed positions and end at 66, so a lower tile would not hold the third line.
  fileCreateTimeLabel_->setFrame({x, 49, textWidth, 17});
  fileDownloadImageView_->setFrame({area.width() - 36, (side - 24) / 2, 24, 24});
}
