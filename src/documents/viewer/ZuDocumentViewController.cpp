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

std::string loadingTitle() { return ZuVapraSettings::localizedString("Loading"); }

// Hands the container's track choice to the screen without keeping it alive.
class ZuDocumentTrackChoiceForwarder : public ZuDocumentViewerUpdateHandler {
 public:
  explicit ZuDocumentTrackChoiceForwarder(std::weak_ptr<ZuDocumentViewController> screen)
      : screen_(std::move(screen)) {}
  void onDidSelectMusicTrack() override {
    if (auto screen = screen_.lock()) screen->onDidSelectMusicTrack();
  }

 private:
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

ZuDocumentViewController::~ZuDocumentViewController() {
  if (documentManager_ && storeListener_) documentManager_->unregisterUpdateHandler(storeListener_);
}

void ZuDocumentViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  if (documentLinkName_.empty()) documentLinkName_ = loadingTitle();
  view()->setBackgroundColor(style_->backgroundColor());
  setTitle(documentLinkName_);
  loadData();
}

void ZuDocumentViewController::loadData() {
  document_ = documentManager_
                  ? documentManager_->getDocumentWithFolderDocumentIdLoadWhenUnavailable(folderDocumentId_, true)
                  : nullptr;
  if (document_) {
    showDocument();
  } else {
    showLoadingView();
  }
}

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
    // The document is cached now, so its code finds it.
    documentViewer_ = ZuDocumentViewer::
        initWithFrameDocumentCodesFolderIdDocumentTopicInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
            {0, 0, bounds.size.width, bounds.size.height}, {document_->documentCode()}, document_->documentFolderId(),
            documentTopic_, {}, true, true, false, viewType_, true, shared_from_this(), style_);
    if (!viewerListener_) {
      viewerListener_ = std::make_shared<ZuDocumentTrackChoiceForwarder>(
          std::static_pointer_cast<ZuDocumentViewController>(shared_from_this()));
    }
    documentViewer_->registerUpdateHandler(viewerListener_);
  }
  view()->addSubview(documentViewer_);
  hideLoadingView();
  if (mediaRequested_ || !documentManager_) return;
  mediaRequested_ = true;
  std::weak_ptr<ZuDocumentViewController> weak = std::static_pointer_cast<ZuDocumentViewController>(shared_from_this());
  documentManager_->loadImagesForDocumentOnDocumentImagesLoaded(document_, [weak](bool stored) {
    auto self = weak.lock();
    if (!self || !stored || !self->documentViewer_) return;
    if (auto loaded = self->documentManager_->getDocumentWithFolderDocumentId(self->folderDocumentId_)) {
      self->document_ = std::move(loaded);
      self->showDocument();
    }
  });
}

void ZuDocumentViewController::onDidSelectMusicTrack() {
  auto navigation = navigationController();
  auto chosen = documentViewer_ ? documentViewer_->selectedDocument() : nullptr;
  if (!navigation || !chosen) return;
  const auto& track = documentViewer_->selectedDocumentTopic();
  auto player = std::make_shared<ZuDocumentViewController>(
      chosen->folderDocumentId(), track ? track->documentTopicName() : chosen->documentName(), fullWidthImages_,
      autoRefresh_, style_, documentManager_);
  player->setViewTypeDocumentTopic(ZuDocumentViewer::kViewTypeMusicTrack, track);
  navigation->pushViewControllerAnimated(player, true);
}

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
    spinner->setCenter(loadingView_->convertPointFromView(view()->center(), view()->superview().get()));
    loadingView_->addSubview(spinner);
    spinner->startAnimating();
  }
  if (auto button = navigationItem()->rightBarButtonItem()) button->setEnabled(false);
  loadingView_->setHidden(false);
}

void ZuDocumentViewController::hideLoadingView() {
  if (loadingView_) loadingView_->setHidden(true);
  if (auto button = navigationItem()->rightBarButtonItem()) button->setEnabled(true);
}

bool ZuDocumentViewController::navigationShouldPopOnBackButton() {
  return documentViewer_ ? documentViewer_->navigationShouldPopOnBackButton() : true;
}

void ZuDocumentViewController::onLoadFolderDocumentsFolderDocumentIdsException(
    const std::optional<ZuDocumentUpdateHandler::Documents>& /*documents*/,
    const std::optional<ZuDocumentUpdateHandler::Ids>& folderDocumentIds,
    const ZuDocumentUpdateHandler::Error& /*exception*/) {
  if (folderDocumentId_.empty() || !folderDocumentIds) return;
  if (std::find(folderDocumentIds->begin(), folderDocumentIds->end(), folderDocumentId_) == folderDocumentIds->end()) {
    return;
  }
  document_ = documentManager_ ? documentManager_->getDocumentWithFolderDocumentId(folderDocumentId_) : nullptr;
  if (document_) {
    mediaRequested_ = false;  // a new copy may name new media
    showDocument();
    return;
  }
  hideLoadingView();
  ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("ErrorDescriptionDocumentDoesNotExist"));
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ZuDocumentViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  if (loadingView_ && !document_) loadingView_->setHidden(false);
  if (documentViewer_) documentViewer_->viewWillAppear();
  if (!documentManager_) return;
  if (!storeListener_) {
    storeListener_ = std::make_shared<ZuWeakDocumentUpdateHandler<ZuDocumentViewController>>(
        std::static_pointer_cast<ZuDocumentViewController>(shared_from_this()));
  }
  documentManager_->registerUpdateHandler(storeListener_);
}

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
