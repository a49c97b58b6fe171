/*
 * Shows a measurement moment in two labels, which the constructor creates,
 * `setFolderDocumentObject` fills and `layoutSubviews` stacks.
 */
#include "editions/rows/ZuBelrikMeasurementMomentTableViewCell.h"

#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

ZuBelrikMeasurementMomentTableViewCell::ZuBelrikMeasurementMomentTableViewCell()
    : measurementMomentAreaLabel_(addLabel(17, KemColor::blackTextColor(), true)),
      measurementMomentDateLabel_(addLabel(15, KemColor::grayTextColor())) {}

void ZuBelrikMeasurementMomentTableViewCell::setFolderDocumentObject(
    const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  // The separator is added whatever the values are, so a record without a name gives "A1 - ".
  measurementMomentAreaLabel_->setText(values["MeasurementAreaCode"] + " - " + values["MeasurementAreaName"]);
  measurementMomentDateLabel_->setText(shortDate(values["MeasurementMomentDate"]));
}

// The base class lays out first, then the area is stacked above the date.
void ZuBelrikMeasurementMomentTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  stackShownViews({measurementMomentAreaLabel_, measurementMomentDateLabel_}, 15);
}
