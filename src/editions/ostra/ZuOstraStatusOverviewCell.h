#pragma once
// ZuOstraStatusOverviewCell: a row of the matching edition's status
// overview: the other party's round picture, a title and a description, and
// the match state's icon as the accessory, the labels narrowed to leave it
// room.
//
//   auto row = std::make_shared<ZuOstraStatusOverviewCell>("Barista", "Corner Coffee", 320, "StatusOverviewCell");
//   row->setCellImageUrl(address);
//   row->setAccessoryView(ZuOstra::getMatchStateIconForStateUserType("4", "0"));
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITableViewCell.h"

class UIImageView;
class UILabel;

class ZuOstraStatusOverviewCell : public UITableViewCell {
 public:
  static constexpr const char* kDefaultPicture = "IconProfileDefault";

  ZuOstraStatusOverviewCell(const std::string& title, const std::string& description, CGFloat cellWidth,
                            const std::string& reuseIdentifier);

  static CGFloat cellHeight() { return 90; }

  const std::string& cellTitle() const { return cellTitle_; }
  void setCellTitle(const std::string& title);
  const std::string& cellDescription() const { return cellDescription_; }
  void setCellDescription(const std::string& description);
  const std::string& cellImageUrl() const { return cellImageUrl_; }
  // An empty address shows the default picture; another is loaded over it.
  void setCellImageUrl(const std::optional<std::string>& imageUrl);
  // Narrows both labels to leave the view room, then sets it.
  void setAccessoryView(std::shared_ptr<UIView> view) override;

  const std::shared_ptr<UIImageView>& cellImageView() const { return cellImageView_; }
  const std::shared_ptr<UILabel>& cellTitleLabel() const { return cellTitleLabel_; }
  const std::shared_ptr<UILabel>& cellDescriptionLabel() const { return cellDescriptionLabel_; }

 private:
  std::string cellTitle_;
  std::string cellDescription_;
  std::string cellImageUrl_;
  std::shared_ptr<UIImageView> cellImageView_;
  std::shared_ptr<UILabel> cellTitleLabel_;
  std::shared_ptr<UILabel> cellDescriptionLabel_;
};
