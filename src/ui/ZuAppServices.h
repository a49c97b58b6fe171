#pragma once
// ZuAppServices: the app's services that the screens and stores below the
// app's top use: document screens made from one request, the shared files,
// sign-in, onboarding and route screens, the in-app banner, the document
// screen open now, the start-up advertisement, the log-off, the user's input
// (the idle time-out), the beacon manager's navigation, the editions'
// rows of documents and the few answers of the managers that the editions'
// screens ask for (a flag, a stored value, a count). What provides
// them stands above those who call them, so the app's assembly installs its
// one implementation, and a test installs a fake (ui/testing/ZuFakeAppServices.h).
//
//   ZuAppServices::install(std::make_shared<ZuAppAssemblyServices>());
//   if (auto services = ZuAppServices::installed()) services->logoff();
//
// The environment (ZuEnvironment.h) holds them, so each test environment
// starts without; a caller skips what needs them then, and what a service
// answers empty. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UINavigationController;
class UITableViewCell;
class UIViewController;
class ZuDocument;
class ZuDocumentManager;
class ZuDocumentViewerStyle;
class ZuInAppBanner;
class ZuLokariLanguage;

// What a document screen shows, and how.
struct ZuDocumentScreenRequest {
  std::string folderDocumentId;
  // The record that the app's style is set to, when the request brings no style.
  std::string folderDocumentObjectId;
  // The name the screen shows the document under; empty for none.
  std::string documentLinkName;
  bool fullWidthImages = true;
  bool autoRefresh = true;
  // The opener's viewer style; empty for the app's.
  std::shared_ptr<ZuDocumentViewerStyle> style;
  // The document store; empty for the app's.
  std::shared_ptr<ZuDocumentManager> documentManager;
  // A screen of its own that loads the document by its id alone, as a
  // beacon's letter opens; the style and store above are not used.
  bool byIdAlone = false;
};

// Which of the library's mail folders the organisation shows.
struct ZuMailFolders {
  bool inbox = false;
  bool outbox = false;
  bool drafts = false;
};

class ZuAppServices {
 public:
  using DocumentScreenMaker = std::function<std::shared_ptr<UIViewController>()>;

  virtual ~ZuAppServices() = default;

  // The services of the installed environment; nothing before an install.
  static std::shared_ptr<ZuAppServices> installed();
  static void install(std::shared_ptr<ZuAppServices> services);

  // Makes what the document screen takes now (the app's style, for a
  // request without one) and answers the maker of the screen, which takes
  // the rest (the app's document store) when it is called.
  virtual DocumentScreenMaker prepareDocumentScreen(const ZuDocumentScreenRequest& request) = 0;
  // The document screen at once; nothing when none is made.
  std::shared_ptr<UIViewController> makeDocumentScreen(const ZuDocumentScreenRequest& request) {
    auto make = prepareDocumentScreen(request);
    return make ? make() : nullptr;
  }
  // The shared files screen of the root of the share that the record of
  // that id owns; nothing before the app's stores are built.
  virtual std::shared_ptr<UIViewController> makeSharedFilesScreen(const std::string& folderDocumentObjectId) = 0;
  // The sign-in screen with its back button, for a screen inside the app to push.
  virtual std::shared_ptr<UIViewController> makeLoginScreen() = 0;
  // The onboarding screen that the code-built start pushes.
  virtual std::shared_ptr<UIViewController> makeOnboardingScreen() = 0;
  // The organisation's onboarding screen that the organisation-loading screen pushes.
  virtual std::shared_ptr<UIViewController> makeOrganisationOnboardingScreen() = 0;
  // The route map that a document's route button opens.
  virtual std::shared_ptr<UIViewController> makeRouteScreen(const std::string& kmlRoute,
                                                            std::shared_ptr<ZuDocument> document,
                                                            std::shared_ptr<ZuDocumentViewerStyle> style) = 0;
  // An in-app banner of that style, title, subtitle and dismissal delay
  // (seconds) that runs the handler when tapped.
  virtual std::shared_ptr<ZuInAppBanner> makeBanner(int style, const std::string& title, const std::string& subTitle,
                                                    double dismissalDelay, std::function<void()> touchHandler) = 0;
  // The folder document id of the document screen open now; empty for none.
  virtual std::string openedFolderDocumentId() = 0;
  // Shows the start-up advertisement over the window.
  virtual void showAdvertisement() = 0;
  // The app's one log-off: the typed sign-in forgotten, the library logged
  // off and, once it has, the user's content cleared and the start put back.
  virtual void logoff() = 0;
  // Restarts the idle period: the user did something.
  virtual void didReceiveInput() = 0;
  // Hands the beacon manager the navigation controller of the base screen that loaded last.
  virtual void setBeaconNavigationController(const std::shared_ptr<UINavigationController>& navigation) = 0;
  // The edition's own row of a document in a folder's content list, filled
  // with it; none where the edition has none.
  virtual std::shared_ptr<UITableViewCell> makeDocumentRow(const std::shared_ptr<ZuDocument>& /*document*/) {
    return nullptr;
  }
  // A new edition row of a record list for that cell type, empty; none
  // where no edition has one.
  virtual std::shared_ptr<UITableViewCell> makeRecordRow(std::int64_t /*cellType*/) { return nullptr; }

  // What the editions' screens ask of the managers; each answers empty (or
  // does nothing) before the manager is built.
  // The document store's persisted config value of that code.
  virtual std::string persistedDocumentConfigValue(const std::string& /*code*/) { return ""; }
  // The signed-in user's code.
  virtual std::optional<std::string> signedInUserCode() { return std::nullopt; }
  // YES when signed in with an account (not anonymously).
  virtual bool isSignedInWithAccount() { return false; }
  virtual ZuMailFolders visibleMailFolders() { return {}; }
  // Hands the unread item count of that thread to onCount, later; never
  // calls it without the thread store.
  virtual void unreadThreadItemCount(const std::string& /*threadId*/, std::function<void(std::int32_t)> /*onCount*/) {}
  // Hands the unread document count of those folders, in the active content
  // languages, to onCount, later.
  virtual void unreadDocumentCountInFolders(const std::vector<std::string>& /*folderIds*/,
                                            std::function<void(std::int32_t)> /*onCount*/) {}
  // Hands the unread count of the records that rule finds to onCount, later.
  virtual void unreadRecordCount(const std::string& /*ruleCode*/, std::function<void(std::int64_t)> /*onCount*/) {}
  // The content languages, and a language switched on or off by its code.
  virtual std::vector<std::shared_ptr<ZuLokariLanguage>> contentLanguages() { return {}; }
  virtual void setContentLanguageActive(const std::string& /*languageCode*/, bool /*active*/) {}
};
