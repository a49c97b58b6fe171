/*
 * Lays out a list row in the constructor: logo, name and category get fixed positions, and the two
 * labels take their width from the frame given. The texts are copied from the organisation once,
 * so later changes to it or to the row's width need a new view.
 */
#include "organisations/ZuOrganisationView.h"

#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationCategory.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

ZuOrganisationView::ZuOrganisationView(CGRect frame, const std::shared_ptr<ZuOrganisation>& organisation)
    : UIView(frame),
      logoView_(std::make_shared<UIImageView>(CGRect{15, 15, 48, 48})),
      nameLabel_(std::make_shared<UILabel>(CGRect{78, 15, frame.size.width - 93, 23})),
      categoryLabel_(std::make_shared<UILabel>(CGRect{78, 40, frame.size.width - 93, 23})) {
  // Without an organisation the row keeps its empty labels and no image.
  if (organisation) {
    logoView_->setImage(UIImageWithJPEGData(organisation->organisationLogo));
    nameLabel_->setText(organisation->organisationName.value_or(""));
    if (organisation->organisationCategory) categoryLabel_->setText(organisation->organisationCategory->categoryName());
  }
  nameLabel_->setTextColor(UIColor::colorWithWhiteAlpha(0.502, 1));
  nameLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 18));
  categoryLabel_->setTextColor(UIColor::colorWithWhiteAlpha(0.8, 1));
  categoryLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 18));
  addSubview(logoView_);
  addSubview(nameLabel_);
  addSubview(categoryLabel_);
}
