/*
 * Builds a button whose colour and icon are fixed by the type at construction, while setState
 * swaps the localized title and shows or hides the check. The constructor makes both image views
 * before it calls setState, which dereferences the check.
 */
#include "app/ZuSocialMediaButton.h"

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kIconSize = 20;

}  // namespace

ZuSocialMediaButton::ZuSocialMediaButton(CGRect frame, std::int32_t type) : UIButton(CGRectZero), type_(type) {
  const bool facebook = type_ == kFacebook;
  setBackgroundColor(facebook ? UIColor::colorWithRedGreenBlueAlpha(59 / 255.0, 89 / 255.0, 152 / 255.0, 1)
                              : UIColor::colorWithRedGreenBlueAlpha(85 / 255.0, 172 / 255.0, 238 / 255.0, 1));
  setTitleColorForState(UIColor::whiteColor(), UIControlStateNormal);
  titleLabel()->setFont(UIFont::fontWithNameSize("HelveticaNeue", 15));
  layer()->setCornerRadius(3);
  layer()->setMasksToBounds(true);

  iconView_ = std::make_shared<UIImageView>(CGRect{22, 12, kIconSize, kIconSize});
  iconView_->setImageNamed(facebook ? "IconSocialMediaButtonFacebook" : "IconSocialMediaButtonTwitter");
  iconView_->setUserInteractionEnabled(false);
  addSubview(iconView_);
  // Keeps the check 22 points from the right edge, as the icon is from the left: a width of 280
  // gives x = 280 - 42 = 238, and 238 + 20 + 22 = 280.
  signedInCheck_ = std::make_shared<UIImageView>(CGRect{frame.size.width - 42, 12, kIconSize, kIconSize});
  signedInCheck_->setImageNamed("IconSocialMediaButtonCheck");
  signedInCheck_->setUserInteractionEnabled(false);
  addSubview(signedInCheck_);

  setState(kSignedOut);
  setFrame(frame);
}

void ZuSocialMediaButton::setState(std::int32_t state) {
  state_ = state;
  const char* const keys[][2] = {{"SocialMediaFacebookSignedOut", "SocialMediaTwitterSignedOut"},
                                 {"SocialMediaFacebookSignedIn", "SocialMediaTwitterSignedIn"},
                                 {"SocialMediaFacebookDontForget", "SocialMediaTwitterDontForget"}};
  // Keeps the value from indexing outside the three rows of keys.
  if (state < kSignedOut || state > kReminder) return;
  signedInCheck_->setHidden(state != kSignedIn);
  // The row is the state, the column 0 for Facebook and 1 for any other type: state 2 with type 1
  // gives "SocialMediaTwitterDontForget".
  setTitleForState(ZuVapraSettings::localizedString(keys[state][type_ == kFacebook ? 0 : 1]), UIControlStateNormal);
}
