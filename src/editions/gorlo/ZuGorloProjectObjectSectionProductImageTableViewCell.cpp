/*
 * Shows one product picture with its name, size and version. setFolderDocumentObject first puts
 * back the placeholder and writes the texts, then picks the picture's source from the
 * ProductImageData value: nothing, a binary reference to fetch or inline text to decode. The texts
 * are set before the early returns, so a row without a picture still reads in full.
 */
#include "editions/gorlo/ZuGorloProjectObjectSectionProductImageTableViewCell.h"

#include <cstdio>
#include <string_view>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/list/ZuFolderDocumentObjectDisplayFormat.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"

ZuGorloProjectObjectSectionProductImageTableViewCell::ZuGorloProjectObjectSectionProductImageTableViewCell()
    : productImageView_(std::make_shared<UIImageView>()),
      productImageNameLabel_(addLabel(17, KemColor::blackTextColor(), true)),
      productImageSizeLabel_(addLabel(14, KemColor::grayTextColor())),
      productImageVersionLabel_(addLabel(14, KemColor::grayTextColor())) {
  productImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
  productImageView_->setClipsToBounds(true);
  productImageView_->setImageNamed(kPlaceholderImageName);
  contentView()->addSubview(productImageView_);
}

// 524288 bytes is 0.5 megabyte and gives "512 KB"; 1572864 gives "1.50 MB". The largest 64-bit
// count has 13 digits before the point in megabytes, so 64 characters are enough.
std::string ZuGorloProjectObjectSectionProductImageTableViewCell::getFormattedFileSize(std::int64_t bytes) {
  const double megabytes = static_cast<double>(bytes) / 1048576.0;
  char text[64];
  if (megabytes < 1) {
    std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / 1024.0);
  } else {
    std::snprintf(text, sizeof text, "%.2f MB", megabytes);
  }
  return text;
}

// Splits at commas, then each piece at its first colon: "name:a,binaryid:42" gives "42". The key
// must match exactly, pieces without a colon are skipped, and the last "binaryid" piece wins.
std::string ZuGorloProjectObjectSectionProductImageTableViewCell::binaryIdOfReference(const std::string& reference) {
  std::string id;
  for (const auto piece : NSString::componentsSeparatedByCharacter(reference, ',')) {
    const auto colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    if (piece.substr(0, colon) == "binaryid") id = std::string(piece.substr(colon + 1));
  }
  return id;
}

void ZuGorloProjectObjectSectionProductImageTableViewCell::setFolderDocumentObject(
    const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  startFill();
  // The layout's picture until this record's arrives.
  ZuImageLoader::cancelImageLoadOfImageView(*productImageView_);
  productImageView_->setImageNamed(kPlaceholderImageName);
  productImageNameLabel_->setText(values["ProductImageName"]);
  productImageSizeLabel_->setText(getFormattedFileSize(values.integer("ProductImageSize")));
  productImageVersionLabel_->setText(values["ProductImageVersion"]);
  const std::string data = values["ProductImageData"];
  if (data.empty()) return;
  // Hexadecimal text cannot contain the word "binaryid", so finding it anywhere marks the value as
  // a reference.
  if (data.find("binaryid") == std::string::npos) return loadInlineImageIntoImageView(data, productImageView_);
  const std::string binaryId = binaryIdOfReference(data);
  // A reference without an id has nothing to fetch, so the placeholder stays.
  if (binaryId.empty()) return;
  ZuFolderDocumentObjectDisplayFormat::loadDocumentsImageIntoImageView(
      binaryId, "ProductImageData", values["ProductImageName"], productImageView_, kPlaceholderImageName);
}

void ZuGorloProjectObjectSectionProductImageTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  // The picture ends at 77, and the texts start 12 further on, at 89.
  productImageView_->setFrame({15, 15, 62, 62});
  stackShownViews({productImageNameLabel_, productImageSizeLabel_, productImageVersionLabel_}, 89);
}
