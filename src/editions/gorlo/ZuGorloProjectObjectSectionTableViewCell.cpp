/*
 * Shows one section as a fixed picture and three lines of text. The constructor sets the picture
 * once, setFolderDocumentObject changes only the texts, and layoutSubviews stacks them beside the
 * picture.
 */
#include "editions/gorlo/ZuGorloProjectObjectSectionTableViewCell.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

ZuGorloProjectObjectSectionTableViewCell::ZuGorloProjectObjectSectionTableViewCell()
    : projectObjectSectionImageView_(std::make_shared<UIImageView>()),
      projectObjectSectionNameLabel_(addLabel(17, KemColor::blackTextColor(), true)),
      projectObjectSectionHeightLabel_(addLabel(14, KemColor::grayTextColor())),
      projectObjectSectionTotalSurfaceAreaLabel_(addLabel(14, KemColor::grayTextColor())) {
  projectObjectSectionImageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  // The picture is the same for every section, so filling the row needs neither a reset nor a
  // cancelled load.
  projectObjectSectionImageView_->setImageNamed("app_ruimte");
  contentView()->addSubview(projectObjectSectionImageView_);
}

void ZuGorloProjectObjectSectionTableViewCell::setFolderDocumentObject(
    const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  projectObjectSectionNameLabel_->setText(values["ProjectObjectSectionName"]);
  // The units are added to the stored text without parsing or rounding it.
  // getProjectObjectSectionHeaderViewConfig writes the same units in its formats, so change both
  // together.
  projectObjectSectionHeightLabel_->setText(values["ProjectObjectSectionHeight"] + " meter");
  projectObjectSectionTotalSurfaceAreaLabel_->setText(values["ProjectObjectSectionTotalSurfaceArea"] + " m\u00b2");
}

void ZuGorloProjectObjectSectionTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  projectObjectSectionImageView_->setFrame({15, 15, 62, 62});
  // The texts start at 89: the picture's 15 + 62, and 12 of space.
  stackShownViews({projectObjectSectionNameLabel_, projectObjectSectionHeightLabel_,
                   projectObjectSectionTotalSurfaceAreaLabel_},
                  89);
}
