#pragma once
// ZuBelrikMeasurementMomentTableViewCell: a measurement moment of a record
// list (cell type 60): "area code - area name" over the moment's date in the
// short form, the date left empty when it does not read.
//
//   row->setFolderDocumentObject(moment);   // "A1 - Hall" over "5/1/26"
//
// Main loop only.

#include <memory>

#include "records/list/ZuRecordTableViewCell.h"

class ZuBelrikMeasurementMomentTableViewCell : public ZuRecordTableViewCell {
 public:
  ZuBelrikMeasurementMomentTableViewCell();

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  void layoutSubviews() override;

  const std::shared_ptr<UILabel>& measurementMomentAreaLabel() const { return measurementMomentAreaLabel_; }
  const std::shared_ptr<UILabel>& measurementMomentDateLabel() const { return measurementMomentDateLabel_; }

 private:
  std::shared_ptr<UILabel> measurementMomentAreaLabel_;
  std::shared_ptr<UILabel> measurementMomentDateLabel_;
};
