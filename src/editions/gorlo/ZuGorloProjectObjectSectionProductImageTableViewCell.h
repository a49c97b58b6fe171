#pragma once
// ZuGorloProjectObjectSectionProductImageTableViewCell: a picture of a
// Gorlo product (cell type 5): the picture, from the Documents service for a
// binary reference ("binaryid:<id>,...") or decoded from inline hexadecimal
// text, beside its name, size ("512 KB", "2.50 MB") and version.
//
//   row->setFolderDocumentObject(picture);
//   ZuGorloProjectObjectSectionProductImageTableViewCell::getFormattedFileSize(1048576);   // "1.00 MB"
//
// Main loop only.

#include <cstdint>
#include <string>

#include "records/list/ZuRecordTableViewCell.h"

class UIImageView;

class ZuGorloProjectObjectSectionProductImageTableViewCell : public ZuRecordTableViewCell {
 public:
  static constexpr const char* kPlaceholderImageName = "icons-circle-image";

  ZuGorloProjectObjectSectionProductImageTableViewCell();

  // Below one megabyte (1048576 bytes) whole kilobytes, else megabytes with two decimals.
  static std::string getFormattedFileSize(std::int64_t bytes);
  // The "binaryid" piece's value of a binary reference; "" without one.
  static std::string binaryIdOfReference(const std::string& reference);

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  void layoutSubviews() override;

  const std::shared_ptr<UIImageView>& productImageView() const { return productImageView_; }
  const std::shared_ptr<UILabel>& productImageNameLabel() const { return productImageNameLabel_; }
  const std::shared_ptr<UILabel>& productImageSizeLabel() const { return productImageSizeLabel_; }
  const std::shared_ptr<UILabel>& productImageVersionLabel() const { return productImageVersionLabel_; }

 private:
  std::shared_ptr<UIImageView> productImageView_;
  std::shared_ptr<UILabel> productImageNameLabel_;
  std::shared_ptr<UILabel> productImageSizeLabel_;
  std::shared_ptr<UILabel> productImageVersionLabel_;
};
