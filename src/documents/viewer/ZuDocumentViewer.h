#pragma once
// ZuDocumentViewer: the view through which a screen shows a document. It is
// made for document codes in a folder, a folder document id or a loaded
// document; it takes the document from the document store, has the store
// check the version of a cached document by folder document id or load a
// missing one, and shows each document with a ZuDocumentDefaultViewer.
//
//   auto viewer = ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
//       view()->bounds(), folderDocumentId, {}, shared_from_this(), style);
//   view()->addSubview(viewer);          // the cached document is on it already
//   viewer->registerUpdateHandler(weakForwarder);
//
// A newer version loaded later either rebuilds the container at once
// (autoRefresh, always so for a container made by folder document id) or
// slides in a ZuDocumentRefreshAvailableView that rebuilds it when tapped.
// Codes are looked up in the cache only: a container made from codes never
// asks the server. The container shows nothing while it waits and has no
// spinner; loading states are the hosting screen's.
//
// The hosting screen owns the container and forwards viewWillAppear,
// viewWillDisappear and navigationShouldPopOnBackButton, and calls reset when
// it leaves for good. A document that arrives while the screen is away is
// shown when the screen appears again, so that only a shown document counts
// as opened. The container holds the screen weakly; its handler
// registry holds handlers strongly, so a screen that owns the container
// registers a weak forwarder, never itself. Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "documents/ZuDocumentViewerSelection.h"
#include "documents/ZuExpression.h"
#include "platform/uikit/UIView.h"

class UIButton;
class UIViewController;
class ZuDocument;
class ZuDocumentDefaultViewer;
class ZuDocumentElement;
class ZuDocumentManager;
class ZuDocumentMusicTrackViewer;
class ZuDocumentTopic;
class ZuDocumentUpdateManager;
class ZuDocumentViewerStyle;
class ZuFolderDocumentVersion;

class ZuDocumentViewer : public UIView, public ZuDocumentViewerSelection {
  struct Passkey {};

 public:
  using InsertProperties = ZuExpression::InsertProperties;
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  using Ids = std::vector<std::string>;
  using Style = std::shared_ptr<ZuDocumentViewerStyle>;
  using Host = std::shared_ptr<UIViewController>;
  // The renderer's height in points, each time it changes.
  using OnUpdatedHeight = std::function<void(double)>;

  // The user-defaults key of the folder document id on screen.
  static constexpr const char* kOpenedFolderDocumentIdKey = "ZuOpenedFolderDocumentId";
  // The document types shown by a media viewer, and the view types that
  // choose the music viewers.
  static constexpr const char* kPhotoBook = "PhotoBook";
  static constexpr const char* kMusicAlbum = "MusicAlbum";
  static constexpr const char* kVideoBook = "VideoBook";
  // Every document of the rebuild in one list: the music library, the video book.
  static constexpr std::int32_t kViewTypeList = 3;
  static constexpr std::int32_t kViewTypeMusicAlbum = 5;
  static constexpr std::int32_t kViewTypeMusicTrack = 6;
  static constexpr std::int32_t kAudioElement = 6;
  // The height of the refresh-available banner.
  static constexpr CGFloat kRefreshAvailableHeight = 44;

  // ---- Creation by document codes (looked up in the cache, never loaded).
  // A missing style is a new default style; the content is built before the
  // call returns.

  static std::shared_ptr<ZuDocumentViewer>
  initWithFrameDocumentCodesFolderIdDocumentTopicInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
      CGRect frame, Ids documentCodes, std::string folderId, std::shared_ptr<ZuDocumentTopic> documentTopic,
      InsertProperties insertProperties, bool scrollable, bool fullWidthImages, bool showImagesOnly,
      std::int32_t viewType, bool autoRefresh, const Host& viewController, Style style);
  // One code without folder.
  static std::shared_ptr<ZuDocumentViewer>
  initWithFrameDocumentCodeInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
      CGRect frame, std::string documentCode, InsertProperties insertProperties, bool scrollable, bool fullWidthImages,
      bool showImagesOnly, std::int32_t viewType, bool autoRefresh, const Host& viewController, Style style);
  // One code in a folder.
  static std::shared_ptr<ZuDocumentViewer>
  initWithFrameDocumentCodeFolderIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
      CGRect frame, std::string documentCode, std::string folderId, InsertProperties insertProperties, bool scrollable,
      bool fullWidthImages, bool showImagesOnly, std::int32_t viewType, bool autoRefresh, const Host& viewController,
      Style style);
  // Codes in a folder, no insert properties.
  static std::shared_ptr<ZuDocumentViewer>
  initWithFrameDocumentCodesFolderIdScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
      CGRect frame, Ids documentCodes, std::string folderId, bool scrollable, bool fullWidthImages,
      bool showImagesOnly, std::int32_t viewType, bool autoRefresh, const Host& viewController, Style style);
  // One code in a folder with a topic, no insert properties.
  static std::shared_ptr<ZuDocumentViewer>
  initWithFrameDocumentCodeFolderIdDocumentTopicScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
      CGRect frame, std::string documentCode, std::string folderId, std::shared_ptr<ZuDocumentTopic> documentTopic,
      bool scrollable, bool fullWidthImages, bool showImagesOnly, std::int32_t viewType, bool autoRefresh,
      const Host& viewController, Style style);

  // ---- Creation by folder document id or loaded document: view type 0,
  // post type 0, autoRefresh YES. An empty id gives no id.

  static std::shared_ptr<ZuDocumentViewer>
  initWithFrameFolderDocumentIdDocumentInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
      CGRect frame, std::string folderDocumentId, std::shared_ptr<ZuDocument> document,
      InsertProperties insertProperties, bool scrollable, bool fullWidthImages, bool showImagesOnly,
      const Host& viewController, Style style);
  static std::shared_ptr<ZuDocumentViewer>
  initWithFrameFolderDocumentIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
      CGRect frame, std::string folderDocumentId, InsertProperties insertProperties, bool scrollable,
      bool fullWidthImages, bool showImagesOnly, const Host& viewController, Style style);
  // Scrollable, full-width images, not images only.
  static std::shared_ptr<ZuDocumentViewer> initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
      CGRect frame, std::string folderDocumentId, InsertProperties insertProperties, const Host& viewController,
      Style style);
  static std::shared_ptr<ZuDocumentViewer> initWithFrameDocumentInsertPropertiesViewControllerStyle(
      CGRect frame, std::shared_ptr<ZuDocument> document, InsertProperties insertProperties,
      const Host& viewController, Style style);

  // What every creation fills in; use the factories above.
  struct Arguments {
    CGRect frame;
    Ids documentCodes;
    std::string folderId;
    std::shared_ptr<ZuDocumentTopic> documentTopic;
    Ids folderDocumentIds;
    std::shared_ptr<ZuDocument> document;
    InsertProperties insertProperties;
    bool scrollable = true;
    bool fullWidthImages = true;
    bool showImagesOnly = false;
    std::int32_t viewType = 0;
    bool autoRefresh = true;
    Host viewController;
    Style style;
  };
  ZuDocumentViewer(Passkey, Arguments arguments);
  ~ZuDocumentViewer() override;

  // ---- For the hosting screen

  // Rebuilds the content from the store.
  void refresh() { refreshDocument(); }
  // Runs the rebuild that a document arriving while away held back.
  void viewWillAppear();
  // Forgets the opened folder document id first.
  void viewWillDisappear();
  // Lets go of the renderer, the documents, the host, the store and the
  // registry; the container is not used afterwards.
  void reset();
  // Removes every view below the container, deepest first.
  void clearDocument();

  // Handlers of the container's events, each kept once (strongly). Raises
  // "ZuDocumentViewerUpdateHandlerRequired" for a listener that does not
  // adopt ZuDocumentViewerUpdateHandler.
  template <class Listener>
  void registerUpdateHandler(const std::shared_ptr<Listener>& listener);
  template <class Listener>
  void unregisterUpdateHandler(const std::shared_ptr<Listener>& listener);

  std::int32_t documentPostType() const { return documentPostType_; }
  // Kept for every later renderer and given to the one on screen.
  void setDocumentPostType(std::int32_t documentPostType);
  const std::optional<std::string>& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  // For the next renderer.
  void setFolderDocumentObjectId(std::optional<std::string> folderDocumentObjectId) {
    folderDocumentObjectId_ = std::move(folderDocumentObjectId);
  }
  // The renderer's answer; YES without one.
  bool navigationShouldPopOnBackButton();
  // The host's answers to the push and location requests, handed to the
  // renderer on screen; nothing without one.
  void onRegisteredForPushNotifications();
  void onRequestedAuthorizationForLocationUpdates(bool granted);
  // Hands the block to the renderer on screen only: a renderer of a later
  // rebuild reports nothing until it is set again.
  void setOnUpdatedHeight(OnUpdatedHeight onUpdatedHeight);

  // "ZuOpenedFolderDocumentId" in the user defaults; "" when absent.
  static void setOpenedFolderDocumentId(const std::string& folderDocumentId);
  static std::string getOpenedFolderDocumentId();

  // Stops the track player when one is shown.
  void stopPlaying();

  // The last choice in a media viewer, which the viewer stores before it
  // tells the handlers.
  void setSelectedDocument(std::shared_ptr<ZuDocument> document) override { selectedDocument_ = std::move(document); }
  void setSelectedDocumentTopic(std::shared_ptr<ZuDocumentTopic> topic) override {
    selectedDocumentTopic_ = std::move(topic);
  }
  void setSelectedDocumentElement(std::shared_ptr<ZuDocumentElement> element) override {
    selectedDocumentElement_ = std::move(element);
  }
  const std::shared_ptr<ZuDocument>& selectedDocument() const { return selectedDocument_; }
  const std::shared_ptr<ZuDocumentTopic>& selectedDocumentTopic() const { return selectedDocumentTopic_; }
  const std::shared_ptr<ZuDocumentElement>& selectedDocumentElement() const { return selectedDocumentElement_; }
  // The track player shown, or none.
  const std::shared_ptr<ZuDocumentMusicTrackViewer>& trackViewer() const { return trackViewer_; }
  std::int32_t viewType() const { return viewType_; }

  // ---- State

  std::shared_ptr<UIViewController> viewController() const { return viewController_.lock(); }
  std::shared_ptr<ZuDocumentManager> documentManager() const { return documentManager_.lock(); }
  const std::shared_ptr<ZuDocumentUpdateManager>& updateManager() const { return updateManager_; }
  const Style& documentViewerStyle() const { return style_; }
  const std::shared_ptr<ZuDocumentTopic>& documentTopic() const { return documentTopic_; }
  // Handed to every document screen the container makes.
  const InsertProperties& insertProperties() const { return insertProperties_; }
  // The documents of the last rebuild.
  const Documents& documents() const { return documents_; }
  // The view shown: a media viewer or the renderer of the last document, or none.
  const std::shared_ptr<UIView>& activeView() const { return activeView_; }
  // The renderer shown, or none.
  std::shared_ptr<ZuDocumentDefaultViewer> activeRenderer() const;
  // YES while the renderer shown still loads its images.
  bool imagesLoading() const;
  // The tappable banner; none for a container with autoRefresh.
  const std::shared_ptr<UIButton>& refreshAvailableButton() const { return refreshAvailableButton_; }
  bool autoRefresh() const { return autoRefresh_; }
  bool refreshAvailable() const { return refreshAvailable_; }
  bool failedToLoadDocument() const { return failedToLoadDocument_; }

  // ---- The rebuild and the banner

  // While the screen is away, only remembers that it is due.
  void refreshDocument();
  // The documents to show; starts the version query of the cached ids and
  // the load of the missing ones.
  Documents getDocuments();
  void loadDocumentsWithFolderDocumentIds(const Ids& folderDocumentIds);
  void showDefaultViewerWithDocument(const std::shared_ptr<ZuDocument>& document);
  // Counts the folders and files of the root of the document's share, then
  // shows the document with them; without them when the query fails.
  void loadSharingItemsWithDocument(const std::shared_ptr<ZuDocument>& document);
  // Has the store download the document's media, and rebuilds once it has
  // stored some; the store fetches each medium once per version, so the
  // rebuild's own request stores nothing more.
  void loadImagesForDocument(const std::shared_ptr<ZuDocument>& document);
  void showDefaultViewerWithDocumentFolderCountFileCount(const std::shared_ptr<ZuDocument>& document,
                                                         std::int64_t folderCount, std::int64_t fileCount);
  void showRefreshAvailable();
  void hideRefreshAvailable();
  void onRefreshAvailableButtonPressed();
  void onDocumentLoadingFinished();

 private:
  // Builds the content at once.
  static std::shared_ptr<ZuDocumentViewer> make(Arguments arguments);
  std::weak_ptr<ZuDocumentViewer> weakSelf();
  void onQueryDocumentVersions(const std::vector<std::shared_ptr<ZuFolderDocumentVersion>>& versions);
  void onLoadFolderDocuments(const Documents& loaded);
  void buildRefreshAvailableButton();
  // The expired-document banner at the top, or none.
  std::shared_ptr<UIView> expiredDocumentBanner() const;
  void showActiveView(const std::shared_ptr<UIView>& view, CGFloat top);
  // The media viewer of the document's type for the container's view type,
  // or none; `shown` says whether the type has one, so that the renderer is
  // not used instead (a music album in a container of another view type
  // shows nothing). The lists of view type 3 take every document.
  std::shared_ptr<UIView> mediaViewerForDocument(const std::shared_ptr<ZuDocument>& document, bool& shown);
  // The media viewers read pictures and sounds from their elements: the
  // store keeps what it downloaded beside the document, by element id.
  void putStoredMediaIntoElements(const ZuDocument& document) const;

  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentTopic> documentTopic_;
  Style style_;
  std::int32_t viewType_ = 0;
  std::int32_t documentPostType_ = 0;
  std::string folderId_;
  std::optional<std::string> folderDocumentObjectId_;
  Ids folderDocumentIds_;
  Ids documentCodes_;
  Documents documents_;
  InsertProperties insertProperties_;
  bool scrollable_ = true;
  bool fullWidthImages_ = true;
  bool showImagesOnly_ = false;
  bool autoRefresh_ = true;
  bool refreshAvailable_ = false;
  bool failedToLoadDocument_ = false;
  // Between viewWillDisappear and the next viewWillAppear.
  bool away_ = false;
  bool rebuildWhenAppearing_ = false;
  CGRect creationFrame_;
  std::shared_ptr<UIButton> refreshAvailableButton_;
  std::shared_ptr<UIView> activeView_;
  std::shared_ptr<ZuDocumentMusicTrackViewer> trackViewer_;
  std::shared_ptr<ZuDocument> selectedDocument_;
  std::shared_ptr<ZuDocumentTopic> selectedDocumentTopic_;
  std::shared_ptr<ZuDocumentElement> selectedDocumentElement_;
  std::weak_ptr<UIViewController> viewController_;
  // Weak: the composition root owns the store.
  std::weak_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuDocumentUpdateManager> updateManager_;
  // The share asked for and its counts once answered: the rebuilds that
  // follow (the document's media landing) reuse them, so one open asks once.
  std::optional<std::string> askedShare_;
  std::optional<std::pair<std::int64_t, std::int64_t>> shareCounts_;
  // The latest rebuild's document, laid out when the share's answer lands.
  std::shared_ptr<ZuDocument> documentWaitingForShare_;
};

#include "documents/ZuDocumentUpdateManager.h"

template <class Listener>
void ZuDocumentViewer::registerUpdateHandler(const std::shared_ptr<Listener>& listener) {
  if (updateManager_) updateManager_->registerUpdateHandlerViewer(listener, true);
}

template <class Listener>
void ZuDocumentViewer::unregisterUpdateHandler(const std::shared_ptr<Listener>& listener) {
  if (updateManager_) updateManager_->unregisterUpdateHandler(listener);
}
