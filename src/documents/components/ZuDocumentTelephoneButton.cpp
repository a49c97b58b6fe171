/*
 * Builds the telephone button's whole look in its constructor: a rounded, clipped box with the
 * icon centred vertically on the left and a white title over the remaining width. The layout is
 * worked out once from the frame passed in.
 */
#include "documents/components/ZuDocumentTelephoneButton.h"

#include "documents/components/ZuDocumentViewerStyle.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

constexpr CGFloat kIconX = 32;
constexpr CGFloat kIconSize = 27;
// The icon ends at 32 + 27 = 59, so the title starts 32 points after it, the same gap as on the
// icon's left.
constexpr CGFloat kTitleX = 91;
// The title keeps 15 points clear of the right edge.
constexpr CGFloat kTitleRightMargin = 15;

}  // namespace

ZuDocumentTelephoneButton::ZuDocumentTelephoneButton(CGRect frame, const std::string& title,
                                                     const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle)
    : UIButton(frame) {
  const CGFloat w = frame.size.width;
  const CGFloat h = frame.size.height;
  setClipsToBounds(true);
  layer()->setCornerRadius(4);
  if (documentViewerStyle) setBackgroundColor(documentViewerStyle->buttonBackgroundColor());
  iconView_ = std::make_shared<UIImageView>(UIImage::imageNamed("IconPhone"));
  iconView_->setFrame({kIconX, (h - kIconSize) / 2, kIconSize, kIconSize});
  // A subview without user interaction is skipped by hit testing, so a tap on the icon lands on
  // the button itself; the title does the same.
  iconView_->setUserInteractionEnabled(false);
  addSubview(iconView_);
  // A 290-point button gives the title 290 - 91 - 15 = 184 points.
  titleView_ = std::make_shared<UILabel>(CGRect{kTitleX, 0, w - kTitleX - kTitleRightMargin, h});
  titleView_->setTextAlignment(NSTextAlignment::Natural);
  titleView_->setText(title);
  titleView_->setTextColor(UIColor::whiteColor());
  titleView_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 17));
  titleView_->setUserInteractionEnabled(false);
  addSubview(titleView_);
}
