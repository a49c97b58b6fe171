/*
 * Fills and lays out the row that the project and object cells build on. A subclass passes its
 * placeholder picture to the constructor and calls fillBuilding with its prefix from
 * setFolderDocumentObject. That resets the picture, writes the texts and hides the address or date
 * view when it has no text. It then asks for a layout, where layoutSubviews stacks the views
 * beside the picture. A subclass loads its own picture only after fillBuilding, because the reset
 * would undo an earlier load.
 */
#include "editions/gorlo/ZuGorloBuildingTableViewCell.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"
#include "settings/KemColor.h"

namespace {

// A view holding one label, as the row's location and date lines.
std::shared_ptr<UIView> lineView(const std::shared_ptr<UILabel>& label) {
  auto view = std::make_shared<UIView>();
  // Detaches the label from the parent addLabel gave it, so that this view alone holds it.
  label->removeFromSuperview();
  view->addSubview(label);
  return view;
}

}  // namespace

ZuGorloBuildingTableViewCell::ZuGorloBuildingTableViewCell(const char* placeholderImageName)
    : imageView_(std::make_shared<UIImageView>()),
      nameLabel_(addLabel(17, KemColor::blackTextColor(), true)),
      locationLabel_(addLabel(14, KemColor::grayTextColor())),
      dateLabel_(addLabel(14, KemColor::grayTextColor())),
      placeholderImageName_(placeholderImageName) {
  imageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
  imageView_->setClipsToBounds(true);
  imageView_->setImageNamed(placeholderImageName_);
  contentView()->addSubview(imageView_);
  // Both views stay null until here, as they are built around labels made in the initialiser list.
  locationView_ = lineView(locationLabel_);
  dateView_ = lineView(dateLabel_);
  contentView()->addSubview(locationView_);
  contentView()->addSubview(dateView_);
}

// "Kade", "12", "1234 AB", "Delft" gives "Kade 12, 1234 AB Delft"; without the house number it is
// "Kade, 1234 AB Delft".
std::string ZuGorloBuildingTableViewCell::addressLine(const std::string& street, const std::string& houseNumber,
                                                      const std::string& postalCode, const std::string& city) {
  std::string line = street;
  if (!houseNumber.empty()) line += " " + houseNumber;
  if (!postalCode.empty()) line += ", " + postalCode;
  if (!city.empty()) line += " " + city;
  return line;
}

std::string ZuGorloBuildingTableViewCell::dateLine(const std::string& from, const std::string& to) {
  const std::string first = shortDate(from);
  const std::string second = shortDate(to);
  // One readable date stands alone without the dash; with none the result is "", which
  // fillBuilding takes as the sign to hide the date view.
  if (second.empty()) return first;
  return first.empty() ? second : first + " - " + second;
}

void ZuGorloBuildingTableViewCell::fillBuilding(const Values& values, const std::string& prefix) {
  startFill();
  // The layout's picture until this record's arrives.
  ZuImageLoader::cancelImageLoadOfImageView(*imageView_);
  // Follows the cancel, so that a load begun for the row's former record does not replace it.
  imageView_->setImageNamed(placeholderImageName_);
  nameLabel_->setText(values[prefix + "Name"]);
  const std::string address =
      addressLine(values[prefix + "AddressStreet"], values[prefix + "AddressHouseNumber"],
                  values[prefix + "AddressPostalCode"], values[prefix + "AddressCity"]);
  const bool hasAddress = !values[prefix + "AddressStreet"].empty() || !values[prefix + "AddressHouseNumber"].empty() ||
                          !values[prefix + "AddressPostalCode"].empty() || !values[prefix + "AddressCity"].empty();
  locationView_->setHidden(!hasAddress);
  locationLabel_->setText(hasAddress ? address : "");
  const std::string dates = dateLine(values[prefix + "InspectionDateFrom"], values[prefix + "InspectionDateTo"]);
  dateView_->setHidden(dates.empty());
  dateLabel_->setText(dates);
  setNeedsLayout();
}

void ZuGorloBuildingTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  imageView_->setFrame({15, 15, kImageSize, kImageSize});
  const CGFloat left = 15 + kImageSize + 12;
  stackShownViews({nameLabel_, locationView_, dateView_}, left);
  // The labels' frames are relative to their own views, so they start at 0,0 and can only be sized
  // once stackShownViews has sized the views.
  for (const auto& [view, label] : {std::pair{locationView_, locationLabel_}, std::pair{dateView_, dateLabel_}}) {
    label->setFrame({0, 0, view->width(), view->height()});
  }
}
