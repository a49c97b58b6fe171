#pragma once
// ZuInspectionTypeTableViewCell: an item type (a kind of installation) of an
// inspection object, the second list level (cell type 41): its name.
//
//   row->setFolderDocumentObject(itemType);
//
// Main loop only.

#include <memory>

#include "records/list/ZuRecordTableViewCell.h"

class ZuInspectionTypeTableViewCell : public ZuRecordTableViewCell {
 public:
  ZuInspectionTypeTableViewCell();

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  void layoutSubviews() override;

  const std::shared_ptr<UILabel>& inspectionTypeNameLabel() const { return inspectionTypeNameLabel_; }

 private:
  std::shared_ptr<UILabel> inspectionTypeNameLabel_;
};
