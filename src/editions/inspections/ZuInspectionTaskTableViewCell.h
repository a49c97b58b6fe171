#pragma once
// ZuInspectionTaskTableViewCell: a task of an item type, the third list
// level (cell type 42). Its template type chooses the icon and the kind of
// row: a task shows its name (the item code, or "code #number" for type 5),
// create time, template name, Dutch state text, location and reference; an
// inventory or sample (types 1 and 2) shows only its template name and a
// count badge ("99+" above the configured maximum of 99).
//
//   row->setFolderDocumentObject(task);
//   row->inspectionTaskNameLabel()->text();   // "K12 #3"
//
// Main loop only.

#include <memory>

#include "records/list/ZuRecordTableViewCell.h"

class UIImageView;

class ZuInspectionTaskTableViewCell : public ZuRecordTableViewCell {
 public:
  static constexpr CGFloat kBadgeLeading = 15;

  ZuInspectionTaskTableViewCell();

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  // Hides the name, create time, description, state, location and brand labels.
  void hideDefaultInspectionTaskValues();
  void layoutSubviews() override;

  // The state's fixed Dutch text; "" for a state without one.
  static std::string stateText(std::int64_t state);

  const std::shared_ptr<UIImageView>& inspectionTaskImageView() const { return inspectionTaskImageView_; }
  const std::shared_ptr<UILabel>& inspectionTaskNameLabel() const { return inspectionTaskNameLabel_; }
  const std::shared_ptr<UILabel>& inspectionTaskCreateTimeLabel() const { return inspectionTaskCreateTimeLabel_; }
  const std::shared_ptr<UILabel>& inspectionTaskDescriptionLabel() const { return inspectionTaskDescriptionLabel_; }
  const std::shared_ptr<UILabel>& inspectionTaskStateLabel() const { return inspectionTaskStateLabel_; }
  const std::shared_ptr<UILabel>& inspectionItemLocationAndReferenceLabel() const {
    return inspectionItemLocationAndReferenceLabel_;
  }
  const std::shared_ptr<UILabel>& inspectionItemBrandLabel() const { return inspectionItemBrandLabel_; }
  const std::shared_ptr<UILabel>& inspectionItemTemplateNameLabel() const { return inspectionItemTemplateNameLabel_; }
  // The count badge's container; its leading space and width (0 without a badge).
  const std::shared_ptr<UIView>& badgeView() const { return badgeView_; }
  CGFloat badgeViewLeading() const { return badgeViewLeading_; }
  CGFloat badgeViewWidth() const { return badgeViewWidth_; }

 private:
  void showCount(std::int64_t count);

  std::shared_ptr<UIImageView> inspectionTaskImageView_;
  std::shared_ptr<UILabel> inspectionTaskNameLabel_;
  std::shared_ptr<UILabel> inspectionTaskCreateTimeLabel_;
  std::shared_ptr<UILabel> inspectionTaskDescriptionLabel_;
  std::shared_ptr<UILabel> inspectionTaskStateLabel_;
  std::shared_ptr<UILabel> inspectionItemLocationAndReferenceLabel_;
  std::shared_ptr<UILabel> inspectionItemBrandLabel_;
  std::shared_ptr<UILabel> inspectionItemTemplateNameLabel_;
  std::shared_ptr<UIView> badgeView_;
  CGFloat badgeViewLeading_ = 0;
  CGFloat badgeViewWidth_ = 0;
};
