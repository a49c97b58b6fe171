/*
 * Stacks three subviews, back to front, in a bar whose layout is fixed once from the frame given
 * at construction.
 */
#include "app/ZuNoInternetView.h"

#include "platform/uikit/UIFont.h"

// The label starts 8 points right of the icon (15 + 23 + 8 = 46) and ends 15 before the edge: 259
// wide in a bar of 320.
ZuNoInternetView::ZuNoInternetView(CGRect frame)
    : UIView(frame),
      background_(std::make_shared<UIView>(CGRect{0, 0, frame.width(), frame.height()})),
      icon_(std::make_shared<UIImageView>(CGRect{15, 15, 23, 20})),
      label_(std::make_shared<UILabel>(CGRect{46, 0, frame.width() - 61, 50})) {
  background_->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(1.0, 0.098, 0.098, 1.0));
  addSubview(background_);

  icon_->setImageNamed("IconWarning_SolidWhite");
  addSubview(icon_);

  // Not localised: the bar speaks Dutch in every edition.
  label_->setText("Geen of slechte internetverbinding");
  label_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 13));
  label_->setTextColor(UIColor::whiteColor());
  addSubview(label_);
}
