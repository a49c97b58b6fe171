#pragma once
// ZuLokariLoadOrganisation: the screen between start-up and the app's first
// real screen. Under a full-screen loading view it makes sure the
// organisation is known on the device (validating and reading its code at
// the server when it is not), has the loader fetch its folders, documents and
// media, marks it loaded and selected, and routes to the first screen the
// build's configuration asks for. An organisation loaded before routes at
// once and is refreshed 1.0 s later in the background. The organisation and
// the loading state are those of a preloader (ZuVapraLoader) that the screen
// drives.
//
//   auto screen = std::make_shared<ZuLokariLoadOrganisation>(organisations, loader);
//   screen->setCustomOrganisationCode("OTHER");      // optional, before it loads
//   navigation->pushViewControllerAnimated(screen, false);
//
// Routing, first match: onboarding, the custom root folder (by name, or by
// part of a name when the organisation has one), the project side menu
// ("ZuSlidingMenu"), the custom organisation's tab bar, the configured tab
// bar ("toTabBar"), inside a live side menu the segue named by
// "OrganisationLoadedCustomSegueIdentifier" or else
// "toOrganisationDocument", else "toOrganisation". The segues go from this
// screen's scene in its storyboard. Main loop only.
//
// A check that fails stays on the screen: the loading view gives way to a
// text saying what went wrong and a button that checks again. A server that
// cannot be reached, or answers with an error status, is asked again by
// itself after a growing delay (ZuRetryDelay); no code, a code the server
// does not know and a fault it answers with wait for the person's tap.

#include <memory>
#include <optional>
#include <string>

#include "organisations/model/ZuOrganisationCodeCheck.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "runtime/ZuRetryDelay.h"
#include "ui/ZuViewController.h"

class UIStoryboard;
class ZuLoadFailureView;
class ZuLoadingView;
class ZuVapraLoader;
template <class Owner>
class ZuWeakLoadingHandler;

class ZuLokariLoadOrganisation : public ZuViewController,
                                 public ZuLokariFolderDocumentUpdateHandler,
                                 public ZuOrganisationsUpdateHandler {
 public:
  ZuLokariLoadOrganisation(std::shared_ptr<ZuOrganisationManager> organisationManager,
                           std::shared_ptr<ZuLokariFolderDocumentManager> lokariFolderDocumentManager);

  // An organisation to load instead of the configured one; set before the
  // screen loads. Emptied when the screen disappears.
  const std::optional<std::string>& customOrganisationCode() const { return customOrganisationCode_; }
  void setCustomOrganisationCode(std::optional<std::string> code) { customOrganisationCode_ = std::move(code); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) override;

  // The loader's reports.
  void onFinishedLoadingFoldersFolderDocuments(const FolderIds& folderIds, const Documents& folderDocuments) override;
  void onFinishedLoadingMediaForDocuments(const std::vector<std::shared_ptr<ZuDocument>>& documents) override;
  // The document store's report that a folder's media are in: routes at once
  // while the screen is active.
  void onLoadMediaReadyWithFolderId(bool success, const std::string& folderId);

  void loadDocuments();
  void toOrganisation();
  // YES when the organisation has a custom root folder.
  bool hasCustomRootFolderNameContaining() const;

  // Nothing before an organisation is known, and without the managers.
  std::shared_ptr<ZuOrganisation> organisation() const;

  // What shows while a failed check waits: none while loading.
  const std::shared_ptr<ZuLoadFailureView>& failureView() const { return failureView_; }
  // Checks the code again now, in place of a retry that was due later.
  void tryAgain();

 private:
  void registerHandlers();
  void unregisterHandlers();
  void checkForRefresh();
  void toCustomOrganisation();
  // Asks the server about the code of the screen's organisation.
  void checkOrganisationCode();
  void onChecked(const ZuOrganisationCodeCheck::Result& result);
  // Shows what went wrong; schedules the next try when it may help.
  void loadingFailed(ZuOrganisationCodeCheck::Outcome outcome);
  void routeWithSegue(const std::string& identifier);
  void pushScene(UIStoryboard& storyboard, const std::string& identifier);

  std::shared_ptr<ZuLoadingView> loadingView_;
  // What the managers hold while the screen listens to them.
  std::shared_ptr<ZuWeakLoadingHandler<ZuLokariLoadOrganisation>> handler_;
  // Empty without the managers (no logon yet).
  std::shared_ptr<ZuVapraLoader> preloader_;
  bool viewIsActive_ = false;
  bool hasLoadedOrganisation_ = false;
  bool refreshInBackground_ = false;
  std::optional<std::string> customOrganisationCode_;
  std::string organisationCode_;
  // The code is the bundle's, read again on every try.
  bool configuredCode_ = true;
  std::shared_ptr<ZuLoadFailureView> failureView_;
  ZuRetryDelay retryDelay_;
  std::optional<NSRunLoop::TaskId> retry_;
};
