#pragma once
// ZuOrganisationOnboarding: the onboarding screen that the organisation-
// loading screen shows while onboarding or the tour is unfinished in a build
// with "OnboardingEnabled". It is the code-built onboarding screen with the
// organisation's own rules: its document is the one of type "onboarding" in
// the root folder (among several, the one of the first active language, else
// of every language), the one of code "OnBoarding", else one of type
// "Onboarding"; its loading view waits for the document's pictures; its
// sign-in also takes a user code; a refused logon shows the server's reason;
// a password reset for an address without user code says the address is
// unknown; Facebook's profile is the one of the login's access token; and
// only associations with a token go back to the server.
//
//   navigation->pushViewControllerAnimated(std::make_shared<ZuOrganisationOnboarding>(), false);
//
// Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "app/onboarding/ZuOnboardingViewController.h"

class ZuOrganisationOnboarding : public ZuOnboardingViewController {
 public:
  // "userCode" and "password", or "email" and "password": with a user code
  // the account logs on at once, storing only the user code.
  void onLogonWithEmailAddress(const ZuValue::Dictionary& values) override;

  // The organisation's onboarding document, as described above; none
  // without the store or the build's organisation.
  static std::shared_ptr<ZuDocument> findOrganisationOnboardingDocument();

 protected:
  std::shared_ptr<ZuDocument> chooseOnboardingDocument() override;
  // The profile of the Facebook login's access token; without a token it
  // says something went wrong.
  bool requestFacebookProfile(ZuSocialNetworks::OnProfile onProfile) override;
  void onOnboardingShown() override;
  void onLogonRefused(const ZuException& exception) override;
  bool keepsUpdatedAssociation(const ZuUserAssociation& association) const override;
  std::optional<std::string> resetRefusal(const std::optional<std::string>& userCode,
                                          const std::optional<ZuException>& failure) const override;

 private:
  // Hides the loading view once the document's pictures are in, asking
  // every 0.1 s.
  void hideLoadingViewWhenImagesLoaded();
};
