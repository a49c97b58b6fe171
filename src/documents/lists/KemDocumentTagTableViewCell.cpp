/*
 * Shows a tag's name beside a switch and passes changes of the switch to a callback. Filling the
 * row with setDocumentTagIsSelected sets the state without reporting it; a moved switch and
 * didSelectCell both end in onSelectionChanged, which reads the tag and the switch's state at that
 * moment. The row itself stores no selection apart from the switch.
 */
#include "documents/lists/KemDocumentTagTableViewCell.h"

#include "content/ZuDocumentTag.h"
#include "platform/uikit/UIFont.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kTagRowMargin = 15;

}  // namespace

KemDocumentTagTableViewCell::KemDocumentTagTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier),
      documentTagNameLabel_(std::make_shared<UILabel>()),
      documentTagSwitch_(std::make_shared<UISwitch>()) {
  documentTagNameLabel_->setFont(UIFont::systemFontOfSize(16));
  documentTagNameLabel_->setTextColor(KemColor::blackTextColor());
  contentView()->addSubview(documentTagNameLabel_);
  contentView()->addSubview(documentTagSwitch_);
}

void KemDocumentTagTableViewCell::setDocumentTagIsSelected(const std::shared_ptr<ZuDocumentTag>& documentTag,
                                                           bool isSelected) {
  // Rows are reused and filled many times; the flag registers the action on the first fill alone.
  if (!actionAttached_) {
    // The action needs the row's own pointer, which its constructor lacks.
    actionAttached_ = true;
    documentTagSwitch_->addTargetActionForControlEvents(
        std::static_pointer_cast<KemDocumentTagTableViewCell>(shared_from_this()),
        &KemDocumentTagTableViewCell::onSelectionChanged, UIControlEventValueChanged);
  }
  documentTag_ = documentTag;
  documentTagNameLabel_->setText(documentTag ? documentTag->documentTagName() : "");
  documentTagSwitch_->setOnAnimated(isSelected, false);
}

void KemDocumentTagTableViewCell::didSelectCell() {
  documentTagSwitch_->setOnAnimated(!documentTagSwitch_->isOn(), true);
  // Setting a UISwitch from code does not send its value-changed event, so the report is made by
  // hand, after the flip, to carry the new state.
  onSelectionChanged();
}

void KemDocumentTagTableViewCell::onSelectionChanged() {
  if (onSelectionChanged_) onSelectionChanged_(documentTag_, documentTagSwitch_->isOn());
}

void KemDocumentTagTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = contentView()->bounds().width();
  const CGFloat height = contentView()->bounds().height();
  const CGSize toggle = documentTagSwitch_->sizeThatFits({width, height});
  // Laid out from the right: with a width of 320 and a switch 51 wide, the switch starts at 254
  // and the label gets 254 - 8 - 15 = 231.
  const CGFloat switchX = width - kTagRowMargin - toggle.width;
  documentTagSwitch_->setFrame({switchX, (height - toggle.height) / 2, toggle.width, toggle.height});
  documentTagNameLabel_->setFrame({kTagRowMargin, (height - 20) / 2, switchX - 8 - kTagRowMargin, 20});
}
