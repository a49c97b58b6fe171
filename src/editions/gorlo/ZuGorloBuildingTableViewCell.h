#pragma once
// ZuGorloBuildingTableViewCell: what the Gorlo project and object rows
// share: a picture, the name, the address line in a location view and the
// inspection dates in a date view, each view hidden when it has nothing to
// show. The values are read under the row's code prefix ("Project",
// "ProjectObject"): <prefix>Name, <prefix>Address..., <prefix>InspectionDate...
//
//   fillBuilding(values, "Project");
//
// Main loop only.

#include <memory>
#include <string>

#include "records/list/ZuRecordTableViewCell.h"

class UIImageView;

class ZuGorloBuildingTableViewCell : public ZuRecordTableViewCell {
 public:
  static constexpr CGFloat kImageSize = 62;

  // The parts given, as "street number, postcode city".
  static std::string addressLine(const std::string& street, const std::string& houseNumber,
                                 const std::string& postalCode, const std::string& city);
  // The dates that read, short, the second after " - " only beside the first.
  static std::string dateLine(const std::string& from, const std::string& to);

  void layoutSubviews() override;

 protected:
  ZuGorloBuildingTableViewCell(const char* placeholderImageName);
  void fillBuilding(const Values& values, const std::string& prefix);

  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UIView> locationView_;
  std::shared_ptr<UILabel> locationLabel_;
  std::shared_ptr<UIView> dateView_;
  std::shared_ptr<UILabel> dateLabel_;
  std::string placeholderImageName_;
};
