#pragma once
// ZuGorloProjectObjectTableViewCell: an object (building) of a Gorlo
// project (cell type 2): its picture sent inline as hexadecimal text, its
// name, address and inspection dates.
//
//   row->setFolderDocumentObject(object);
//
// Main loop only.

#include "editions/gorlo/ZuGorloBuildingTableViewCell.h"

class ZuGorloProjectObjectTableViewCell : public ZuGorloBuildingTableViewCell {
 public:
  ZuGorloProjectObjectTableViewCell() : ZuGorloBuildingTableViewCell("app_object") {}

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;

  const std::shared_ptr<UIImageView>& projectObjectImageView() const { return imageView_; }
  const std::shared_ptr<UILabel>& projectObjectNameLabel() const { return nameLabel_; }
  const std::shared_ptr<UIView>& projectObjectLocationView() const { return locationView_; }
  const std::shared_ptr<UILabel>& projectObjectLocationLabel() const { return locationLabel_; }
  const std::shared_ptr<UIView>& projectObjectDateView() const { return dateView_; }
  const std::shared_ptr<UILabel>& projectObjectDateLabel() const { return dateLabel_; }
};
