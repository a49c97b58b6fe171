#pragma once
// ZuJovCarTableViewCell: the car row of the car-of-the-day lists (cell type
// 72): a participant's car picture, team, car and category as the ranking
// row shows them, without rank or score.
//
//   auto row = std::make_shared<ZuJovCarTableViewCell>();
//   row->setFolderDocumentObject(participant);   // "ParticipantTeamName", ...
//
// A record without a picture reference leaves the picture as it was. Main
// loop only.

#include <memory>
#include <optional>
#include <string>

#include "records/list/ZuRecordTableViewCell.h"

class UIImageView;
class UILabel;

class ZuJovCarTableViewCell : public ZuRecordTableViewCell {
 public:
  static constexpr std::int32_t kCellType = 72;
  static constexpr CGFloat kRowHeight = 89;

  explicit ZuJovCarTableViewCell(std::optional<std::string> reuseIdentifier = std::nullopt);

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  void layoutSubviews() override;

  const std::shared_ptr<UIImageView>& carImageView() const { return carImageView_; }
  const std::shared_ptr<UILabel>& teamTitleLabel() const { return teamTitleLabel_; }
  const std::shared_ptr<UILabel>& teamCarLabel() const { return teamCarLabel_; }
  const std::shared_ptr<UILabel>& teamCarClassLabel() const { return teamCarClassLabel_; }

 private:
  std::shared_ptr<UIImageView> carImageView_;
  std::shared_ptr<UILabel> teamTitleLabel_;
  std::shared_ptr<UILabel> teamCarLabel_;
  std::shared_ptr<UILabel> teamCarClassLabel_;
};
