/*
 * Passes each read and write straight to a field of the one ZuAppState object, so whatever is set
 * here is seen by every later reader of that object. Nothing is cached, checked or announced: a
 * setter replaces the value without a range test, and a screen that shows it has to ask again.
 * There is no locking either.
 */
#include "app/ZuVariables.h"

#include <utility>

#include "app/ZuAppState.h"

std::int32_t ZuVariables::getSelectedNarrowcastIndex() { return ZuAppState::shared().selectedNarrowcastIndex; }
void ZuVariables::setSelectedNarrowcastIndexWithIndex(std::int32_t index) {
  ZuAppState::shared().selectedNarrowcastIndex = index;
}
bool ZuVariables::getViewLatestNarrowcast() { return ZuAppState::shared().viewLatestNarrowcast; }
void ZuVariables::setViewLatestNarrowcast(bool view) { ZuAppState::shared().viewLatestNarrowcast = view; }
bool ZuVariables::getLoggingIn() { return ZuAppState::shared().loggingIn; }
void ZuVariables::setLoggingIn(bool loggingIn) { ZuAppState::shared().loggingIn = loggingIn; }
// Returns a copy, so a text already fetched does not change when a new sign-in attempt sets
// another code.
std::string ZuVariables::getUserCode() { return ZuAppState::shared().userCode; }
void ZuVariables::setUserCode(std::string userCode) { ZuAppState::shared().userCode = std::move(userCode); }
std::string ZuVariables::getUserPassword() { return ZuAppState::shared().userPassword; }
void ZuVariables::setUserPassword(std::string password) { ZuAppState::shared().userPassword = std::move(password); }
bool ZuVariables::getUserTriedToLogin() { return ZuAppState::shared().userTriedToLogin; }
void ZuVariables::setUserTriedToLogin(bool tried) { ZuAppState::shared().userTriedToLogin = tried; }
// The caller gets a share in the ownership: an organisation it holds stays alive after another is
// selected, but is then no longer the current one.
std::shared_ptr<ZuOrganisation> ZuVariables::getSelectedOrganisation() {
  return ZuAppState::shared().selectedOrganisation;
}
// A null pointer is accepted and clears the selection.
void ZuVariables::setSelectedOrganisation(std::shared_ptr<ZuOrganisation> organisation) {
  ZuAppState::shared().selectedOrganisation = std::move(organisation);
}
std::int32_t ZuVariables::getOrganisationTabIndexToOpen() { return ZuAppState::shared().organisationTabIndexToOpen; }
void ZuVariables::setOrganisationTabIndexToOpen(std::int32_t index) {
  ZuAppState::shared().organisationTabIndexToOpen = index;
}
bool ZuVariables::showStartupAdvertisement() { return ZuAppState::shared().showStartupAdvertisement; }
void ZuVariables::setShowStartupAdvertisement(bool show) { ZuAppState::shared().showStartupAdvertisement = show; }
std::int32_t ZuVariables::getApplicationStateUponReceivingNotification() {
  return ZuAppState::shared().applicationStateUponReceivingNotification;
}
void ZuVariables::setApplicationStateUponReceivingNotification(std::int32_t state) {
  ZuAppState::shared().applicationStateUponReceivingNotification = state;
}
