/*
 * Lays out the row of one file and switches it between its resting and its loading look. The
 * constructor creates the views and picks the icon from the file name; the mark, the spinner and
 * the loading text are created only when a download or an update is waiting.
 * showDownloadProgressDownloadSuccessful then hides and shows these views in place, so no layout
 * is done again, and it has to allow for the three that may be absent.
 */
#include "documents/components/ZuDocumentListFileView.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "runtime/NSDate.h"
#include "runtime/ZuNumberFormatter.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

std::string ZuDocumentListFileView::fileTypeOfFileName(const std::string& fileName) {
  const auto dot = fileName.rfind('.');
  std::string type = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold for bytes outside ASCII.
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  return type;
}

std::string ZuDocumentListFileView::sizeTextOfFileSize(double fileSize) {
  return ZuVapraSettings::localizedString("FileSize") + ": " + ZuNumberFormatter::fileSizeStringFromByteCount(fileSize);
}

ZuDocumentListFileView::ZuDocumentListFileView(CGRect frame, std::string fileId, const std::string& fileName,
                                               double fileSize, time_point fileCreateTime, bool downloadAvailable,
                                               bool updateAvailable)
    : UIView(frame),
      fileId_(std::move(fileId)),
      downloadAvailable_(downloadAvailable),
      updateAvailable_(updateAvailable) {
  const CGFloat width = frame.width();
  const std::string type = fileTypeOfFileName(fileName);
  // The type doubles as the image name. A name without a dot is looked up whole, so "README" asks
  // for an image called "readme".
  auto typeIcon = UIImage::imageNamed(type);
  std::string shownName = fileName;
  // For "plan.pdf" this shows "plan". "Report.PDF" finds the same icon but has no ".pdf" in it, so
  // it keeps its full name. A type without an icon also keeps its extension, as the blank icon
  // does not tell the type.
  if (typeIcon) {
    // Only the lower-case extension is taken off.
    const std::string extension = "." + type;
    for (auto at = shownName.find(extension); at != std::string::npos; at = shownName.find(extension, at)) {
      shownName.erase(at, extension.size());
    }
  } else {
    typeIcon = UIImage::imageNamed("_blank");
  }
  const auto font13 = UIFont::fontWithNameSize("HelveticaNeue", 13);

  // The labels start 15 to the right of the box, which ends at 15 + 87 = 102. Taking 132 off the
  // width leaves 15 free at the right: in a row of 320 they are 188 wide and end at 305.
  fileCreateTime_ = std::make_shared<UILabel>(CGRect{117, 49, width - 132, 15});
  fileCreateTime_->setText(ZuVapraSettings::localizedString("LastModified") + " " + NSDate::toDutchDate(fileCreateTime));
  fileCreateTime_->setTextColor(KemColor::lightGrayTextColor());
  fileCreateTime_->setFont(font13);
  auto box = std::make_shared<UIView>(CGRect{15, 15, 87, 49});
  box->setBackgroundColor(KemColor::whiteBackgroundColor());
  icon_ = std::make_shared<UIImageView>(CGRect{42, 22, 35, 35});
  icon_->setImage(typeIcon);
  nameLabel_ = std::make_shared<UILabel>(CGRect{117, 15, width - 132, 17});
  nameLabel_->setText(shownName);
  nameLabel_->setTextColor(KemColor::darkGrayTextColor());
  nameLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  sizeLabel_ = std::make_shared<UILabel>(CGRect{117, 32, width - 132, 15});
  sizeLabel_->setText(sizeTextOfFileSize(fileSize));
  sizeLabel_->setTextColor(KemColor::lightGrayTextColor());
  sizeLabel_->setFont(font13);
  addSubview(fileCreateTime_);
  // Added before the icon, so the white box lies behind it.
  addSubview(box);
  addSubview(icon_);
  addSubview(nameLabel_);
  addSubview(sizeLabel_);
  // From here on the row has a file to fetch. Without one, iconDownloadUpdate_, downloading_ and
  // downloadingFile_ stay null, which is why the progress method tests them.
  if (!downloadAvailable && !updateAvailable) return;

  iconDownloadUpdate_ = std::make_shared<UIImageView>(CGRect{icon_->originX() - 7, icon_->originY() - 5, 22, 22});
  // An update wins when both flags are set. The mark overlaps the icon's top left corner and is
  // added after it, so it is drawn on top.
  iconDownloadUpdate_->setImageNamed(updateAvailable ? "IconFilesUpdateFile" : "IconFilesDownloadFile");
  addSubview(iconDownloadUpdate_);
  downloading_ = std::make_shared<UIActivityIndicatorView>(
      UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad
          ? UIActivityIndicatorViewStyle::WhiteLarge
          : UIActivityIndicatorViewStyle::Gray);
  downloading_->setColor(UIColor::grayColor());
  downloading_->setFrame({48, 29, 20, 20});
  downloading_->setHidden(true);
  addSubview(downloading_);
  // Takes the date label's frame, so that label has to exist already. The two share one place and
  // are shown in turn.
  downloadingFile_ = std::make_shared<UILabel>(fileCreateTime_->frame());
  downloadingFile_->setFont(font13);
  downloadingFile_->setTextColor(UIColor::colorWithWhiteAlpha(0.745, 1));
  downloadingFile_->setText(ZuVapraSettings::localizedString("FileLoading"));
  downloadingFile_->setUserInteractionEnabled(false);
  downloadingFile_->setHidden(true);
  addSubview(downloadingFile_);
}

// Call it with progress true when a download starts and with false when it ends; successful is
// read only in the second case. The start hides the mark, and a success leaves it hidden, so the
// start call has to come first.
void ZuDocumentListFileView::showDownloadProgressDownloadSuccessful(bool progress, bool successful) {
  if (progress) {
    if (downloading_) downloading_->startAnimating();
    icon_->setHidden(true);
    if (iconDownloadUpdate_) iconDownloadUpdate_->setHidden(true);
    fileCreateTime_->setHidden(true);
    if (downloadingFile_) downloadingFile_->setHidden(false);
    if (downloading_) downloading_->setHidden(false);
    return;
  }
  if (successful) {
    downloadAvailable_ = false;
    updateAvailable_ = false;
  } else if (iconDownloadUpdate_) {
    // A failure keeps both flags and brings the mark back, so the row again shows that the file is
    // waiting.
    iconDownloadUpdate_->setHidden(false);
  }
  icon_->setHidden(false);
  fileCreateTime_->setHidden(false);
  if (downloadingFile_) downloadingFile_->setHidden(true);
  if (downloading_) {
    downloading_->setHidden(true);
    downloading_->stopAnimating();
  }
}
