#pragma once
// ZuSocialNetworks: the outside social sign-in services as the app meets
// them: the device's account store with its Facebook accounts and the
// Facebook web API's user profile, the Facebook login service's answers,
// the Facebook client's application hooks, and the LinkedIn client with its
// session, people profile and sign-in callbacks. A headless process reaches
// none of them, so their answers are what a test (or a person trying the
// app) hands in beforehand.
//
//   auto social = ZuSocialNetworks::current();
//   social->setFacebookAccounts({"device-account"});
//   social->setFacebookProfile(R"({"id":"fb-1","email":"a@example.org"})", std::nullopt);
//   social->requestFacebookProfileForAccount(*social->facebookAccount(), [](auto json, auto error) { ... });
//
// Answers come on the main loop, posted, never at once; picture downloads
// are synchronous, as the app makes them. The environment (ZuEnvironment.h)
// holds the service, so every test starts without accounts or sessions.
// Safe from any thread.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/ZuValue.h"

class ZuSocialNetworks : public std::enable_shared_from_this<ZuSocialNetworks> {
 public:
  // The environment's service.
  static std::shared_ptr<ZuSocialNetworks> current();

  // --- The device's account store and the Facebook web API

  using OnProfile = std::function<void(const std::optional<std::string>& json, const std::optional<NSError>& error)>;
  // The device's Facebook account: the last one the store lists; none
  // without one.
  std::optional<std::string> facebookAccount() const;
  void setFacebookAccounts(std::vector<std::string> accounts);
  // The account's user profile as the web API's JSON text, or an error.
  void requestFacebookProfileForAccount(const std::string& account, OnProfile onProfile);
  // The profile of the user whose access token the Facebook login gave, as
  // the web API answers it: the same profile or error.
  void requestFacebookProfileForAccessToken(const std::string& accessToken, OnProfile onProfile);
  void setFacebookProfile(std::optional<std::string> json, std::optional<NSError> error);
  // The access token of the last profile asked by token; none before.
  std::optional<std::string> requestedFacebookProfileToken() const;

  // --- The Facebook login service

  // What the service answers a login: a token for the user (none when the
  // login was cancelled or failed), whether the person cancelled, the
  // permissions granted and declined, or an error.
  struct FacebookLogin {
    std::optional<std::string> token;
    bool cancelled = false;
    std::vector<std::string> grantedPermissions;
    std::vector<std::string> declinedPermissions;
    std::optional<NSError> error;
  };
  // The answer of the next logins; an error until set.
  FacebookLogin facebookLoginAnswer() const;
  void setFacebookLoginAnswer(FacebookLogin answer);
  // The Facebook client's current access token; none until a login gives
  // one, none again after a log-out.
  std::optional<std::string> currentFacebookAccessToken() const;
  void setCurrentFacebookAccessToken(std::optional<std::string> token);
  // The permissions of the last login asked; empty before any.
  std::vector<std::string> requestedFacebookPermissions() const;
  void setRequestedFacebookPermissions(std::vector<std::string> permissions);

  // --- The LinkedIn client

  static constexpr const char* kLinkedInErrorDomain = "LinkedInErrorDomain";

  // The reply body on success; the error reply's body (none when there
  // was none) and a description on failure.
  using OnLinkedInReply = std::function<void(const std::optional<std::string>& body,
                                             const std::optional<std::string>& errorBody,
                                             const std::optional<NSError>& error)>;
  // Whether the client holds a valid sign-in.
  bool hasValidLinkedInSession() const;
  void setLinkedInSession(bool valid);
  // An authenticated GET of the path on the LinkedIn API host.
  void getLinkedInPath(const std::string& path, OnLinkedInReply onReply);
  void setLinkedInReply(std::optional<std::string> body, std::optional<std::string> errorBody,
                        std::optional<NSError> error);
  // The path of the last GET; empty before any.
  std::string requestedLinkedInPath() const;

  // The LinkedIn app's sign-in: the access token serialised as text, or an
  // error whose code 3 or 6 says the app cannot sign in (it is missing).
  using OnLinkedInSignIn =
      std::function<void(const std::optional<std::string>& accessToken, const std::optional<NSError>& error)>;
  void signInToLinkedInWithPermissionsStateShowGoToAppStoreDialog(const std::vector<std::string>& permissions,
                                                                  const std::optional<std::string>& state,
                                                                  bool showGoToAppStoreDialog,
                                                                  OnLinkedInSignIn onSignIn);
  // The answer of the next sign-ins; an error of code 3 (no app) until set.
  void setLinkedInSignInAnswer(std::optional<std::string> accessToken, std::optional<NSError> error);
  // The permissions of the last sign-in asked; empty before any.
  std::vector<std::string> requestedLinkedInPermissions() const;

  // The web sign-in inside the app: the application's client id and
  // secret, the redirect address its registration expects, the permissions
  // and a state; answers the person's profile as JSON text, or an error.
  struct LinkedInWebSignIn {
    std::string clientId;
    std::string clientSecret;
    std::string redirectAddress;
    std::vector<std::string> permissions;
    std::string state;
    std::string cancelTitle;
  };
  void signInToLinkedInOnTheWeb(LinkedInWebSignIn request, OnProfile onProfile);
  // The answer of the next web sign-ins; an error until set.
  void setLinkedInWebSignInAnswer(std::optional<std::string> profile, std::optional<NSError> error);
  // The last web sign-in asked; none before any.
  std::optional<LinkedInWebSignIn> requestedLinkedInWebSignIn() const;

  // --- The clients' hooks into the app's launch and incoming URLs

  // The Facebook client hears the launch of an app that names its
  // Facebook app.
  void facebookApplicationDidFinishLaunchingWithOptions(const std::map<std::string, std::any>& options);
  // How many launches the Facebook client heard.
  int facebookLaunchCount() const;
  // The scheme of the sign-in callbacks the LinkedIn client takes; none
  // until set, so it takes no URL.
  void setLinkedInCallbackScheme(std::optional<std::string> scheme);
  // Whether the LinkedIn client takes the URL: its scheme is the callback
  // scheme.
  bool linkedInShouldHandleUrl(const std::string& url) const;
  // Each client handles a URL given to it and answers whether it acted on
  // it: YES unless setOpenURLAnswer says otherwise.
  bool linkedInApplicationOpenURLSourceApplicationAnnotation(const std::string& url,
                                                             const std::optional<std::string>& sourceApplication,
                                                             const ZuValue& annotation);
  bool facebookApplicationOpenURLSourceApplicationAnnotation(const std::string& url,
                                                             const std::optional<std::string>& sourceApplication,
                                                             const ZuValue& annotation);
  void setOpenURLAnswer(bool answer);
  // The URLs the clients were given, in order, as "LinkedIn <url> from
  // <source application>" or "Facebook ..." ("-" without a source).
  std::vector<std::string> handledURLs() const;

  // --- Pictures at the services' addresses

  // The picture at the address, downloaded at once; none for an address
  // that serves none.
  std::optional<Bytes> dataWithContentsOfURL(const std::string& url) const;
  void setPicture(std::string url, Bytes picture);

 private:
  static FacebookLogin unanswered();
  void answerFacebookProfile(OnProfile onProfile) const;
  void post(std::function<void()> task) const;
  bool handle(const std::string& client, const std::string& url, const std::optional<std::string>& sourceApplication);

  mutable std::mutex mutex_;
  std::vector<std::string> facebookAccounts_;
  FacebookLogin facebookLogin_ = unanswered();
  std::vector<std::string> facebookPermissions_;
  std::optional<std::string> facebookAccessToken_;
  std::optional<std::string> profileJson_;
  std::optional<std::string> profileToken_;
  std::optional<NSError> profileError_ =
      NSError(NSError::kURLErrorDomain, NSError::kURLErrorCannotConnectToHost, "no profile was set");
  bool linkedInSession_ = false;
  std::optional<std::string> linkedInBody_;
  std::optional<std::string> linkedInErrorBody_;
  std::optional<NSError> linkedInError_ =
      NSError(NSError::kURLErrorDomain, NSError::kURLErrorCannotConnectToHost, "no reply was set");
  std::string linkedInPath_;
  std::optional<std::string> linkedInAccessToken_;
  std::optional<NSError> linkedInSignInError_ = NSError(kLinkedInErrorDomain, 3, "the LinkedIn app is not installed");
  std::vector<std::string> linkedInPermissions_;
  std::optional<std::string> linkedInWebProfile_;
  std::optional<NSError> linkedInWebError_ =
      NSError(NSError::kURLErrorDomain, NSError::kURLErrorCannotConnectToHost, "no web sign-in answer was set");
  std::optional<LinkedInWebSignIn> linkedInWebSignIn_;
  std::map<std::string, Bytes> pictures_;
  int facebookLaunchCount_ = 0;
  std::optional<std::string> linkedInCallbackScheme_;
  bool openURLAnswer_ = true;
  std::vector<std::string> handledURLs_;
};
