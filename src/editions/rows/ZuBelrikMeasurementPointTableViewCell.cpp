/*
 * Shows a measurement point as one line of three joined values, in a label made once and refilled
 * for each record.
 */
#include "editions/rows/ZuBelrikMeasurementPointTableViewCell.h"

#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "settings/KemColor.h"

ZuBelrikMeasurementPointTableViewCell::ZuBelrikMeasurementPointTableViewCell()
    : measurementLocationCodeLabel_(addLabel(17, KemColor::blackTextColor())) {}

void ZuBelrikMeasurementPointTableViewCell::setFolderDocumentObject(
    const std::shared_ptr<ZuFolderDocumentObject>& record) {
  // A null record yields an empty string for each code, so the row then shows just the two
  // separators instead of text left from an earlier record.
  auto first = [&record](const char* code) {
    return record ? record->getDocumentPropertyValueWithPropertyCode(code) : std::string();
  };
  measurementLocationCodeLabel_->setText(first("MeasurementPointProcessSequenceNumber") + " - " +
                                         first("MeasurementLocationCode") + " - " + first("MeasurementPointCode"));
}

void ZuBelrikMeasurementPointTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  stackShownViews({measurementLocationCodeLabel_}, 15);
}
