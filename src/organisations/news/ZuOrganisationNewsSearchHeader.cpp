/*
 * Lays out a strip of fixed height once, in the constructor: the button is sized by its localized
 * title first, and the search bar takes the width left of it.
 */
#include "organisations/news/ZuOrganisationNewsSearchHeader.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISearchBar.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

ZuOrganisationNewsSearchHeader::ZuOrganisationNewsSearchHeader(CGFloat width) : UIView(CGRect{0, 0, width, kHeight}) {
  setBackgroundColor(KemColor::defaultItemBackgroundColor());
  cancelButton_ = UIButton::buttonWithType(UIButtonType::Custom);
  cancelButton_->setTitleForState(ZuVapraSettings::localizedString("Cancel"), UIControlStateNormal);
  cancelButton_->titleLabel()->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  cancelButton_->setTitleColorForState(KemColor::blackTextColor(), UIControlStateNormal);
  cancelButton_->sizeToFit();
  CGRect cancel = cancelButton_->frame();
  // With a width of 320 and a title 45 wide, the button starts at 320 - 70 = 250 and, widened by
  // 20, ends at 315. The 22 is half of kHeight, which centres it.
  cancel.origin = {width - (cancel.size.width + 25), 22 - cancel.size.height / 2};
  cancel.size.width += 20;
  cancelButton_->setFrame(cancel);
  // The bar ends where the button begins.
  searchBar_ = std::make_shared<UISearchBar>(CGRect{0, 0, cancel.origin.x, kHeight});
  searchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  searchBar_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  addSubview(searchBar_);
  addSubview(cancelButton_);
}
