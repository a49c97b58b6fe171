/*
 * Builds the tile of a folder entry once, in the constructor, and afterwards only shows and hides
 * its parts. The constructor works out the size from the screen and the kind of entry, picks the
 * icon and the title from the file name, and stacks the views on a bordered box. The badge and the
 * three detail labels exist only for some entries, so the method that switches the downloading
 * state checks them for null. That method also keeps the two flags in step with what the tile
 * shows.
 */
#include "files/screens/ZuFileButton.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"

namespace {

// Makes a label in a shade of grey, from 0 for black to 1 for white. It takes no touches, so a tap
// on the text goes to the tile.
std::shared_ptr<UILabel> fileButtonLabel(CGRect frame, CGFloat fontSize, CGFloat white, const std::string& text) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", fontSize));
  label->setTextColor(UIColor::colorWithWhiteAlpha(white, 1));
  label->setText(text);
  label->setUserInteractionEnabled(false);
  return label;
}

}  // namespace

// 524288 bytes give "Grootte: 512 KB" and 3145728 give "Grootte: 3.00 MB". Kilobytes are rounded
// to whole numbers, so 1048575 bytes, one below the switch, read as "1024 KB". The buffer has room
// for the largest 64-bit size.
std::string ZuFileButton::sizeTextOfFileSize(std::int64_t fileSize) {
  char text[64];
  if (fileSize < 1048576) {
    std::snprintf(text, sizeof text, "Grootte: %.0f KB", static_cast<double>(fileSize) / 1024);
  } else {
    std::snprintf(text, sizeof text, "Grootte: %.2f MB", static_cast<double>(fileSize) / 1048576);
  }
  return text;
}

// Only the origin of the given frame counts: the width and height are replaced below. The file
// must not be null, as its type is read at once.
ZuFileButton::ZuFileButton(CGRect frame, std::shared_ptr<ZuFile> file, bool downloadAvailable, bool updateAvailable)
    : UIButton(frame), file_(std::move(file)), downloadAvailable_(downloadAvailable), updateAvailable_(updateAvailable) {
  const bool pad = UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad;
  const bool folder = file_->fileType() == ZuFile::kSubFolder;
  const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
  // On a phone 375 wide the tile is 345; on a pad 768 wide it is (768 - 60) / 2 = 354, which
  // leaves room for two side by side.
  const CGFloat width = std::floor(pad ? (screenWidth - 60) / 2 : screenWidth - 30);
  const CGFloat height = pad || !folder ? 90 : 57;
  setFrame({frame.minX(), frame.minY(), width, height});

  // The icon by the extension, lower-cased; the title without it then.
  std::string imageName = "FileIconFolder";
  std::string title = file_->fileName();
  if (!folder) {
    // The part after the last dot counts, so "a.tar.gz" gives "gz". An image with that name
    // decides whether the type is known; without one, or without an extension, the blank icon is
    // used and the title stays whole.
    const auto dot = title.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : NSString::lowercaseString(title.substr(dot + 1));
    if (!extension.empty() && UIImage::imageNamed(extension)) {
      imageName = extension;
      const std::string suffix = "." + extension;
      for (auto at = title.find(suffix); at != std::string::npos; at = title.find(suffix, at)) title.erase(at, suffix.size());
    } else {
      imageName = "_blank";
    }
  }

  auto box = std::make_shared<UIView>(CGRect{0, 0, width, height});
  box->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.745, 1));
  box->layer()->setCornerRadius(5);
  box->setClipsToBounds(true);
  box->setUserInteractionEnabled(false);
  // Inset by one point on each side, so the darker box behind it shows as a thin border. The
  // radius is one smaller as well, which keeps the two curves parallel.
  auto panel = std::make_shared<UIView>(CGRect{1, 1, width - 2, height - 2});
  panel->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.973, 1));
  panel->layer()->setCornerRadius(4);
  panel->setClipsToBounds(true);
  panel->setUserInteractionEnabled(false);
  box->addSubview(panel);
  addSubview(box);

  const CGRect iconFrame = pad ? (folder ? CGRect{15, 25, 50, 36} : CGRect{15, 20, 50, 50})
                               : (folder ? CGRect{14, 16, 36, 25} : CGRect{15, 27, 35, 35});
  icon_ = UIImageView::imageViewNamed(imageName);
  icon_->setFrame(iconFrame);
  icon_->setUserInteractionEnabled(false);
  addSubview(icon_);

  indicator_ = std::make_shared<UIActivityIndicatorView>(pad ? UIActivityIndicatorViewStyle::WhiteLarge
                                                             : UIActivityIndicatorViewStyle::Gray);
  // Sits over the middle of a file's icon on a phone: its centre is (32, 45) and the icon's (32.5,
  // 44.5). It stays hidden until a download starts.
  indicator_->setFrame({22, 35, 20, 20});
  indicator_->setHidden(true);
  addSubview(indicator_);

  // When both flags are set the update picture wins. The badge overlaps the icon's top left
  // corner: a phone icon at (15, 27) puts it at (8, 16).
  if (!folder && (updateAvailable_ || downloadAvailable_)) {
    badge_ = UIImageView::imageViewNamed(updateAvailable_ ? "IconFilesUpdateFile" : "IconFilesDownloadFile");
    badge_->setFrame({iconFrame.minX() - 7, iconFrame.minY() - 11, 22, 22});
    addSubview(badge_);
  }

  const CGFloat x = pad ? 80 : 60;
  const CGFloat labelWidth = width - (pad ? 95 : 75);
  const CGFloat fontSize = pad ? 18 : 14;
  // A sub-folder has no lines below its name, so the label takes nearly the whole height of the
  // tile; a file's name gets one line at the top.
  name_ = fileButtonLabel({x, folder ? 1.0 : 15.0, labelWidth, folder ? height - 2 : 21}, fontSize, 0.2, title);
  addSubview(name_);
  // For other types the size, date and downloading labels stay null, which later code has to allow
  // for.
  if (file_->fileType() != ZuFile::kDownloadableFile) return;
  size_ = fileButtonLabel({x, 38, labelWidth, 21}, fontSize, 0.745, sizeTextOfFileSize(file_->fileSize()));
  date_ = fileButtonLabel({x, 60, labelWidth, 21}, fontSize, 0.745,
                          "Aangepast: " + NSDate::toDutchDate(file_->fileCreateTime().value_or(ZuFile::time_point{})));
  // Shares the frame of the date, so only one of the two may be visible at a time.
  downloading_ = fileButtonLabel({x, 60, labelWidth, 21}, fontSize, 0.745, "Bestand wordt gedownload...");
  downloading_->setHidden(true);
  addSubview(size_);
  addSubview(date_);
  addSubview(downloading_);
}

// While progress is set the second argument is not looked at. A result call undoes the downloading
// state and may come without an earlier progress call.
void ZuFileButton::showDownloadProgressDownloadSuccessful(bool progress, bool successful) {
  if (progress) {
    indicator_->startAnimating();
    indicator_->setHidden(false);
    icon_->setHidden(true);
    if (badge_) badge_->setHidden(true);
    if (date_) date_->setHidden(true);
    if (downloading_) downloading_->setHidden(false);
    return;
  }
  // After a success the badge stays as the progress call left it, hidden. After a failure it comes
  // back and the flags keep their values, since the file still waits to be fetched.
  if (successful) {
    downloadAvailable_ = false;
    updateAvailable_ = false;
  } else if (badge_) {
    badge_->setHidden(false);
  }
  icon_->setHidden(false);
  if (date_) date_->setHidden(false);
  if (downloading_) downloading_->setHidden(true);
  indicator_->setHidden(true);
  indicator_->stopAnimating();
}
