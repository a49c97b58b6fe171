/*
 * Shows a folder document, or a list of documents of one type, in a viewer that is built anew when
 * a new copy or its media arrive. Loading asks the store first; a document it lacks leaves a
 * spinner up until the store's listener reports it. Showing a document also requests its images,
 * and their arrival shows it again, with mediaRequested_ keeping that from going round for ever.
 * The listener is registered when the screen appears and dropped once it has left the navigation
 * stack. Choices made in a media viewer push another screen of this same class.
 */
#include "documents/viewer/ZuDocumentViewController.h"

#include <algorithm>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/internal/ZuWeakDocumentUpdateHandler.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// Doubles as a marker: showDocument() compares the title with this text to tell whether the
// document's own name must still replace it.
std::string loadingTitle() { return ZuVapraSettings::localizedString("Loading"); }

// Hands the container's media choices to the screen without keeping it alive.
class ZuDocumentMediaChoiceForwarder : public ZuDocumentViewerUpdateHandler {
 public:
  explicit ZuDocumentMediaChoiceForwarder(std::weak_ptr<ZuDocumentViewController> screen)
      : screen_(std::move(screen)) {}
  void onDidSelectMusicTrack() override {
    if (auto screen = screen_.lock()) screen->onDidSelectMusicTrack();
  }
  void onDidSelectMusicAlbum() override {
    if (auto screen = screen_.lock()) screen->onDidSelectMusicAlbum();
  }
  void onDidSelectVideo() override {
    if (auto screen = screen_.lock()) screen->onDidSelectVideo();
  }

 private:
  // Weak because the screen holds this forwarder in viewerListener_; a strong pointer back would
  // keep both alive.
  std::weak_ptr<ZuDocumentViewController> screen_;
};

}  // namespace

ZuDocumentViewController::ZuDocumentViewController(std::string folderDocumentId, std::string documentLinkName,
                                                   bool fullWidthImages, bool autoRefresh,
                                                   std::shared_ptr<ZuDocumentViewerStyle> style,
                                                   std::shared_ptr<ZuDocumentManager> documentManager)
    : documentManager_(std::move(documentManager)),
      style_(style ? std::move(style) : ZuDocumentViewerStyle::defaultStyle()),
      folderDocumentId_(std::move(folderDocumentId)),
      documentLinkName_(std::move(documentLinkName)),
      fullWidthImages_(fullWidthImages),
      autoRefresh_(autoRefresh) {}

// Covers a screen destroyed while still registered. It passes the stored listener, since
// shared_from_this() no longer works in a destructor.
ZuDocumentViewController::~ZuDocumentViewController() {
  if (documentManager_ && storeListener_) documentManager_->unregisterUpdateHandler(storeListener_);
}

// Chooses between list, track list and plain document. A video book always opens as a list, a
// music album only when the folder has several: two albums give a list titled with the folder's
// name, one album gives its tracks under its own name. An empty folder name falls back to the
// document's name. The listed ids keep the folder's order.
std::shared_ptr<ZuDocumentViewController> ZuDocumentViewController::screenForDocumentInFolder(
    const FolderDocument& document, const std::vector<FolderDocument>& folderDocuments, const std::string& folderName,
    std::shared_ptr<ZuDocumentViewerStyle> style, std::shared_ptr<ZuDocumentManager> documentManager) {
  const std::string& type = document.documentTypeCode;
  std::vector<std::string> listed;
  for (const auto& sibling : folderDocuments) {
    if (sibling.documentTypeCode == type) listed.push_back(sibling.folderDocumentId);
  }
  const bool list = type == ZuDocumentViewer::kVideoBook || (type == ZuDocumentViewer::kMusicAlbum && listed.size() > 1);
  auto screen = std::make_shared<ZuDocumentViewController>(
      document.folderDocumentId, list && !folderName.empty() ? folderName : document.documentName, true, true,
      std::move(style), std::move(documentManager));
  if (list) {
    screen->setViewTypeDocumentTopic(ZuDocumentViewer::kViewTypeList, nullptr);
    screen->setListedFolderDocumentIds(std::move(listed));
  } else if (type == ZuDocumentViewer::kMusicAlbum) {
    // A music album shows nothing as a document: it opens as its list of tracks.
    screen->setViewTypeDocumentTopic(ZuDocumentViewer::kViewTypeMusicAlbum, nullptr);
  }
  return screen;
}

bool ZuDocumentViewController::opensInMediaViewer(const std::string& documentTypeCode) {
  return documentTypeCode == ZuDocumentViewer::kVideoBook || documentTypeCode == ZuDocumentViewer::kMusicAlbum;
}

// The title must be settled before loadData(), which may show the document at once and then
// replaces the loading text with the document's name.
void ZuDocumentViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  if (documentLinkName_.empty()) documentLinkName_ = loadingTitle();
  view()->setBackgroundColor(style_->backgroundColor());
  setTitle(documentLinkName_);
  loadData();
}

// A document already in the store is shown straight away. Otherwise the spinner stays until
// onLoadFolderDocumentsFolderDocumentIdsException() hears of this id.
void ZuDocumentViewController::loadData() {
  document_ = documentManager_
                  ? documentManager_->getDocumentWithFolderDocumentIdLoadWhenUnavailable(folderDocumentId_, true)
                  : nullptr;
  // The list shows the others once they are in the store.
  for (const auto& id : listedFolderDocumentIds_) {
    // The screen's own document was asked for above, so it is skipped here.
    if (documentManager_ && id != folderDocumentId_) {
      documentManager_->getDocumentWithFolderDocumentIdLoadWhenUnavailable(id, true);
    }
  }
  if (document_) {
    showDocument();
  } else {
    showLoadingView();
  }
}

// Needs document_ to be set. It replaces the whole viewer, so it can be called again for each new
// copy. A title given by the caller is kept; only the loading text is replaced.
void ZuDocumentViewController::showDocument() {
  if (documentViewer_) documentViewer_->removeFromSuperview();
  if (documentLinkName_ == loadingTitle()) {
    documentLinkName_ = document_->documentName();
    setTitle(documentLinkName_);
  }
  const CGRect bounds = view()->bounds();
  if (viewType_ == 0) {
    documentViewer_ =
        ZuDocumentViewer::initWithFrameFolderDocumentIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
            {0, 0, bounds.size.width, bounds.size.height}, document_->folderDocumentId(), {}, true, true, false,
            shared_from_this(), style_);
  } else {
    // The documents are cached now, so their codes find them.
    documentViewer_ = ZuDocumentViewer::
        initWithFrameDocumentCodesFolderIdDocumentTopicInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
            {0, 0, bounds.size.width, bounds.size.height}, documentCodesShown(), document_->documentFolderId(),
            documentTopic_, {}, true, true, false, viewType_, true, shared_from_this(), style_);
    // One forwarder serves every viewer this screen builds, but each new viewer has to be given it
    // again.
    if (!viewerListener_) {
      viewerListener_ = std::make_shared<ZuDocumentMediaChoiceForwarder>(
          std::static_pointer_cast<ZuDocumentViewController>(shared_from_this()));
    }
    documentViewer_->registerUpdateHandler(viewerListener_);
  }
  view()->addSubview(documentViewer_);
  hideLoadingView();
  requestMedia();
}

// Without a list this is just the screen's document. With one, ids the store does not have yet are
// left out and the rest keep their order, so the list grows as documents arrive.
std::vector<std::shared_ptr<ZuDocument>> ZuDocumentViewController::documentsShown() const {
  if (listedFolderDocumentIds_.empty() || !documentManager_) return {document_};
  std::vector<std::shared_ptr<ZuDocument>> shown;
  for (const auto& id : listedFolderDocumentIds_) {
    auto listed = id == folderDocumentId_ ? document_ : documentManager_->getDocumentWithFolderDocumentId(id);
    if (listed) shown.push_back(std::move(listed));
  }
  return shown;
}

std::vector<std::string> ZuDocumentViewController::documentCodesShown() const {
  std::vector<std::string> codes;
  for (const auto& shown : documentsShown()) codes.push_back(shown->documentCode());
  return codes;
}

// Asks for the images of each shown document once.
void ZuDocumentViewController::requestMedia() {
  if (!documentManager_) return;
  std::weak_ptr<ZuDocumentViewController> weak = std::static_pointer_cast<ZuDocumentViewController>(shared_from_this());
  for (const auto& shown : documentsShown()) {
    // The insert fails for a document already asked for. Without this check, the showDocument()
    // call in the callback below would request the same images again without end.
    if (!mediaRequested_.insert(shown->folderDocumentId()).second) continue;
    // The images may arrive after the screen is gone, so the callback holds it weakly. It does
    // nothing unless something was stored, and then takes the store's current copy before
    // rebuilding the viewer.
    documentManager_->loadImagesForDocumentOnDocumentImagesLoaded(shown, [weak](bool stored) {
      auto self = weak.lock();
      if (!self || !stored || !self->documentViewer_) return;
      if (auto loaded = self->documentManager_->getDocumentWithFolderDocumentId(self->folderDocumentId_)) {
        self->document_ = std::move(loaded);
        self->showDocument();
      }
    });
  }
}

// The track is a topic of the chosen document and gives the new screen its title; without a topic
// the document's name is used.
void ZuDocumentViewController::onDidSelectMusicTrack() {
  auto chosen = documentViewer_ ? documentViewer_->selectedDocument() : nullptr;
  if (!chosen) return;
  const auto& track = documentViewer_->selectedDocumentTopic();
  pushMediaScreen(chosen, track ? track->documentTopicName() : chosen->documentName(),
                  ZuDocumentViewer::kViewTypeMusicTrack, track);
}

void ZuDocumentViewController::onDidSelectMusicAlbum() {
  auto chosen = documentViewer_ ? documentViewer_->selectedDocument() : nullptr;
  if (chosen) pushMediaScreen(chosen, chosen->documentName(), ZuDocumentViewer::kViewTypeMusicAlbum, nullptr);
}

// View type 0 opens the video as a plain document rather than as a list again.
void ZuDocumentViewController::onDidSelectVideo() {
  auto chosen = documentViewer_ ? documentViewer_->selectedDocument() : nullptr;
  if (chosen) pushMediaScreen(chosen, chosen->documentName(), 0, nullptr);
}

// Does nothing outside a navigation controller. The new screen gets no listed ids, so it shows
// just the chosen document.
void ZuDocumentViewController::pushMediaScreen(const std::shared_ptr<ZuDocument>& document, const std::string& title,
                                               std::int32_t viewType, std::shared_ptr<ZuDocumentTopic> topic) {
  auto navigation = navigationController();
  if (!navigation) return;
  auto screen = std::make_shared<ZuDocumentViewController>(document->folderDocumentId(), title, fullWidthImages_,
                                                           autoRefresh_, style_, documentManager_);
  // Set before the push, because showDocument() reads the view type as soon as the new screen
  // loads its view.
  screen->setViewTypeDocumentTopic(viewType, std::move(topic));
  navigation->pushViewControllerAnimated(screen, true);
}

// The view is built on first use and afterwards only hidden and shown. It starts 20 points below
// the bar's height: a bar of 44 on a view 480 high gives a top of 64 and a height of 416.
void ZuDocumentViewController::showLoadingView() {
  if (!loadingView_) {
    auto navigation = navigationController();
    const CGFloat barHeight = navigation ? navigation->navigationBar()->height() : 0;
    const CGRect bounds = view()->bounds();
    loadingView_ = std::make_shared<UIView>(
        CGRect{0, barHeight + 20, bounds.size.width, bounds.size.height - barHeight - 20});
    loadingView_->setBackgroundColor(KemColor::defaultBackgroundColor());
    (navigation ? navigation->view() : view())->addSubview(loadingView_);
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad
                                                                 ? UIActivityIndicatorViewStyle::WhiteLarge
                                                                 : UIActivityIndicatorViewStyle::Gray);
    spinner->setColor(UIColor::grayColor());
    // The view's centre is given in its superview's coordinates, so it is converted from there
    // into the loading view's.
    spinner->setCenter(loadingView_->convertPointFromView(view()->center(), view()->superview().get()));
    loadingView_->addSubview(spinner);
    spinner->startAnimating();
  }
  // The right-hand button stays disabled until hideLoadingView() enables it again.
  if (auto button = navigationItem()->rightBarButtonItem()) button->setEnabled(false);
  loadingView_->setHidden(false);
}

void ZuDocumentViewController::hideLoadingView() {
  if (loadingView_) loadingView_->setHidden(true);
  if (auto button = navigationItem()->rightBarButtonItem()) button->setEnabled(true);
}

// The viewer may hold the screen back; before there is one, the back button works as usual.
bool ZuDocumentViewController::navigationShouldPopOnBackButton() {
  return documentViewer_ ? documentViewer_->navigationShouldPopOnBackButton() : true;
}

// Goes by the reported ids and by what the store then holds, not by the documents or error passed
// in. A report without ids is ignored.
void ZuDocumentViewController::onLoadFolderDocumentsFolderDocumentIdsException(
    const std::optional<ZuDocumentUpdateHandler::Documents>& /*documents*/,
    const std::optional<ZuDocumentUpdateHandler::Ids>& folderDocumentIds,
    const ZuDocumentUpdateHandler::Error& /*exception*/) {
  if (folderDocumentId_.empty() || !folderDocumentIds) return;
  auto reported = [&folderDocumentIds](const std::string& id) {
    return std::find(folderDocumentIds->begin(), folderDocumentIds->end(), id) != folderDocumentIds->end();
  };
  if (!reported(folderDocumentId_)) {
    // While the screen's own document is still missing, the arrival of others changes nothing;
    // they are picked up when it is shown.
    if (!document_ || !std::any_of(listedFolderDocumentIds_.begin(), listedFolderDocumentIds_.end(), reported)) return;
    // One of the list's other documents arrived: the list shows it.
    std::erase_if(mediaRequested_, reported);
    showDocument();
    return;
  }
  document_ = documentManager_ ? documentManager_->getDocumentWithFolderDocumentId(folderDocumentId_) : nullptr;
  if (document_) {
    std::erase_if(mediaRequested_, reported);  // a new copy may name new media
    showDocument();
    return;
  }
  // The id was reported but the store has no such document, so waiting longer is no use: the user
  // is told and the screen closes.
  hideLoadingView();
  ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("ErrorDescriptionDocumentDoesNotExist"));
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ZuDocumentViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // Brings back the spinner that viewWillDisappear() hid, if the document has still not come.
  if (loadingView_ && !document_) loadingView_->setHidden(false);
  if (documentViewer_) documentViewer_->viewWillAppear();
  if (!documentManager_) return;
  // Created here and not in the constructor, where shared_from_this() cannot be used yet.
  if (!storeListener_) {
    storeListener_ = std::make_shared<ZuWeakDocumentUpdateHandler<ZuDocumentViewController>>(
        std::static_pointer_cast<ZuDocumentViewController>(shared_from_this()));
  }
  documentManager_->registerUpdateHandler(storeListener_);
}

// Playback stops whenever the screen is left, but the rest of the clean-up waits until it is off
// the stack. A screen merely covered by another keeps its viewer and its store listener, so it
// still takes in new copies.
void ZuDocumentViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  // The spinner lies over the whole navigation: not over the next screen,
  // and not left behind.
  if (loadingView_) loadingView_->setHidden(true);
  if (documentViewer_) documentViewer_->stopPlaying();
  if (parentViewController()) return;  // still on the stack
  if (loadingView_) loadingView_->removeFromSuperview();
  if (documentViewer_) {
    // The document is no longer open: a later announcement of it opens it again.
    documentViewer_->viewWillDisappear();
    documentViewer_->reset();
  }
  if (documentManager_ && storeListener_) documentManager_->unregisterUpdateHandler(storeListener_);
}
