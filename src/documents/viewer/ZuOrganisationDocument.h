#pragma once
// ZuOrganisationDocument: the screen that opens one document by folder
// document id, by document code and version, or as a loaded document, and
// hands the opener's record and message options to the document through
// the viewer style.
//
//   auto screen = std::make_shared<ZuOrganisationDocument>(folderDocumentId);
//   screen->folderDocumentObjectId = recordId;
//   screen->isReadOnly = true;
//   navigation->pushViewControllerAnimated(screen, true);
//
// While no document is there it shows a loading view and waits for the
// document store to report the document; a held document is not looked up
// again, later reports only rebuild the viewer around it. A screen with a
// folder document id hosts a ZuDocumentViewer, one opened by code and
// version hosts the document screen itself. Leaving the navigation stack
// resets the viewer and the screen. Main thread only.
//
// The options are plain fields: set them before the screen loads.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/ZuDocumentUpdateHandler.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "ui/ZuViewController.h"

class ZuDocument;
class ZuDocumentDefaultViewer;
class ZuDocumentManager;
class ZuDocumentViewer;
class ZuFolderDocumentObjectPropertyValue;
class ZuLoadFailureView;
class ZuLoadingView;

class ZuOrganisationDocument : public ZuViewController {
 public:
  using PropertyValues = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;

  // Made from the storyboard: every field empty, every flag NO.
  ZuOrganisationDocument() = default;
  explicit ZuOrganisationDocument(std::string folderDocumentId);
  // Takes the document's folder document id and record id.
  explicit ZuOrganisationDocument(std::shared_ptr<ZuDocument> document);
  ZuOrganisationDocument(std::string folderDocumentId, bool createObjectOnSave, std::string createObjectFolderId);
  ZuOrganisationDocument(std::string documentCode, std::int32_t documentVersionNumber, std::string folderId,
                         std::string organisationCode, bool fullWidthImages, bool autoRefresh);
  ~ZuOrganisationDocument() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // The base screen's appearance handling does not run for this screen.
  void viewDidAppear(bool animated) override;

  void reset();
  void loadDocument();
  // The viewer's answer; YES without one.
  bool navigationShouldPopOnBackButton() override;

  // Document store reports.
  void onLoadFolderDocumentsFolderDocumentIdsException(
      const std::optional<ZuDocumentUpdateHandler::Documents>& documents,
      const std::optional<ZuDocumentUpdateHandler::Ids>& folderDocumentIds,
      const ZuDocumentUpdateHandler::Error& exception);
  void onDocumentLoadingFinishedForOrganisationWithCodeFolderIdSuccess(const std::string& organisationCode,
                                                                       const std::string& folderId, bool success);
  // Rebuilds around the document when its images arrived for the screen's
  // code and folder.
  void onLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>& document);

  // The hosted viewer: a ZuDocumentViewer or a ZuDocumentDefaultViewer.
  const std::shared_ptr<UIView>& documentViewer() const { return documentViewer_; }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }
  // Shown in place of the loading view when the document could not be
  // loaded: what failed, and a button that tries again.
  const std::shared_ptr<ZuLoadFailureView>& loadFailureView() const { return loadFailureView_; }
  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  bool documentLoaded() const { return documentLoaded_; }
  bool createObjectOnSave() const { return createObjectOnSave_; }
  const std::optional<std::string>& createObjectFolderId() const { return createObjectFolderId_; }

  // ---- Options
  std::optional<std::string> folderDocumentId;
  std::optional<std::string> folderDocumentObjectId;
  bool hasToForceRefreshFolderDocumentObject = false;
  bool showNotificationOnObjectSet = false;
  bool saveObjectOnClose = false;
  std::optional<std::string> documentTypeCode;
  std::optional<std::string> documentCode;
  std::int32_t documentVersionNumber = 0;
  std::optional<std::string> folderId;
  std::optional<std::string> organisationCode;
  bool fullWidthImages = false;
  bool archivingEnabled = false;
  // Accepted and kept: the viewer refreshes as its kind does.
  bool autoRefresh = false;
  std::optional<std::string> answerStoreIdentifier;
  bool disallowFolderDocumentObjectGet = false;
  bool isReadOnly = false;
  bool hideBackButton = false;
  std::optional<std::string> navigationBarTitle;
  std::optional<std::string> folderDocumentObjectParentId;
  std::optional<PropertyValues> folderDocumentObjectPropertyValues;
  std::optional<std::string> saveObjectDescription;
  std::optional<std::string> createObjectSuccessDescription;
  std::optional<std::string> createObjectFailedDescription;
  std::optional<std::string> postDocumentSuccessDescription;
  std::optional<std::string> fileSharingObjectId;
  ZuDocumentViewerStyle::OnDidSendDocumentPropertyValues onDidSendDocumentPropertyValues;

 private:
  std::shared_ptr<ZuDocumentViewerStyle> makeStyle() const;
  void showViewer(const std::shared_ptr<UIView>& viewer);
  // Fetches the media of a document shown without a container, once, and
  // shows it again when any were stored.
  void requestMedia();
  void showLoadFailure();
  void tryLoadingAgain();
  std::shared_ptr<ZuDocumentViewer> container() const;
  std::shared_ptr<ZuDocumentDefaultViewer> renderer() const;

  std::shared_ptr<UIView> documentViewer_;
  std::shared_ptr<ZuLoadingView> loadingView_;
  std::shared_ptr<ZuLoadFailureView> loadFailureView_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuDocument> document_;
  bool documentLoaded_ = false;
  bool mediaRequested_ = false;
  bool createObjectOnSave_ = false;
  std::optional<std::string> createObjectFolderId_;
  std::shared_ptr<ZuDocumentUpdateHandler> storeListener_;
};
