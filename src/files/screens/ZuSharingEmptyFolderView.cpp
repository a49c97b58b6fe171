/*
 * Shows one centred text across the footer, starting with the localised "NoNewsItems" and
 * replaceable at any time. The label is made with an empty frame and gets its size in the layout
 * pass.
 */
#include "files/screens/ZuSharingEmptyFolderView.h"

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

ZuSharingEmptyFolderView::ZuSharingEmptyFolderView(CGRect frame) : UICollectionReusableView(frame) {
  emptyFolderLabel_ = std::make_shared<UILabel>(CGRectZero);
  emptyFolderLabel_->setText(NSBundle::mainBundle()->localizedStringForKeyValueTable("NoNewsItems", "", std::nullopt));
  emptyFolderLabel_->setTextColor(KemColor::grayTextColor());
  emptyFolderLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 15));
  emptyFolderLabel_->setTextAlignment(NSTextAlignment::Center);
  // Zero means no limit on lines, so a long text wraps.
  emptyFolderLabel_->setNumberOfLines(0);
  addSubview(emptyFolderLabel_);
}

void ZuSharingEmptyFolderView::setDescriptionText(const std::string& text) { emptyFolderLabel_->setText(text); }

void ZuSharingEmptyFolderView::layoutSubviews() {
  UICollectionReusableView::layoutSubviews();
  // Insets the sides only: 320 points wide leaves 290 for the text.
  emptyFolderLabel_->setFrame(CGRectInset(bounds(), 15, 0));
}
