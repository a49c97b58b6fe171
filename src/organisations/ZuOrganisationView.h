#pragma once
// ZuOrganisationView: one organisation in a list row: its logo on the left,
// its name and, below it, its category. Built once; it keeps no state.
//
//   auto row = std::make_shared<ZuOrganisationView>(CGRect{0, 0, width, 78}, organisation);
//   cell->contentView()->addSubview(row);
//
// A logo that is no readable image shows no image. Without a category
// the category line stays empty.

#include <memory>

#include "platform/uikit/UIView.h"

class UIImageView;
class UILabel;
class ZuOrganisation;

class ZuOrganisationView : public UIView {
 public:
  ZuOrganisationView(CGRect frame, const std::shared_ptr<ZuOrganisation>& organisation);

  const std::shared_ptr<UIImageView>& logoView() const { return logoView_; }
  const std::shared_ptr<UILabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<UILabel>& categoryLabel() const { return categoryLabel_; }

 private:
  std::shared_ptr<UIImageView> logoView_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UILabel> categoryLabel_;
};
