#pragma once
// ZuBelrikMeasurementPointTableViewCell: a measurement point of a record
// list (cell type 61): "sequence - location - point", each the first value
// of its code, the separators kept when a value is empty.
//
//   row->setFolderDocumentObject(point);   // "3 - L12 - P4"
//
// Main loop only.

#include <memory>

#include "records/list/ZuRecordTableViewCell.h"

class ZuBelrikMeasurementPointTableViewCell : public ZuRecordTableViewCell {
 public:
  ZuBelrikMeasurementPointTableViewCell();

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  void layoutSubviews() override;

  const std::shared_ptr<UILabel>& measurementLocationCodeLabel() const { return measurementLocationCodeLabel_; }

 private:
  std::shared_ptr<UILabel> measurementLocationCodeLabel_;
};
