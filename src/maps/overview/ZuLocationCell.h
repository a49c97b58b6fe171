#pragma once
// ZuLocationCell: a table row with a location icon before its text: the
// device's own position ("IconCurrentLocation") or a place
// ("IconLocationMarker").
//
//   auto cell = std::make_shared<ZuLocationCell>(UITableViewCellStyle::Default, "location");
//   cell->setCurrentLocation(true);
//   cell->textLabel()->setText("Here");
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITableViewCell.h"

class UIImageView;

class ZuLocationCell : public UITableViewCell {
 public:
  ZuLocationCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);

  // NO at creation: the row shows a place.
  bool currentLocation() const { return currentLocation_; }
  void setCurrentLocation(bool currentLocation);

  // The standard layout, then the icon and the text beside it.
  void layoutSubviews() override;
  // Narrows the text for the selection mark, then selects.
  void setSelectedAnimated(bool selected, bool animated) override;

  const std::shared_ptr<UIImageView>& icon() const { return icon_; }

 private:
  std::shared_ptr<UIImageView> icon_;
  bool currentLocation_ = false;
};
