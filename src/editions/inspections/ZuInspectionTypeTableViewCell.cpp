/*
 * Fills a single label with the record's InspectionItemTypeName and leaves its placement to the
 * base class's stacking.
 */
#include "editions/inspections/ZuInspectionTypeTableViewCell.h"

#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

ZuInspectionTypeTableViewCell::ZuInspectionTypeTableViewCell()
    : inspectionTypeNameLabel_(addLabel(17, KemColor::blackTextColor(), true)) {}

void ZuInspectionTypeTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  // The temporary Values lives until the statement ends, so it outlasts the setText call.
  inspectionTypeNameLabel_->setText(Values(record.get())["InspectionItemTypeName"]);
}

void ZuInspectionTypeTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  stackShownViews({inspectionTypeNameLabel_}, 15);
}
