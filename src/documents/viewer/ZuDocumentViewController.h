#pragma once
// ZuDocumentViewController: the screen that opens one document by folder
// document id, full screen inside the app's navigation. It shows the cached
// copy at once, or a spinner overlay while the document store loads it; a
// document the store cannot provide ends in an alert and the screen goes
// back.
//
//   auto screen = std::make_shared<ZuDocumentViewController>(
//       folderDocumentId, row->linkName(), true, true, ZuStatic::getDocumentViewerStyle(), documentManager);
//   navigation->pushViewControllerAnimated(screen, true);
//
// The title is the link name given, or "Loading" (localised) until the
// document is there and then its name. While it is on the navigation stack
// the screen listens to the store (through a weak forwarder). Main thread
// only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "documents/ZuDocumentUpdateHandler.h"
#include "documents/ZuDocumentViewerUpdateHandler.h"
#include "ui/ZuViewController.h"

class ZuDocument;
class ZuDocumentManager;
class ZuDocumentTopic;
class ZuDocumentViewer;
class ZuDocumentViewerStyle;

class ZuDocumentViewController : public ZuViewController {
 public:
  ZuDocumentViewController(std::string folderDocumentId, std::string documentLinkName, bool fullWidthImages,
                           bool autoRefresh, std::shared_ptr<ZuDocumentViewerStyle> style,
                           std::shared_ptr<ZuDocumentManager> documentManager);
  ~ZuDocumentViewController() override;

  // One document of a folder, as a list of the folder shows it.
  struct FolderDocument {
    std::string folderDocumentId;
    std::string documentTypeCode;
    std::string documentName;
  };
  // The screen a document of a folder opens in, whichever list of the
  // folder leads to it: a video book, and a music album among others, as
  // the list of all of the folder's documents of its type under the
  // folder's name (the video book's entries, the music library); a lone
  // music album as its tracks; any other document as itself.
  static std::shared_ptr<ZuDocumentViewController> screenForDocumentInFolder(
      const FolderDocument& document, const std::vector<FolderDocument>& folderDocuments,
      const std::string& folderName, std::shared_ptr<ZuDocumentViewerStyle> style,
      std::shared_ptr<ZuDocumentManager> documentManager);
  // YES for the types that screen shows in a media viewer rather than as a
  // document: a video book and a music album.
  static bool opensInMediaViewer(const std::string& documentTypeCode);

  // Before the screen loads: shows the document in the media viewer of that
  // view type (3 the list of its folder's music library or video book, 5 a
  // music album's tracks, 6 the player of the topic's track) instead of the
  // document screen. A choice in a list or an album opens on a further
  // screen: an album in its tracks, a track in its player, a video book's
  // entry in the document screen, which plays its videos.
  void setViewTypeDocumentTopic(std::int32_t viewType, std::shared_ptr<ZuDocumentTopic> documentTopic) {
    viewType_ = viewType;
    documentTopic_ = std::move(documentTopic);
  }
  std::int32_t viewType() const { return viewType_; }
  // Before the screen loads, for view type 3: the documents of the same
  // folder that the list shows, this one among them, in order.
  void setListedFolderDocumentIds(std::vector<std::string> folderDocumentIds) {
    listedFolderDocumentIds_ = std::move(folderDocumentIds);
  }
  const std::vector<std::string>& listedFolderDocumentIds() const { return listedFolderDocumentIds_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void loadData();
  // The container's announcements of a choice in its media viewer.
  void onDidSelectMusicTrack();
  void onDidSelectMusicAlbum();
  void onDidSelectVideo();
  // Shows the document, and the first time for this copy downloads its
  // media, showing it again once some arrived.
  void showDocument();
  void showLoadingView();
  void hideLoadingView();
  // The container's answer; YES without one.
  bool navigationShouldPopOnBackButton() override;

  // The store finished a load; the screen acts when its id, or one of its
  // list's, is among the reported ones, whether the load failed or not.
  void onLoadFolderDocumentsFolderDocumentIdsException(
      const std::optional<ZuDocumentUpdateHandler::Documents>& documents,
      const std::optional<ZuDocumentUpdateHandler::Ids>& folderDocumentIds,
      const ZuDocumentUpdateHandler::Error& exception);

  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }
  const std::string& folderDocumentId() const { return folderDocumentId_; }
  const std::shared_ptr<ZuDocumentViewerStyle>& style() const { return style_; }
  // As given; the container always shows full-width images and, made by
  // id, refreshes itself.
  bool fullWidthImages() const { return fullWidthImages_; }
  bool autoRefresh() const { return autoRefresh_; }
  // The spinner overlay, once made.
  const std::shared_ptr<UIView>& loadingView() const { return loadingView_; }

 private:
  // This document, or the list's documents that the store holds, in order.
  std::vector<std::shared_ptr<ZuDocument>> documentsShown() const;
  std::vector<std::string> documentCodesShown() const;
  // Downloads the media of each document shown once per copy, showing
  // them again once some arrived.
  void requestMedia();
  void pushMediaScreen(const std::shared_ptr<ZuDocument>& document, const std::string& title, std::int32_t viewType,
                       std::shared_ptr<ZuDocumentTopic> topic);
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  std::shared_ptr<ZuDocumentViewerStyle> style_;
  std::shared_ptr<ZuDocument> document_;
  std::string folderDocumentId_;
  std::string documentLinkName_;
  bool fullWidthImages_;
  bool autoRefresh_;
  std::shared_ptr<UIView> loadingView_;
  std::shared_ptr<ZuDocumentUpdateHandler> storeListener_;
  // The documents whose media were asked for, by folder document id, so
  // that each copy's are asked for once.
  std::set<std::string> mediaRequested_;
  std::vector<std::string> listedFolderDocumentIds_;
  std::int32_t viewType_ = 0;
  std::shared_ptr<ZuDocumentTopic> documentTopic_;
  std::shared_ptr<ZuDocumentViewerUpdateHandler> viewerListener_;
};
