/*
 * Picks the onboarding document of the organisation named in the settings and adapts the inherited
 * onboarding screen's loading, logon and refusal steps. An email logon that carries a user code
 * stores its credentials in the screen and then logs off and on again; one without a user code
 * goes to the base class. The loading view shown for that logon is hidden again when the logon is
 * refused.
 */
#include "organisations/onboarding/ZuOrganisationOnboarding.h"

#include <chrono>
#include <vector>

#include "app/ZuLokari.h"
#include "app/ZuSocialMediaFacebookManager.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/ZuUserAssociation.h"
#include "app/signin/ZuSignInSupport.h"
#include "content/loading/ZuLokariLanguage.h"
#include "content/loading/ZuLokariManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/social/ZuSocialNetworks.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr auto kImagesCheckInterval = std::chrono::milliseconds(100);

}  // namespace

std::shared_ptr<ZuDocument> ZuOrganisationOnboarding::findOrganisationOnboardingDocument() {
  auto lokari = ZuStatic::lokari();
  auto store = lokari ? lokari->getDocumentManager() : nullptr;
  if (!store) return nullptr;
  auto organisations = lokari->getOrganisationManager();
  auto code = ZuVapraSettings::getOrganisationCode();
  ZuDocumentManager::Documents rootDocuments;
  // Without an organisation code, manager or match, rootDocuments stays empty, both loops below
  // find nothing and the store-wide lookup at the end decides.
  if (auto organisation = organisations && code ? organisations->getOrganisationWithCode(*code) : nullptr) {
    rootDocuments = store->getDocumentsWithFolderId(organisation->organisationRootFolderId);
  }
  std::vector<std::shared_ptr<ZuDocument>> candidates;
  for (const auto& document : rootDocuments) {
    if (NSString::lowercaseString(document->documentTypeCode()) == "onboarding") candidates.push_back(document);
  }
  // A single candidate wins whatever its language; language only matters for choosing between
  // several.
  if (candidates.size() == 1) return candidates.front();
  if (candidates.size() > 1) {
    std::int32_t language = ZuDocument::kNoLanguage;
    if (auto manager = lokari->getLokariManager()) {
      auto active = manager->getActiveLanguages();
      if (!active.empty()) language = active.front()->language();
    }
    // The first active language is tried over all candidates before the language-neutral ones, so
    // the order of the documents cannot put a neutral one ahead of a match. With no active
    // language both passes look for kNoLanguage. If neither pass matches, the search goes on by
    // document code.
    for (std::int32_t wanted : {language, ZuDocument::kNoLanguage}) {
      for (const auto& candidate : candidates) {
        if (candidate->documentLanguage() == wanted) return candidate;
      }
    }
  }
  for (const auto& document : rootDocuments) {
    // Unlike the type check above, this comparison is case-sensitive: "onboarding" does not match
    // here.
    if (document->documentCode() == "OnBoarding") return document;
  }
  return store->getDocumentWithTypeCodeCheckFrequencyWeight("Onboarding", false);
}

std::shared_ptr<ZuDocument> ZuOrganisationOnboarding::chooseOnboardingDocument() {
  return findOrganisationOnboardingDocument();
}

void ZuOrganisationOnboarding::onOnboardingShown() { hideLoadingViewWhenImagesLoaded(); }

void ZuOrganisationOnboarding::hideLoadingViewWhenImagesLoaded() {
  // A missing viewer counts as finished, so the loading view does not wait for images that nobody
  // loads.
  if (!documentViewer() || !documentViewer()->imagesLoading()) {
    loadingView()->hide();
    return;
  }
  // Each call schedules one further check, 100 ms later, which re-enters this method; the chain
  // ends at the first check that finds no images loading.
  NSRunLoop::mainRunLoop()->performAfterDelay<ZuOrganisationOnboarding>(
      std::dynamic_pointer_cast<ZuOrganisationOnboarding>(shared_from_this()), kImagesCheckInterval,
      [](ZuOrganisationOnboarding& screen) { screen.hideLoadingViewWhenImagesLoaded(); });
}

void ZuOrganisationOnboarding::onLogonWithEmailAddress(const ZuValue::Dictionary& values) {
  auto userCode = textOf(values, "userCode");
  if (!ZuSignInSupport::present(userCode)) {
    ZuOnboardingViewController::onLogonWithEmailAddress(values);
    return;
  }
  logonType_ = kLogonTypeEmailAddress;
  auto password = textOf(values, "password");
  // Leaving before show() matters: no logon starts on this path, so nothing would follow to hide
  // the loading view.
  if (!password) return;
  loadingView()->show();
  auto email = textOf(values, "email");
  // The email address serves as both user id and address. All fields are filled before
  // logoffThenLogon(), which takes no arguments.
  userId_ = email;
  emailAddress_ = email;
  userCode_ = userCode;
  password_ = ZuSignInSupport::withoutSpaces(*password);
  ZuUser::setUserCode(userCode_);
  logoffThenLogon();
}

// Returns false after an alert when there is no access token, and onProfile is then dropped
// uncalled. True only means the request was handed over, not that a profile arrived.
bool ZuOrganisationOnboarding::requestFacebookProfile(ZuSocialNetworks::OnProfile onProfile) {
  auto token = ZuSocialMediaFacebookManager::getAccessToken();
  if (!ZuSignInSupport::present(token)) {
    ZuSignInSupport::alert("", "OBSomethingWentWrong");
    return false;
  }
  ZuSocialNetworks::current()->requestFacebookProfileForAccessToken(*token, std::move(onProfile));
  return true;
}

void ZuOrganisationOnboarding::onLogonRefused(const ZuException& exception) {
  ZuSupportFunctions::showAlertWithTitleAndText("", exception.reason());
  loadingView()->hide();
}

bool ZuOrganisationOnboarding::keepsUpdatedAssociation(const ZuUserAssociation& association) const {
  return association.isValidUserAssociationToken();
}

std::optional<std::string> ZuOrganisationOnboarding::resetRefusal(const std::optional<std::string>& userCode,
                                                                 const std::optional<ZuException>& failure) const {
  // A failure and an absent user code give the same text; nullopt means the reset is not refused.
  if (failure || !ZuSignInSupport::present(userCode)) return "Het door u opgegeven e-mailadres bestaat niet.";
  return std::nullopt;
}
