#pragma once
// ZuInspectionObjectTableViewCell: an inspection or maintenance object of
// the first list level (cell type 40): the address name, the description,
// "street number, postcode city" and "code - relation", the two formatted
// lines keeping their separators when values are empty.
//
//   row->setFolderDocumentObject(object);
//
// Main loop only.

#include <memory>

#include "records/list/ZuRecordTableViewCell.h"

class ZuInspectionObjectTableViewCell : public ZuRecordTableViewCell {
 public:
  ZuInspectionObjectTableViewCell();

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  void layoutSubviews() override;

  const std::shared_ptr<UILabel>& inspectionObjectNameLabel() const { return inspectionObjectNameLabel_; }
  const std::shared_ptr<UILabel>& inspectionObjectDescriptionLabel() const { return inspectionObjectDescriptionLabel_; }
  const std::shared_ptr<UILabel>& inspectionObjectAddressLabel() const { return inspectionObjectAddressLabel_; }
  const std::shared_ptr<UILabel>& inspectionObjectRelationLabel() const { return inspectionObjectRelationLabel_; }

 private:
  std::shared_ptr<UILabel> inspectionObjectNameLabel_;
  std::shared_ptr<UILabel> inspectionObjectDescriptionLabel_;
  std::shared_ptr<UILabel> inspectionObjectAddressLabel_;
  std::shared_ptr<UILabel> inspectionObjectRelationLabel_;
};
