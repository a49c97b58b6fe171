/*
 * Stands in for the social services by keeping prepared answers and a record of what was asked,
 * all behind one mutex. A request stores its arguments where a getter exposes them, copies the
 * prepared answer into a task and posts it to the main loop. An answer therefore has to be set
 * before the request it is meant for, as a later setter changes only later requests. Callbacks run
 * from the posted task, outside the lock taken by the request, so they may call the service again.
 */
#include "platform/social/ZuSocialNetworks.h"

#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<ZuSocialNetworks> ZuSocialNetworks::current() {
  return ZuEnvironment::current()->slot<ZuSocialNetworks>().getOrMake([] { return std::make_shared<ZuSocialNetworks>(); });
}

// Callers post while holding mutex_, which works because the loop runs the task later and not
// inside this call.
void ZuSocialNetworks::post(std::function<void()> task) const { NSRunLoop::mainRunLoop()->postTask(std::move(task)); }

std::optional<std::string> ZuSocialNetworks::facebookAccount() const {
  std::lock_guard lock(mutex_);
  if (facebookAccounts_.empty()) return std::nullopt;
  // The last entry wins, so accounts "a" and "b" give "b".
  return facebookAccounts_.back();
}

void ZuSocialNetworks::setFacebookAccounts(std::vector<std::string> accounts) {
  std::lock_guard lock(mutex_);
  facebookAccounts_ = std::move(accounts);
}

// The account does not select the profile, and unlike a request by token this one leaves
// profileToken_ as it was.
void ZuSocialNetworks::requestFacebookProfileForAccount(const std::string&, OnProfile onProfile) {
  std::lock_guard lock(mutex_);
  answerFacebookProfile(std::move(onProfile));
}

void ZuSocialNetworks::requestFacebookProfileForAccessToken(const std::string& accessToken, OnProfile onProfile) {
  std::lock_guard lock(mutex_);
  profileToken_ = accessToken;
  answerFacebookProfile(std::move(onProfile));
}

// The caller must hold mutex_, since the stored profile is read here without locking and a
// std::mutex cannot be locked twice by one thread.
void ZuSocialNetworks::answerFacebookProfile(OnProfile onProfile) const {
  // The captures are copies made under the lock, so the task needs neither the lock nor the
  // service itself when it runs.
  post([onProfile = std::move(onProfile), json = profileJson_, error = profileError_] { onProfile(json, error); });
}

std::optional<std::string> ZuSocialNetworks::requestedFacebookProfileToken() const {
  std::lock_guard lock(mutex_);
  return profileToken_;
}

// Replaces both parts, so passing no error is what clears the initial "no profile was set".
void ZuSocialNetworks::setFacebookProfile(std::optional<std::string> json, std::optional<NSError> error) {
  std::lock_guard lock(mutex_);
  profileJson_ = std::move(json);
  profileError_ = std::move(error);
}

// Initial value of facebookLogin_: an error with no token and cancelled left false, so an
// unprepared login reads as a failure and not as a cancellation.
ZuSocialNetworks::FacebookLogin ZuSocialNetworks::unanswered() {
  FacebookLogin login;
  login.error = NSError(NSError::kURLErrorDomain, NSError::kURLErrorCannotConnectToHost, "no login answer was set");
  return login;
}

ZuSocialNetworks::FacebookLogin ZuSocialNetworks::facebookLoginAnswer() const {
  std::lock_guard lock(mutex_);
  // Returned by value, like the other getters' results, so no reference to guarded state leaves
  // the lock.
  return facebookLogin_;
}

void ZuSocialNetworks::setFacebookLoginAnswer(FacebookLogin answer) {
  std::lock_guard lock(mutex_);
  facebookLogin_ = std::move(answer);
}

std::optional<std::string> ZuSocialNetworks::currentFacebookAccessToken() const {
  std::lock_guard lock(mutex_);
  return facebookAccessToken_;
}

// Independent of the login answer: setting that answer does not change the current token, and
// passing none here clears it.
void ZuSocialNetworks::setCurrentFacebookAccessToken(std::optional<std::string> token) {
  std::lock_guard lock(mutex_);
  facebookAccessToken_ = std::move(token);
}

std::vector<std::string> ZuSocialNetworks::requestedFacebookPermissions() const {
  std::lock_guard lock(mutex_);
  return facebookPermissions_;
}

void ZuSocialNetworks::setRequestedFacebookPermissions(std::vector<std::string> permissions) {
  std::lock_guard lock(mutex_);
  facebookPermissions_ = std::move(permissions);
}

bool ZuSocialNetworks::hasValidLinkedInSession() const {
  std::lock_guard lock(mutex_);
  return linkedInSession_;
}

void ZuSocialNetworks::setLinkedInSession(bool valid) {
  std::lock_guard lock(mutex_);
  linkedInSession_ = valid;
}

void ZuSocialNetworks::getLinkedInPath(const std::string& path, OnLinkedInReply onReply) {
  std::lock_guard lock(mutex_);
  // Only recorded for requestedLinkedInPath; whatever the path, the reply is the one last set.
  // linkedInSession_ is not consulted either.
  linkedInPath_ = path;
  post([onReply, body = linkedInBody_, errorBody = linkedInErrorBody_, error = linkedInError_] {
    onReply(body, errorBody, error);
  });
}

// All three parts change together, so a success has to pass no error or the callback receives one
// beside the body.
void ZuSocialNetworks::setLinkedInReply(std::optional<std::string> body, std::optional<std::string> errorBody,
                                        std::optional<NSError> error) {
  std::lock_guard lock(mutex_);
  linkedInBody_ = std::move(body);
  linkedInErrorBody_ = std::move(errorBody);
  linkedInError_ = std::move(error);
}

std::string ZuSocialNetworks::requestedLinkedInPath() const {
  std::lock_guard lock(mutex_);
  return linkedInPath_;
}

// The state and the dialog flag are ignored. Signing in does not touch linkedInSession_, which
// changes only through setLinkedInSession.
void ZuSocialNetworks::signInToLinkedInWithPermissionsStateShowGoToAppStoreDialog(
    const std::vector<std::string>& permissions, const std::optional<std::string>&, bool, OnLinkedInSignIn onSignIn) {
  std::lock_guard lock(mutex_);
  // Replaces the list of the previous sign-in and does not add to it.
  linkedInPermissions_ = permissions;
  post([onSignIn, token = linkedInAccessToken_, error = linkedInSignInError_] { onSignIn(token, error); });
}

void ZuSocialNetworks::setLinkedInSignInAnswer(std::optional<std::string> accessToken, std::optional<NSError> error) {
  std::lock_guard lock(mutex_);
  linkedInAccessToken_ = std::move(accessToken);
  linkedInSignInError_ = std::move(error);
}

std::vector<std::string> ZuSocialNetworks::requestedLinkedInPermissions() const {
  std::lock_guard lock(mutex_);
  return linkedInPermissions_;
}

void ZuSocialNetworks::signInToLinkedInOnTheWeb(LinkedInWebSignIn request, OnProfile onProfile) {
  std::lock_guard lock(mutex_);
  // Kept whole, so a test can check every field the app sent, and overwritten by the next web
  // sign-in.
  linkedInWebSignIn_ = std::move(request);
  post([onProfile, profile = linkedInWebProfile_, error = linkedInWebError_] { onProfile(profile, error); });
}

void ZuSocialNetworks::setLinkedInWebSignInAnswer(std::optional<std::string> profile, std::optional<NSError> error) {
  std::lock_guard lock(mutex_);
  linkedInWebProfile_ = std::move(profile);
  linkedInWebError_ = std::move(error);
}

std::optional<ZuSocialNetworks::LinkedInWebSignIn> ZuSocialNetworks::requestedLinkedInWebSignIn() const {
  std::lock_guard lock(mutex_);
  return linkedInWebSignIn_;
}

// The launch options are ignored and only the call is counted.
void ZuSocialNetworks::facebookApplicationDidFinishLaunchingWithOptions(const std::map<std::string, std::any>&) {
  std::lock_guard lock(mutex_);
  ++facebookLaunchCount_;
}

int ZuSocialNetworks::facebookLaunchCount() const {
  std::lock_guard lock(mutex_);
  return facebookLaunchCount_;
}

void ZuSocialNetworks::setLinkedInCallbackScheme(std::optional<std::string> scheme) {
  std::lock_guard lock(mutex_);
  linkedInCallbackScheme_ = std::move(scheme);
}

bool ZuSocialNetworks::linkedInShouldHandleUrl(const std::string& url) const {
  std::lock_guard lock(mutex_);
  // The size test comes before the index, so url[size] is a real character. With the scheme
  // "li12", "li12:x" matches because a colon stands at index 4, while "li123:x" has a 3 there and
  // "li12" alone is too short. The comparison is case-sensitive.
  return linkedInCallbackScheme_ && url.size() > linkedInCallbackScheme_->size() &&
         url.compare(0, linkedInCallbackScheme_->size(), *linkedInCallbackScheme_) == 0 &&
         url[linkedInCallbackScheme_->size()] == ':';
}

bool ZuSocialNetworks::linkedInApplicationOpenURLSourceApplicationAnnotation(
    const std::string& url, const std::optional<std::string>& sourceApplication, const ZuValue&) {
  // Does not ask linkedInShouldHandleUrl, so a URL of another scheme is recorded and answered too;
  // choosing the client is up to the caller.
  return handle("LinkedIn", url, sourceApplication);
}

bool ZuSocialNetworks::facebookApplicationOpenURLSourceApplicationAnnotation(
    const std::string& url, const std::optional<std::string>& sourceApplication, const ZuValue&) {
  return handle("Facebook", url, sourceApplication);
}

// Takes the lock itself, so the two public hooks must call it without holding mutex_.
bool ZuSocialNetworks::handle(const std::string& client, const std::string& url,
                              const std::optional<std::string>& sourceApplication) {
  std::lock_guard lock(mutex_);
  // Recorded whatever the answer is, even when openURLAnswer_ is false. A Facebook URL "u" without
  // a source becomes "Facebook u from -".
  handledURLs_.push_back(client + " " + url + " from " + sourceApplication.value_or("-"));
  return openURLAnswer_;
}

void ZuSocialNetworks::setOpenURLAnswer(bool answer) {
  std::lock_guard lock(mutex_);
  openURLAnswer_ = answer;
}

std::vector<std::string> ZuSocialNetworks::handledURLs() const {
  std::lock_guard lock(mutex_);
  return handledURLs_;
}

std::optional<Bytes> ZuSocialNetworks::dataWithContentsOfURL(const std::string& url) const {
  std::lock_guard lock(mutex_);
  // Looks for the exact text of the address, so any difference in spelling counts as no picture.
  auto found = pictures_.find(url);
  if (found == pictures_.end()) return std::nullopt;
  return found->second;
}

void ZuSocialNetworks::setPicture(std::string url, Bytes picture) {
  std::lock_guard lock(mutex_);
  // A second picture for the same address replaces the first.
  pictures_[std::move(url)] = std::move(picture);
}
