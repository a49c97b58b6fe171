#pragma once
// ZuJovRankingTableViewCell: the rally club's ranking row (cell type 71 of
// the record lists): the participant's rank, car picture, team, car and
// class, and score. The rank is the row's place in the list as the rule's
// reply orders it; the device ranks nothing itself.
//
//   auto cell = std::make_shared<ZuJovRankingTableViewCell>("Ranking");
//   cell->setFolderDocumentObjectIndexPath(participant, NSIndexPath::indexPathForRowInSection(2, 0));
//   cell->rankLabel()->text();   // "3"

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UITableViewCell.h"
#include "records/list/ZuRecordTableViewCell.h"

class UIImageView;
class UILabel;
class ZuFolderDocumentObject;

class ZuJovRankingTableViewCell : public UITableViewCell {
 public:
  explicit ZuJovRankingTableViewCell(std::optional<std::string> reuseIdentifier);

  // Fills the row from the participant's values; a row without a picture
  // reference keeps the picture it shows.
  void setFolderDocumentObjectIndexPath(const std::shared_ptr<ZuFolderDocumentObject>& record,
                                        const NSIndexPath& indexPath);

  // The team line (the team name, else the display name), the car line,
  // the category line and the car picture of a participant; the car row
  // shows them the same way.
  static void setParticipantViews(const ZuRecordTableViewCell::Values& values, UILabel& teamTitleLabel,
                                  UILabel& teamCarLabel, UILabel& teamCarClassLabel,
                                  const std::shared_ptr<UIImageView>& carImageView);

  const std::shared_ptr<UILabel>& rankLabel() const { return rankLabel_; }
  const std::shared_ptr<UIImageView>& carImageView() const { return carImageView_; }
  const std::shared_ptr<UILabel>& teamTitleLabel() const { return teamTitleLabel_; }
  const std::shared_ptr<UILabel>& teamCarLabel() const { return teamCarLabel_; }
  const std::shared_ptr<UILabel>& teamCarClassLabel() const { return teamCarClassLabel_; }
  const std::shared_ptr<UILabel>& scoreLabel() const { return scoreLabel_; }
  const std::shared_ptr<UILabel>& scoreTitleLabel() const { return scoreTitleLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> rankLabel_;
  std::shared_ptr<UIImageView> carImageView_;
  std::shared_ptr<UILabel> teamTitleLabel_;
  std::shared_ptr<UILabel> teamCarLabel_;
  std::shared_ptr<UILabel> teamCarClassLabel_;
  std::shared_ptr<UILabel> scoreLabel_;
  std::shared_ptr<UILabel> scoreTitleLabel_;
};
