/*
 * Shows an order as a single label holding its code; the label is made once, and each new record
 * replaces its text.
 */
#include "editions/rows/ZuDunmarOrderTableViewCell.h"

#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

ZuDunmarOrderTableViewCell::ZuDunmarOrderTableViewCell() : orderCodeLabel_(addLabel(17, KemColor::blackTextColor())) {}

void ZuDunmarOrderTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  orderCodeLabel_->setText(Values(record.get())["OrderCode"]);
}

// The base layout runs before the label is placed.
void ZuDunmarOrderTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  stackShownViews({orderCodeLabel_}, 15);
}
