#pragma once
// ZuAppAssemblyServices: the app's services (ui/ZuAppServices.h) as the
// assembled app provides them, from the top of the link graph: the document
// screens of the viewer container, the shared files, sign-in, onboarding and
// route screens, the top banner, the application delegate's advertisement
// and log-off, the idle manager, and the composition root's beacon manager
// and the managers whose answers the editions' screens ask for.
//
//   ZuAppServices::install(std::make_shared<ZuAppAssemblyServices>());   // ZuAppAssembly::assemble does
//
// What needs a manager of the composition root waits for it: before the
// root has built the manager, the service does nothing or answers nothing.
// Main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "editions/common/ZuEdition.h"
#include "ui/ZuAppServices.h"

class ZuAppAssemblyServices : public ZuAppServices {
 public:
  // Takes the rows of every edition the app carries (ZuAppEditions).
  ZuAppAssemblyServices();

  DocumentScreenMaker prepareDocumentScreen(const ZuDocumentScreenRequest& request) override;
  std::shared_ptr<UIViewController> makeSharedFilesScreen(const std::string& folderDocumentObjectId) override;
  std::shared_ptr<UIViewController> makeLoginScreen() override;
  std::shared_ptr<UIViewController> makeOnboardingScreen() override;
  std::shared_ptr<UIViewController> makeOrganisationOnboardingScreen() override;
  std::shared_ptr<UIViewController> makeRouteScreen(const std::string& kmlRoute, std::shared_ptr<ZuDocument> document,
                                                    std::shared_ptr<ZuDocumentViewerStyle> style) override;
  std::shared_ptr<ZuInAppBanner> makeBanner(int style, const std::string& title, const std::string& subTitle,
                                            double dismissalDelay, std::function<void()> touchHandler) override;
  std::string openedFolderDocumentId() override;
  void showAdvertisement() override;
  void logoff() override;
  void didReceiveInput() override;
  void setBeaconNavigationController(const std::shared_ptr<UINavigationController>& navigation) override;
  // The editions' rows of a folder's documents, by document type.
  std::shared_ptr<UITableViewCell> makeDocumentRow(const std::shared_ptr<ZuDocument>& document) override;
  // The editions' record rows, by the cell type a record list names.
  std::shared_ptr<UITableViewCell> makeRecordRow(std::int64_t cellType) override;
  std::string persistedDocumentConfigValue(const std::string& code) override;
  std::optional<std::string> signedInUserCode() override;
  bool isSignedInWithAccount() override;
  ZuMailFolders visibleMailFolders() override;
  void unreadThreadItemCount(const std::string& threadId, std::function<void(std::int32_t)> onCount) override;
  void unreadDocumentCountInFolders(const std::vector<std::string>& folderIds,
                                    std::function<void(std::int32_t)> onCount) override;
  void unreadRecordCount(const std::string& ruleCode, std::function<void(std::int64_t)> onCount) override;
  std::vector<std::shared_ptr<ZuLokariLanguage>> contentLanguages() override;
  void setContentLanguageActive(const std::string& languageCode, bool active) override;

 private:
  std::map<std::int64_t, ZuEdition::RecordRowMaker> recordRows_;
  std::map<std::string, ZuEdition::DocumentRowMaker> documentRows_;
};
