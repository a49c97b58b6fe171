/*
 * Shows documents in a view, given ready or fetched from the document store by folder document id
 * or by code. The factories all end in make, whose first refreshDocument collects the documents,
 * clears the view and builds a media viewer or default renderers. Replies about versions, loads,
 * images and share counts come back through weak pointers and may start another rebuild or fill in
 * a waiting document. While the hosting screen is away a rebuild is only noted, and viewWillAppear
 * catches up. The id of the document last laid out by a default renderer is kept in the user
 * defaults until the screen disappears.
 */
#include "documents/viewer/ZuDocumentViewer.h"

#include <algorithm>
#include <utility>

#include "app/ZuStatic.h"
#include "app/ZuLokari.h"
#include "content/ZuFolderDocumentVersion.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/ZuDocumentMusicAlbumViewer.h"
#include "documents/media/ZuDocumentMusicTrackViewer.h"
#include "documents/media/ZuDocumentMusicViewer.h"
#include "documents/media/ZuDocumentPhotoViewer.h"
#include "documents/media/ZuDocumentVideoViewer.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentTypedText.h"
#include "documents/viewer/ZuDocumentRefreshAvailableView.h"
#include "files/ZuSharingManager.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIViewController.h"

namespace {

// In seconds, for the banner's way in and its way out alike.
constexpr double kSlideDuration = 0.5;

// Leaves the document and the folder document ids unset, so getDocuments takes its branch for
// codes. The order of the parameters matters: five of them are plain flags or numbers that convert
// into each other without an error.
ZuDocumentViewer::Arguments byCodes(CGRect frame, ZuDocumentViewer::Ids documentCodes, std::string folderId,
                                    std::shared_ptr<ZuDocumentTopic> documentTopic,
                                    ZuDocumentViewer::InsertProperties insertProperties, bool scrollable,
                                    bool fullWidthImages, bool showImagesOnly, std::int32_t viewType,
                                    bool autoRefresh, const ZuDocumentViewer::Host& viewController,
                                    ZuDocumentViewer::Style style) {
  ZuDocumentViewer::Arguments arguments;
  arguments.frame = frame;
  arguments.documentCodes = std::move(documentCodes);
  arguments.folderId = std::move(folderId);
  arguments.documentTopic = std::move(documentTopic);
  arguments.insertProperties = std::move(insertProperties);
  arguments.scrollable = scrollable;
  arguments.fullWidthImages = fullWidthImages;
  arguments.showImagesOnly = showImagesOnly;
  arguments.viewType = viewType;
  arguments.autoRefresh = autoRefresh;
  arguments.viewController = viewController;
  arguments.style = std::move(style);
  return arguments;
}

// The store of the composition root, when it has one yet.
std::shared_ptr<ZuDocumentManager> rootDocumentManager() {
  // Asks whether there is a root before fetching it, so a viewer made without one gets a null
  // store and finds no documents by id or code.
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  return root ? root->getDocumentManager() : nullptr;
}

}  // namespace

// ---- Creation

std::shared_ptr<ZuDocumentViewer> ZuDocumentViewer::make(Arguments arguments) {
  // Construction and first build are two steps because refreshDocument hands out weak pointers to
  // the viewer. These come from shared_from_this, which throws until a shared_ptr owns the object,
  // so the constructor cannot do the build itself.
  auto viewer = std::make_shared<ZuDocumentViewer>(Passkey{}, std::move(arguments));
  viewer->refreshDocument();
  return viewer;
}

// The fullest form by code. The codes are looked up within the one folder id, and those the store
// lacks are left out.
std::shared_ptr<ZuDocumentViewer> ZuDocumentViewer::
    initWithFrameDocumentCodesFolderIdDocumentTopicInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
        CGRect frame, Ids documentCodes, std::string folderId, std::shared_ptr<ZuDocumentTopic> documentTopic,
        InsertProperties insertProperties, bool scrollable, bool fullWidthImages, bool showImagesOnly,
        std::int32_t viewType, bool autoRefresh, const Host& viewController, Style style) {
  return make(byCodes(frame, std::move(documentCodes), std::move(folderId), std::move(documentTopic),
                      std::move(insertProperties), scrollable, fullWidthImages, showImagesOnly, viewType, autoRefresh,
                      viewController, std::move(style)));
}

// One code with an empty folder id and no topic.
std::shared_ptr<ZuDocumentViewer> ZuDocumentViewer::
    initWithFrameDocumentCodeInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
        CGRect frame, std::string documentCode, InsertProperties insertProperties, bool scrollable,
        bool fullWidthImages, bool showImagesOnly, std::int32_t viewType, bool autoRefresh,
        const Host& viewController, Style style) {
  return make(byCodes(frame, {std::move(documentCode)}, "", nullptr, std::move(insertProperties), scrollable,
                      fullWidthImages, showImagesOnly, viewType, autoRefresh, viewController, std::move(style)));
}

std::shared_ptr<ZuDocumentViewer> ZuDocumentViewer::
    initWithFrameDocumentCodeFolderIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
        CGRect frame, std::string documentCode, std::string folderId, InsertProperties insertProperties,
        bool scrollable, bool fullWidthImages, bool showImagesOnly, std::int32_t viewType, bool autoRefresh,
        const Host& viewController, Style style) {
  return make(byCodes(frame, {std::move(documentCode)}, std::move(folderId), nullptr, std::move(insertProperties),
                      scrollable, fullWidthImages, showImagesOnly, viewType, autoRefresh, viewController,
                      std::move(style)));
}

// For several codes without a topic or properties to insert.
std::shared_ptr<ZuDocumentViewer> ZuDocumentViewer::
    initWithFrameDocumentCodesFolderIdScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
        CGRect frame, Ids documentCodes, std::string folderId, bool scrollable, bool fullWidthImages,
        bool showImagesOnly, std::int32_t viewType, bool autoRefresh, const Host& viewController, Style style) {
  return make(byCodes(frame, std::move(documentCodes), std::move(folderId), nullptr, {}, scrollable, fullWidthImages,
                      showImagesOnly, viewType, autoRefresh, viewController, std::move(style)));
}

std::shared_ptr<ZuDocumentViewer> ZuDocumentViewer::
    initWithFrameDocumentCodeFolderIdDocumentTopicScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
        CGRect frame, std::string documentCode, std::string folderId, std::shared_ptr<ZuDocumentTopic> documentTopic,
        bool scrollable, bool fullWidthImages, bool showImagesOnly, std::int32_t viewType, bool autoRefresh,
        const Host& viewController, Style style) {
  return make(byCodes(frame, {std::move(documentCode)}, std::move(folderId), std::move(documentTopic), {},
                      scrollable, fullWidthImages, showImagesOnly, viewType, autoRefresh, viewController,
                      std::move(style)));
}

// The other factories by id or by document come here. View type and autoRefresh are not parameters
// and keep the defaults of Arguments. When both an id and a document are given, the document is
// what getDocuments returns.
std::shared_ptr<ZuDocumentViewer> ZuDocumentViewer::
    initWithFrameFolderDocumentIdDocumentInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
        CGRect frame, std::string folderDocumentId, std::shared_ptr<ZuDocument> document,
        InsertProperties insertProperties, bool scrollable, bool fullWidthImages, bool showImagesOnly,
        const Host& viewController, Style style) {
  Arguments arguments;
  arguments.frame = frame;
  // An empty id stays out of the list; otherwise getDocuments would count it as missing and ask
  // the store to load it.
  if (!folderDocumentId.empty()) arguments.folderDocumentIds = {std::move(folderDocumentId)};
  arguments.document = std::move(document);
  arguments.insertProperties = std::move(insertProperties);
  arguments.scrollable = scrollable;
  arguments.fullWidthImages = fullWidthImages;
  arguments.showImagesOnly = showImagesOnly;
  arguments.viewController = viewController;
  arguments.style = std::move(style);
  return make(std::move(arguments));
}

std::shared_ptr<ZuDocumentViewer> ZuDocumentViewer::
    initWithFrameFolderDocumentIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
        CGRect frame, std::string folderDocumentId, InsertProperties insertProperties, bool scrollable,
        bool fullWidthImages, bool showImagesOnly, const Host& viewController, Style style) {
  return initWithFrameFolderDocumentIdDocumentInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
      frame, std::move(folderDocumentId), nullptr, std::move(insertProperties), scrollable, fullWidthImages,
      showImagesOnly, viewController, std::move(style));
}

// The three flags passed on mean scrollable, full-width images and not images only.
std::shared_ptr<ZuDocumentViewer> ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesViewControllerStyle(
    CGRect frame, std::string folderDocumentId, InsertProperties insertProperties, const Host& viewController,
    Style style) {
  return initWithFrameFolderDocumentIdDocumentInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
      frame, std::move(folderDocumentId), nullptr, std::move(insertProperties), true, true, false, viewController,
      std::move(style));
}

// With the document in hand getDocuments does not consult the store, so neither a version query
// nor a load starts for it.
std::shared_ptr<ZuDocumentViewer> ZuDocumentViewer::initWithFrameDocumentInsertPropertiesViewControllerStyle(
    CGRect frame, std::shared_ptr<ZuDocument> document, InsertProperties insertProperties, const Host& viewController,
    Style style) {
  return initWithFrameFolderDocumentIdDocumentInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
      frame, "", std::move(document), std::move(insertProperties), true, true, false, viewController,
      std::move(style));
}

// Keeps the creation frame apart from the view's own frame, because showActiveView changes the
// latter and later rebuilds still need the first size. The host is held weakly, as the host
// normally owns the viewer and a strong pointer would keep both alive.
ZuDocumentViewer::ZuDocumentViewer(Passkey, Arguments arguments)
    : UIView(arguments.frame),
      document_(std::move(arguments.document)),
      documentTopic_(std::move(arguments.documentTopic)),
      style_(arguments.style ? std::move(arguments.style) : ZuDocumentViewerStyle::defaultStyle()),
      viewType_(arguments.viewType),
      folderId_(std::move(arguments.folderId)),
      folderDocumentIds_(std::move(arguments.folderDocumentIds)),
      documentCodes_(std::move(arguments.documentCodes)),
      insertProperties_(std::move(arguments.insertProperties)),
      scrollable_(arguments.scrollable),
      fullWidthImages_(arguments.fullWidthImages),
      showImagesOnly_(arguments.showImagesOnly),
      autoRefresh_(arguments.autoRefresh),
      creationFrame_(arguments.frame),
      viewController_(arguments.viewController),
      documentManager_(rootDocumentManager()),
      updateManager_(std::make_shared<ZuDocumentUpdateManager>()) {
  setBackgroundColor(style_->backgroundColor());
  // A scrollable viewer fills its host's room and follows it, as when the
  // host is placed below its bars after the viewer was made.
  if (scrollable_) setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
}

ZuDocumentViewer::~ZuDocumentViewer() = default;

// For callbacks that may run after the viewer is gone: they lock it and drop the reply when that
// gives null. Not usable in the constructor.
std::weak_ptr<ZuDocumentViewer> ZuDocumentViewer::weakSelf() {
  return std::static_pointer_cast<ZuDocumentViewer>(shared_from_this());
}

// Null when nothing is shown and also when the active view is a media viewer, so the forwarding
// methods below do nothing in both cases.
std::shared_ptr<ZuDocumentDefaultViewer> ZuDocumentViewer::activeRenderer() const {
  return std::dynamic_pointer_cast<ZuDocumentDefaultViewer>(activeView_);
}

bool ZuDocumentViewer::imagesLoading() const {
  auto renderer = activeRenderer();
  return renderer && renderer->imagesLoading();
}

// ---- Getting the documents

ZuDocumentViewer::Documents ZuDocumentViewer::getDocuments() {
  // A document given or loaded earlier takes precedence over codes and ids, and nothing is asked
  // of the store.
  if (document_) return {document_};
  Documents documents;
  auto store = documentManager();
  if (!store) return documents;
  // By code only what the store holds is returned: a code without a document is skipped, and no
  // load or version query is started.
  if (!documentCodes_.empty()) {
    for (const auto& code : documentCodes_) {
      if (auto document = store->getDocumentWithDocumentCodeFolderId(code, folderId_)) {
        documents.push_back(std::move(document));
      }
    }
    return documents;
  }
  // By id the call also starts requests. With ids A and B and only A in the store, it returns A,
  // asks for A's version on the server and starts loading B; the replies arrive through the two
  // callbacks below.
  Ids available;
  Ids missing;
  for (const auto& id : folderDocumentIds_) {
    if (auto document = store->getDocumentWithFolderDocumentId(id)) {
      documents.push_back(std::move(document));
      available.push_back(id);
    } else {
      missing.push_back(id);
    }
  }
  if (!available.empty()) {
    store->queryDocumentVersionsWithFolderDocumentIdsOnQueryDocumentVersions(
        available, [weak = weakSelf()](const ZuDocumentManager::Versions& versions, const ZuDocumentManager::Error& error) {
          // A failed version query leaves the cached version on screen.
          if (auto self = weak.lock(); self && !error) self->onQueryDocumentVersions(versions);
        });
  }
  if (!missing.empty()) loadDocumentsWithFolderDocumentIds(missing);
  return documents;
}

// Loads again what the server has in a later version than the one shown. With version 1 on screen,
// an answer of 2 loads the document, while 1 or 0 does nothing. An id goes into the list once even
// if the answer or the shown documents repeat it.
void ZuDocumentViewer::onQueryDocumentVersions(const std::vector<std::shared_ptr<ZuFolderDocumentVersion>>& versions) {
  Ids newer;
  for (const auto& version : versions) {
    if (!version) continue;
    for (const auto& shown : documents_) {
      if (shown->folderDocumentId() == version->folderDocumentId() &&
          version->documentVersionNumber() > shown->documentVersionNumber() &&
          std::find(newer.begin(), newer.end(), version->folderDocumentId()) == newer.end()) {
        newer.push_back(version->folderDocumentId());
      }
    }
  }
  if (!newer.empty()) loadDocumentsWithFolderDocumentIds(newer);
}

// Used both for ids the store lacks and for newer versions, so the reply handler has to tell the
// two apart by whether anything is on screen.
void ZuDocumentViewer::loadDocumentsWithFolderDocumentIds(const Ids& folderDocumentIds) {
  auto store = documentManager();
  if (!store) return;
  store->loadDocumentsWithFolderDocumentIdsOnLoadFolderDocuments(
      folderDocumentIds, [weak = weakSelf()](const Documents& loaded, const ZuDocumentManager::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        // A failed load leaves what is on screen.
        if (error) {
          ZuSystemLog::write("Failed to load document: " + error->reason());
          return;
        }
        self->onLoadFolderDocuments(loaded);
      });
}

// With nothing on screen the first loaded document becomes document_ and is built at once; from
// then on getDocuments returns it directly. With documents on screen the reply counts only when it
// brings a later version of one of them.
void ZuDocumentViewer::onLoadFolderDocuments(const Documents& loaded) {
  if (documents_.empty()) {
    if (loaded.empty() || !loaded.front()) return;
    document_ = loaded.front();
    refreshDocument();
    return;
  }
  for (const auto& document : loaded) {
    if (!document) continue;
    for (const auto& shown : documents_) {
      // Strictly greater, so a reply with the version already shown causes neither a rebuild nor a
      // banner.
      if (shown->folderDocumentId() == document->folderDocumentId() &&
          document->documentVersionNumber() > shown->documentVersionNumber()) {
        // Set before the call, which reads it to decide on the banner. One newer document is
        // enough, hence the return: a second would only ask for the same rebuild or banner.
        refreshAvailable_ = true;
        onDocumentLoadingFinished();
        return;
      }
    }
  }
}

// A viewer that refreshes itself rebuilds straight away. Any other leaves the reader's page alone
// and offers the banner, and the rebuild then waits for the tap.
void ZuDocumentViewer::onDocumentLoadingFinished() {
  if (autoRefresh_) {
    refreshDocument();
  } else if (refreshAvailable_) {
    showRefreshAvailable();
  }
}

// ---- The rebuild

void ZuDocumentViewer::refreshDocument() {
  // A reply that lands after the screen left must not mark its document opened again.
  if (away_) {
    // However many replies come in while the screen is away, they leave one flag and so cause one
    // rebuild in viewWillAppear.
    rebuildWhenAppearing_ = true;
    return;
  }
  // Collected before anything is taken down, so that when nothing is found the method returns with
  // the present views still in place. For ids this also sends a new version query on each rebuild.
  documents_ = getDocuments();
  if (documents_.empty()) {
    ZuSystemLog::write("Failed to load document");
    failedToLoadDocument_ = true;
    return;
  }
  failedToLoadDocument_ = false;
  // Text being typed is the person's answer: the field's own end of editing
  // stores it before the renderer goes, and the new renderer's field shows
  // it while its write is under way.
  auto typed = ZuDocumentTypedText::typedTextInputInView(*this);
  endEditing(true);
  if (typed) typed->readText();
  // The old renderer is told it disappears while it is still in the view, before the pointer and
  // the subviews go.
  if (auto renderer = activeRenderer()) renderer->viewWillDisappear();
  activeView_.reset();
  while (!subviews().empty()) subviews().back()->removeFromSuperview();
  // The button went with the other subviews, so its pointer must go too, or showRefreshAvailable
  // would animate a view that is no longer on screen. Clearing the waiting document keeps a share
  // reply from adding a renderer for the old build; the loop below sets it again where needed.
  refreshAvailableButton_.reset();
  documentWaitingForShare_.reset();
  // Added before the document's views and so beneath them; showRefreshAvailable brings it to the
  // front.
  if (!autoRefresh_) buildRefreshAvailableButton();

  trackViewer_.reset();
  // The loop runs over a copy, because a callback answered within the loop may enter
  // refreshDocument again and replace documents_.
  const Documents documents = documents_;
  // A document that waits for its share's counts is laid out, and told, later.
  bool waitsForShare = false;
  for (const auto& document : documents) {
    // Runs on each rebuild, and its reply may cause the next one. The chain ends with the reply
    // that reports nothing stored.
    loadImagesForDocument(document);
    bool hasMediaType = false;
    // The first media viewer takes the whole view and ends the loop. In a list that loses nothing,
    // as the list viewers are given all of documents_.
    if (auto viewer = mediaViewerForDocument(document, hasMediaType)) {
      showActiveView(viewer, 0);
      return;
    }
    // A media document that got no viewer, such as a music album under a view type the switch does
    // not know, is passed over and not handed to the default renderer.
    if (hasMediaType) continue;
    if (style_->disallowFileSharing()) {
      showDefaultViewerWithDocument(document);
      if (typed) typed->showInView(*this);
      return;
    }
    // A share named by the style replaces the document's own, and it does so before the test
    // below, so a document without a share gets one this way.
    if (style_->fileSharingObjectId() && !style_->fileSharingObjectId()->empty()) {
      document->setFileSharingObjectId(*style_->fileSharingObjectId());
    }
    // A header document is laid out at once even with a share; any other waits until the share's
    // folders and files have been counted.
    if (!document->fileSharingObjectId().empty() && !style_->isHeaderDocument()) {
      waitsForShare = true;
      loadSharingItemsWithDocument(document);
      continue;
    }
    showDefaultViewerWithDocument(document);
  }
  if (typed) typed->showInView(*this);
  // With a document still waiting the listeners are told later, by loadSharingItemsWithDocument,
  // once that document is laid out.
  if (!waitsForShare) updateManager_->fireUIRefreshFinished();
}

// The reply rebuilds only when something was stored, since otherwise the new build would look the
// same as the present one.
void ZuDocumentViewer::loadImagesForDocument(const std::shared_ptr<ZuDocument>& document) {
  auto store = documentManager();
  if (!store) return;
  store->loadImagesForDocumentOnDocumentImagesLoaded(document, [weak = weakSelf()](bool stored) {
    if (auto self = weak.lock(); self && stored) self->refreshDocument();
  });
}

// Lays the document out once the counts of its share are known. askedShare_ is the share last
// asked about and shareCounts_ its answer: asked without counts means a query is under way, asked
// with counts means they can be reused. So the rebuilds that arriving images cause do not each
// send a query.
void ZuDocumentViewer::loadSharingItemsWithDocument(const std::shared_ptr<ZuDocument>& document) {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto sharing = root ? root->getSharingManager() : nullptr;
  // Without a sharing manager no counts can come, so the document is laid out without them and
  // does not wait for ever.
  if (!sharing) {
    showDefaultViewerWithDocument(document);
    updateManager_->fireUIRefreshFinished();
    return;
  }
  const std::string share = document->fileSharingObjectId();
  // Same share as before: use the counts if they are in, or else put this document in the place of
  // the one waiting, so that the pending reply lays out the latest build's.
  if (askedShare_ == share) {
    if (shareCounts_) {
      showDefaultViewerWithDocumentFolderCountFileCount(document, shareCounts_->first, shareCounts_->second);
      updateManager_->fireUIRefreshFinished();
    } else {
      documentWaitingForShare_ = document;
    }
    return;
  }
  // All three are set before the query, so that a reply that came within the call would already
  // find its share and its waiting document.
  askedShare_ = share;
  shareCounts_.reset();
  documentWaitingForShare_ = document;
  sharing->querySharingItemsWithItemPathFolderDocumentObjectIdSkipRowCountMaxRowCountOnQuerySharingItems(
      "", share, 0, -1,
      [weak = weakSelf(), share](const std::optional<ZuSharingManager::Items>& items,
                                 const std::optional<ZuException>& error) {
        auto self = weak.lock();
        // A reply about an earlier share is dropped when another has been asked about since; its
        // counts would belong to the wrong share.
        if (!self || self->askedShare_ != share) return;
        std::int64_t folders = 0;
        std::int64_t files = 0;
        if (error || !items) {
          // A failure is no answer: a later rebuild asks again.
          self->askedShare_.reset();
        } else {
          // Two folders and three files give the pair 2 and 3; an item of neither type counts in
          // neither.
          for (const auto& item : *items) {
            folders += item->itemType() == ZuSharingItem::kFolder ? 1 : 0;
            files += item->itemType() == ZuSharingItem::kFile ? 1 : 0;
          }
          self->shareCounts_.emplace(folders, files);
        }
        // Takes the document out as it reads it, so one reply lays it out once. Null means a
        // rebuild dropped it in the meantime; the counts are kept above for the next one.
        auto waiting = std::exchange(self->documentWaitingForShare_, nullptr);
        if (!waiting) return;
        // Also reached after a failure, with both counts 0, so the document still appears, only
        // without new counts.
        self->showDefaultViewerWithDocumentFolderCountFileCount(waiting, folders, files);
        self->updateManager_->fireUIRefreshFinished();
      });
}

// Null has two meanings that hasMediaType tells apart: false means the document belongs in the
// default renderer, true means a media type for which this view type has no viewer. A music album
// under view type 0 gives null with true, a video book under view type 0 gives null with false.
std::shared_ptr<UIView> ZuDocumentViewer::mediaViewerForDocument(const std::shared_ptr<ZuDocument>& document,
                                                                  bool& hasMediaType) {
  const std::string& type = document->documentTypeCode();
  // Outside its list a video book is a document like any other, whose videos the document screen plays.
  const bool videoList = type == kVideoBook && viewType_ == kViewTypeList;
  hasMediaType = type == kPhotoBook || type == kMusicAlbum || videoList;
  if (!hasMediaType) return nullptr;
  // The list viewers receive all the documents, so each needs its stored media filled in before
  // the viewer is made; the others show only this one.
  if (viewType_ == kViewTypeList) {
    for (const auto& listed : documents_) putStoredMediaIntoElements(*listed);
  } else {
    putStoredMediaIntoElements(*document);
  }
  // A photo book gets its viewer whatever the view type is.
  if (type == kPhotoBook) {
    return ZuDocumentPhotoViewer::initWithFrameDocumentUpdateManager(creationFrame_, document, updateManager_);
  }
  if (videoList) return ZuDocumentVideoViewer::initWithFrameDocumentsUpdateManager(creationFrame_, documents_, updateManager_);
  switch (viewType_) {
    case kViewTypeMusicTrack:
      // Kept in a member of its own besides activeView_, so that stopPlaying can reach the player
      // without knowing what kind of view is active.
      trackViewer_ = ZuDocumentMusicTrackViewer::initWithFrameDocumentDocumentTopicUpdateManager(
          creationFrame_, document, documentTopic_, updateManager_);
      return trackViewer_;
    case kViewTypeMusicAlbum:
      return ZuDocumentMusicAlbumViewer::initWithFrameDocumentUpdateManager(creationFrame_, document, updateManager_);
    case kViewTypeList:
      return ZuDocumentMusicViewer::initWithFrameDocumentsUpdateManager(creationFrame_, documents_, updateManager_);
    default:
      return nullptr;
  }
}

// Fills in only image and audio elements that are marked loaded but carry no data yet, so data
// already in memory is not fetched again. The document is const here, but its elements are reached
// through pointers and do change. The store's image getter serves the audio elements too.
void ZuDocumentViewer::putStoredMediaIntoElements(const ZuDocument& document) const {
  auto store = documentManager();
  if (!store) return;
  for (const auto& topic : document.documentTopics()) {
    for (const auto& element : topic->documentElements()) {
      const std::int32_t type = element->documentElementType();
      if (element->documentElementData() || !element->documentElementLoaded() ||
          (type != ZuDocumentElement::kImage && type != kAudioElement)) {
        continue;
      }
      element->setDocumentElementData(store->getImageWithDocumentElementId(element->documentElementId()));
    }
  }
}

// Does nothing unless the track player is the view shown; a rebuild clears the pointer.
void ZuDocumentViewer::stopPlaying() {
  if (trackViewer_) trackViewer_->stop();
}

// Places the button just above the viewer's top edge, hidden, so that showRefreshAvailable only
// has to slide it down to 0. The banner inside it draws the message, which is why the button's own
// title is empty.
void ZuDocumentViewer::buildRefreshAvailableButton() {
  const CGFloat width = creationFrame_.size.width;
  auto banner = std::make_shared<ZuDocumentRefreshAvailableView>(CGRect{0, 0, width, kRefreshAvailableHeight});
  auto button = UIButton::buttonWithType(UIButtonType::Custom);
  button->setFrame({0, -kRefreshAvailableHeight, width, kRefreshAvailableHeight});
  button->setTitleForState("", UIControlStateNormal);
  button->addSubview(banner);
  button->addTargetActionForControlEvents(weakSelf().lock(), &ZuDocumentViewer::onRefreshAvailableButtonPressed,
                                          UIControlEventTouchUpInside);
  button->setHidden(true);
  addSubview(button);
  refreshAvailableButton_ = std::move(button);
}

// Zero counts leave the style's own counts as they are.
void ZuDocumentViewer::showDefaultViewerWithDocument(const std::shared_ptr<ZuDocument>& document) {
  showDefaultViewerWithDocumentFolderCountFileCount(document, 0, 0);
}

// Null when the style has no text for expired documents, and then no room is taken. Otherwise the
// label keeps 15 points at each side and 8 above and below: in a width of 320 it is 290 wide, and
// a text 34 high makes a banner of 50.
std::shared_ptr<UIView> ZuDocumentViewer::expiredDocumentBanner() const {
  const auto& text = style_->expiredDocumentDescription();
  if (!text || text->empty()) return nullptr;
  const CGFloat width = creationFrame_.size.width;
  auto label = std::make_shared<UILabel>(CGRect{15, 8, width - 30, 0});
  label->setText(*text);
  label->setFont(UIFont::systemFontOfSizeWeight(14, UIFontWeight::Semibold));
  label->setTextColor(UIColor::whiteColor());
  label->setTextAlignment(NSTextAlignment::Center);
  // Zero lifts the limit on lines. It has to be set before sizeThatFits, which would otherwise
  // measure a single line and cut a longer text off.
  label->setNumberOfLines(0);
  label->setHeight(label->sizeThatFits({width - 30, 0}).height);
  auto banner = std::make_shared<UIView>(CGRect{0, 0, width, label->height() + 16});
  banner->setBackgroundColor(UIColor::colorFromHex("b00020"));
  banner->addSubview(label);
  return banner;
}

// Builds one default renderer below the expired banner, if there is one. Each rebuild makes a new
// renderer, so whatever it must know is passed in or set again here.
void ZuDocumentViewer::showDefaultViewerWithDocumentFolderCountFileCount(const std::shared_ptr<ZuDocument>& document,
                                                                         std::int64_t folderCount,
                                                                         std::int64_t fileCount) {
  // Written at layout and emptied in viewWillDisappear, so the stored id follows what is on
  // screen.
  setOpenedFolderDocumentId(document->folderDocumentId());
  if (folderDocumentObjectId_ && !folderDocumentObjectId_->empty()) {
    style_->setFolderDocumentObjectId(*folderDocumentObjectId_);
  }
  // Only counts above 0 are written, so a build without counts does not wipe earlier ones. The
  // style is a shared object, and its other holders see the change.
  if (folderCount > 0) style_->setFileSharingFolderCount(folderCount);
  if (fileCount > 0) style_->setFileSharingFileCount(fileCount);

  CGFloat top = 0;
  if (auto banner = expiredDocumentBanner()) {
    top = banner->height();
    addSubview(banner);
  }
  CGRect frame = creationFrame_;
  // A scrollable document fills the room the viewer has now, which its host
  // may have changed since the viewer was made.
  if (scrollable_) frame.size = bounds().size;
  // The banner's height is taken from the renderer, not added to the view: with a banner of 50 in
  // a room 600 high, the renderer starts at 50 and is 550 high.
  frame.origin.y += top;
  frame.size.height -= top;
  // May be null when the host has gone; the renderer is still made, and only the title is left
  // out.
  auto host = viewController_.lock();
  auto renderer = std::make_shared<ZuDocumentDefaultViewer>(frame, document, scrollable_, fullWidthImages_,
                                                             showImagesOnly_, autoRefresh_, insertProperties_,
                                                             viewType_, host, documentManager(), style_);
  if (host) {
    auto item = host->navigationItem();
    // A title already there is kept, so a rebuild or a second document does not replace the one
    // the host has chosen.
    if (!item->title() || item->title()->empty()) item->setTitle(document->documentName());
  }
  // The sender belongs to the new renderer, so the type set earlier through setDocumentPostType
  // has to be given to it again.
  renderer->sender().setDocumentPostType(documentPostType_);
  if (scrollable_) renderer->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  showActiveView(renderer, top);
}

// Fits the viewer's height to its content, for example 50 of banner and 550 of renderer to 600.
// The own frame is set before the view is added, since resizing a parent afterwards would stretch
// a child with a flexible height.
void ZuDocumentViewer::showActiveView(const std::shared_ptr<UIView>& view, CGFloat top) {
  CGRect frame = this->frame();
  frame.size.height = top + view->height();
  setFrame(frame);
  activeView_ = view;
  addSubview(view);
}

// ---- The refresh-available banner

void ZuDocumentViewer::showRefreshAvailable() {
  // There is no button in a viewer that refreshes itself, nor before the first successful build.
  if (!refreshAvailableButton_) return;
  bringSubviewToFront(refreshAvailableButton_);
  refreshAvailableButton_->setHidden(false);
  UIView::animateWithDurationAnimations(kSlideDuration, [this] {
    refreshAvailableButton_->setOriginY(0);
    if (activeView_) {
      // Moved down and shortened by the same amount, so the lower edge stays where it was and the
      // end of the page can still be reached.
      activeView_->setOriginY(activeView_->originY() + kRefreshAvailableHeight);
      activeView_->setHeight(activeView_->height() - kRefreshAvailableHeight);
    }
  });
}

// The tap only starts the slide; the rebuild follows in its completion.
void ZuDocumentViewer::onRefreshAvailableButtonPressed() { hideRefreshAvailable(); }

// Slides the banner out and gives the view its height back. The animation block runs within the
// call and can use this, but the completion runs after the slide, when the viewer may be gone, so
// it holds a weak pointer.
void ZuDocumentViewer::hideRefreshAvailable() {
  if (!refreshAvailableButton_) return;
  UIView::animateWithDurationAnimationsCompletion(
      kSlideDuration,
      [this] {
        refreshAvailableButton_->setOriginY(-kRefreshAvailableHeight);
        if (activeView_) {
          activeView_->setOriginY(0);
          activeView_->setHeight(activeView_->height() + kRefreshAvailableHeight);
        }
      },
      [weak = weakSelf()](bool) {
        auto self = weak.lock();
        // A rebuild during the slide may have removed the button, and then there is nothing left
        // to finish.
        if (!self || !self->refreshAvailableButton_) return;
        self->refreshAvailableButton_->setHidden(true);
        self->refreshAvailable_ = false;
        // Comes last, because it removes the button and all other views; started earlier it would
        // cut the slide short.
        self->refreshDocument();
      });
}

// ---- For the hosting screen

void ZuDocumentViewer::viewWillAppear() {
  // Cleared before the rebuild, or refreshDocument would only set its flag again. The renderer is
  // fetched after the rebuild, so that the new one is told it appears and not the one just
  // removed.
  away_ = false;
  if (rebuildWhenAppearing_) {
    rebuildWhenAppearing_ = false;
    refreshDocument();
  }
  if (auto renderer = activeRenderer()) renderer->viewWillAppear();
}

void ZuDocumentViewer::viewWillDisappear() {
  // From here on replies only mark a rebuild, so none of them can write an opened id after the
  // line below has emptied it.
  away_ = true;
  setOpenedFolderDocumentId("");
  if (auto renderer = activeRenderer()) renderer->viewWillDisappear();
}

// Lets go of the documents, the views, the host, the style and both managers, together with the
// ids and codes, so nothing is left to build from again. For a screen that is leaving for good;
// one that is only covered uses viewWillDisappear.
void ZuDocumentViewer::reset() {
  if (auto renderer = activeRenderer()) {
    renderer->reset();
    renderer->removeFromSuperview();
  }
  document_.reset();
  documentTopic_.reset();
  // Resets the document objects themselves and not just this list, so any other holder of the same
  // pointers sees them emptied.
  for (const auto& document : documents_) document->reset();
  documents_.clear();
  if (trackViewer_) trackViewer_->removeFromSuperview();
  trackViewer_.reset();
  // Removes a media viewer, which the renderer branch above did not cover; for a renderer already
  // removed it has no effect.
  if (activeView_) activeView_->removeFromSuperview();
  activeView_.reset();
  viewController_.reset();
  documentManager_.reset();
  updateManager_.reset();
  style_.reset();
  folderId_.clear();
  folderDocumentObjectId_.reset();
  folderDocumentIds_.clear();
  documentCodes_.clear();
  insertProperties_.clear();
}

namespace {

// Takes the last subview until none is left, as each removal changes the list and would upset a
// loop over it. The local pointer keeps the subview alive while its own children are removed.
void removeAllViewsFromView(UIView& view) {
  while (!view.subviews().empty()) {
    auto subview = view.subviews().back();
    removeAllViewsFromView(*subview);
    subview->removeFromSuperview();
  }
}

}  // namespace

// Empties the view tree only. The documents, ids and pointers stay, so a later refreshDocument can
// build the view again.
void ZuDocumentViewer::clearDocument() { removeAllViewsFromView(*this); }

// Kept for the renderers of later rebuilds and passed on to the present one, if there is one.
void ZuDocumentViewer::setDocumentPostType(std::int32_t documentPostType) {
  documentPostType_ = documentPostType;
  if (auto renderer = activeRenderer()) renderer->sender().setDocumentPostType(documentPostType);
}

// Without a default renderer, as under a media viewer, nothing holds the reader back and the
// answer is yes.
bool ZuDocumentViewer::navigationShouldPopOnBackButton() {
  auto renderer = activeRenderer();
  return renderer ? renderer->navigationShouldPopOnBackButton() : true;
}

// Reaches only the renderer shown at the moment and is not remembered for a later one; the same
// holds for the location answer below.
void ZuDocumentViewer::onRegisteredForPushNotifications() {
  if (auto renderer = activeRenderer()) renderer->onRegisteredForPushNotifications();
}

void ZuDocumentViewer::onRequestedAuthorizationForLocationUpdates(bool granted) {
  if (auto renderer = activeRenderer()) renderer->onRequestedAuthorizationForLocationUpdates(granted);
}

// Needs a renderer to be there: the callback is handed on and not stored in the viewer.
void ZuDocumentViewer::setOnUpdatedHeight(OnUpdatedHeight onUpdatedHeight) {
  if (auto renderer = activeRenderer()) renderer->setOnUpdatedHeight(std::move(onUpdatedHeight));
}

// One value for the whole app, so the viewer that wrote last decides it. The user defaults outlast
// the process, and an empty id stands for no document open.
void ZuDocumentViewer::setOpenedFolderDocumentId(const std::string& folderDocumentId) {
  NSUserDefaults::standardUserDefaults()->setObjectForKey(folderDocumentId, kOpenedFolderDocumentIdKey);
}

// Gives the same empty string when nothing was ever written as when the last screen left, so
// callers have one case to test.
std::string ZuDocumentViewer::getOpenedFolderDocumentId() {
  return NSUserDefaults::standardUserDefaults()->stringForKey(kOpenedFolderDocumentIdKey).value_or("");
}
