#pragma once
// ZuGorloProjectObjectSectionTableViewCell: a section (room or area) of a
// Gorlo object (cell type 3): its name, "<height> meter" and
// "<area> m²", the values as stored.
//
//   row->setFolderDocumentObject(section);   // "Hall", "2.6 meter", "14 m²"
//
// Main loop only.

#include "records/list/ZuRecordTableViewCell.h"

class UIImageView;

class ZuGorloProjectObjectSectionTableViewCell : public ZuRecordTableViewCell {
 public:
  ZuGorloProjectObjectSectionTableViewCell();

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  void layoutSubviews() override;

  const std::shared_ptr<UIImageView>& projectObjectSectionImageView() const { return projectObjectSectionImageView_; }
  const std::shared_ptr<UILabel>& projectObjectSectionNameLabel() const { return projectObjectSectionNameLabel_; }
  const std::shared_ptr<UILabel>& projectObjectSectionHeightLabel() const { return projectObjectSectionHeightLabel_; }
  const std::shared_ptr<UILabel>& projectObjectSectionTotalSurfaceAreaLabel() const {
    return projectObjectSectionTotalSurfaceAreaLabel_;
  }

 private:
  std::shared_ptr<UIImageView> projectObjectSectionImageView_;
  std::shared_ptr<UILabel> projectObjectSectionNameLabel_;
  std::shared_ptr<UILabel> projectObjectSectionHeightLabel_;
  std::shared_ptr<UILabel> projectObjectSectionTotalSurfaceAreaLabel_;
};
