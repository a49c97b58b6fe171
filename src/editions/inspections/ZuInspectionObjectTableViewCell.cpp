/*
 * Creates four labels once and overwrites all four texts for each record, so a reused row keeps
 * nothing of the previous one. Layout runs the base class first and then hands the labels to its
 * stacking in reading order, name to relation.
 */
#include "editions/inspections/ZuInspectionObjectTableViewCell.h"

#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

ZuInspectionObjectTableViewCell::ZuInspectionObjectTableViewCell()
    : inspectionObjectNameLabel_(addLabel(17, KemColor::blackTextColor(), true)),
      inspectionObjectDescriptionLabel_(addLabel(14, KemColor::grayTextColor())),
      inspectionObjectAddressLabel_(addLabel(14, KemColor::grayTextColor())),
      inspectionObjectRelationLabel_(addLabel(14, KemColor::grayTextColor())) {}

void ZuInspectionObjectTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  inspectionObjectNameLabel_->setText(values["RelationAddressName"]);
  inspectionObjectDescriptionLabel_->setText(values["InspectionObjectDescription"]);
  // The separators are joined unconditionally: "Market", "1", "1011 AB" and "Amsterdam" give
  // "Market 1, 1011 AB Amsterdam", while four empty values give " ,  ".
  inspectionObjectAddressLabel_->setText(values["RelationAddressStreet"] + " " + values["RelationAddressHouseNumber"] +
                                         ", " + values["RelationAddressPostalCode"] + " " +
                                         values["RelationAddressCity"]);
  inspectionObjectRelationLabel_->setText(values["InspectionObjectCode"] + " - " + values["RelationName"]);
}

void ZuInspectionObjectTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  stackShownViews({inspectionObjectNameLabel_, inspectionObjectDescriptionLabel_, inspectionObjectAddressLabel_,
                   inspectionObjectRelationLabel_},
                  15);
}
