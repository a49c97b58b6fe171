#pragma once
// ZuDunmarOrderTableViewCell: an order of a record list (cell type 50): its
// order code.
//
//   row->setFolderDocumentObject(order);   // "ORD-1001"
//
// Main loop only.

#include <memory>

#include "records/list/ZuRecordTableViewCell.h"

class ZuDunmarOrderTableViewCell : public ZuRecordTableViewCell {
 public:
  ZuDunmarOrderTableViewCell();

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  void layoutSubviews() override;

  const std::shared_ptr<UILabel>& orderCodeLabel() const { return orderCodeLabel_; }

 private:
  std::shared_ptr<UILabel> orderCodeLabel_;
};
