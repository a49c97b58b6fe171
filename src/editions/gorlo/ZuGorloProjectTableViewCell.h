#pragma once
// ZuGorloProjectTableViewCell: a project of the Gorlo project tree (cell
// type 1): its building's picture from the Documents service when the
// project says it has one, its name, address and inspection dates.
//
//   row->setFolderDocumentObject(project);
//
// Main loop only.

#include "editions/gorlo/ZuGorloBuildingTableViewCell.h"

class ZuGorloProjectTableViewCell : public ZuGorloBuildingTableViewCell {
 public:
  ZuGorloProjectTableViewCell() : ZuGorloBuildingTableViewCell("app_project") {}

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;

  const std::shared_ptr<UIImageView>& projectImageView() const { return imageView_; }
  const std::shared_ptr<UILabel>& projectNameLabel() const { return nameLabel_; }
  const std::shared_ptr<UIView>& projectLocationView() const { return locationView_; }
  const std::shared_ptr<UILabel>& projectLocationLabel() const { return locationLabel_; }
  const std::shared_ptr<UIView>& projectDateView() const { return dateView_; }
  const std::shared_ptr<UILabel>& projectDateLabel() const { return dateLabel_; }
};
