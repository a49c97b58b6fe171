/*
 * Chains two requests, sending the second only after the first has answered that the code is
 * valid, and folds the ways they can end into one Result. A failure of either goes through
 * failed(), which decides between the two failure outcomes.
 */
#include "organisations/model/ZuOrganisationCodeCheck.h"

#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuRetryDelay.h"

namespace {

ZuOrganisationCodeCheck::Result failed(const ZuException& failure) {
  return {ZuRetryDelay::isWorthRetrying(failure) ? ZuOrganisationCodeCheck::Outcome::kUnanswered
                                                 : ZuOrganisationCodeCheck::Outcome::kRefused,
          nullptr};
}

}  // namespace

void ZuOrganisationCodeCheck::checkOrganisationCodeOnChecked(
    const std::shared_ptr<ZuOrganisationManager>& organisationManager, const std::string& organisationCode,
    OnChecked onChecked) {
  if (organisationCode.empty() || !organisationManager) {
    // Posted rather than called, so the caller sees the same order as with a real request: the
    // call returns first, the report follows.
    NSRunLoop::mainRunLoop()->postTask([onChecked] { onChecked({Outcome::kNoCode, nullptr}); });
    return;
  }
  std::weak_ptr<ZuOrganisationManager> weak = organisationManager;
  organisationManager->validateOrganisationCodeOnValidatedOrFailed(
      organisationCode, [weak, organisationCode, onChecked](bool valid, const ZuException* failure) {
        // Tested before valid, because a failure also arrives with valid false; the other way
        // round, a lost connection would be reported as kNotValid.
        if (failure) return onChecked(failed(*failure));
        if (!valid) return onChecked({Outcome::kNotValid, nullptr});
        auto organisations = weak.lock();
        if (!organisations) return;
        organisations->readOrganisationWithOrganisationCodeOnReadOrFailed(
            organisationCode,
            [onChecked](const std::shared_ptr<ZuOrganisation>& organisation, const ZuException* failure) {
              if (failure) return onChecked(failed(*failure));
              // A reply without an organisation is the server's refusal.
              onChecked({organisation ? Outcome::kRead : Outcome::kRefused, organisation});
            });
      });
}
