/*
 * Covers the screen with one advertisement, counts down in a badge and hides itself. The factory
 * picks the document, stacks loading view, document viewer and badge from bottom to top, and
 * schedules the forced close. Both show and onUIRefreshFinished may start the countdown once
 * imagesLoading is false, and timerStarted_ keeps them from starting it twice. From there
 * resetTimer and checkTimeShown take turns through a one-shot timer until the count is 0 and hide
 * runs. The forced close ends in hide too, and forcedClose_ then stops show for good.
 */
#include "organisations/ZuDocumentAdvertisementViewer.h"

#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/ZuWeakDocumentViewerUpdateHandler.h"
#include "organisations/ZuDocumentAdvertisementViewerUpdateHandler.h"
#include "organisations/internal/ZuAdvertisementImages.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "settings/KemColor.h"
#include "ui/ZuLoadingView.h"

namespace {

constexpr double kAdvertisementFadeSeconds = 1.0;
constexpr auto kAdvertisementTick = std::chrono::seconds(1);
// Counted from creation, not from show: a view first shown 4 seconds after it was made has 1
// second left.
constexpr auto kAdvertisementForcedClose = std::chrono::seconds(5);
constexpr CGFloat kAdvertisementBadgeSize = 20;

}  // namespace

std::shared_ptr<ZuDocumentAdvertisementViewer>
ZuDocumentAdvertisementViewer::initWithFrameViewControllerDocumentManagerDocumentTypeCodeDocumentLanguagesUpdateHandler(
    CGRect frame, const std::shared_ptr<UIViewController>& viewController,
    const std::shared_ptr<ZuDocumentManager>& documentManager, const std::string& documentTypeCode,
    std::vector<std::int32_t> documentLanguages,
    const std::shared_ptr<ZuDocumentAdvertisementViewerUpdateHandler>& updateHandler) {
  auto view = std::make_shared<ZuDocumentAdvertisementViewer>(Passkey{}, frame, viewController, updateHandler);
  if (documentLanguages.empty()) documentLanguages = {ZuDocument::kNoLanguage};
  const CGRect own{0, 0, frame.size.width, frame.size.height};

  // Added first, so that the document viewer, once there is one, lies over it.
  view->loadingView_ = std::make_shared<ZuLoadingView>(own, viewController, false);
  view->addSubview(view->loadingView_);
  view->loadingView_->show();

  if (documentManager) {
    view->document_ = documentManager->getDocumentWithTypeCodeCheckFrequencyWeightDocumentLanguages(
        documentTypeCode, true, documentLanguages);
  }
  if (view->document_) {
    view->makeDocumentViewer();
    // document_ is set only when there is a store, so documentManager is not null here.
    if (ZuAdvertisementImages::documentLacksImages(*view->document_, *documentManager)) view->loadImages(documentManager);
  }

  const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
  // Placed by the screen's width, not the frame's: on a screen 375 wide the badge runs from 340 to
  // 360, 15 short of the edge.
  view->timerView_ = std::make_shared<UIView>(
      CGRect{screenWidth - 35, 35, kAdvertisementBadgeSize, kAdvertisementBadgeSize});
  view->timerView_->setBackgroundColor(KemColor::defaultBackgroundColor());
  view->timerView_->layer()->setCornerRadius(kAdvertisementBadgeSize / 2);
  view->timerView_->setClipsToBounds(true);
  view->timerView_->setHidden(true);
  view->timerLabel_ = std::make_shared<UILabel>(CGRect{0, 0, kAdvertisementBadgeSize, kAdvertisementBadgeSize});
  view->timerLabel_->setTextColor(KemColor::whiteTextColor());
  view->timerLabel_->setTextAlignment(NSTextAlignment::Center);
  view->timerLabel_->setText(std::to_string(kTimerMaxCount));
  view->timerLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 12));
  view->timerView_->addSubview(view->timerLabel_);
  view->addSubview(view->timerView_);

  // Nothing cancels it but the end of the view.
  std::weak_ptr<ZuDocumentAdvertisementViewer> weak = view;
  // Scheduled even when no document was found, so the handler is still told then, provided the
  // view lives that long.
  view->forcedCloseTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
      kAdvertisementForcedClose, false, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->hideAndClose();
      });
  return view;
}

std::shared_ptr<ZuDocumentAdvertisementViewer>
ZuDocumentAdvertisementViewer::initWithFrameViewControllerDocumentManagerDocumentTypeCodeUpdateHandler(
    CGRect frame, const std::shared_ptr<UIViewController>& viewController,
    const std::shared_ptr<ZuDocumentManager>& documentManager, const std::string& documentTypeCode,
    const std::shared_ptr<ZuDocumentAdvertisementViewerUpdateHandler>& updateHandler) {
  return initWithFrameViewControllerDocumentManagerDocumentTypeCodeDocumentLanguagesUpdateHandler(
      frame, viewController, documentManager, documentTypeCode, {ZuDocument::kNoLanguage}, updateHandler);
}

// The private Passkey type lets make_shared use a public constructor meant for the factory. The
// screen and the handler are held weakly, so the view does not keep them alive.
ZuDocumentAdvertisementViewer::ZuDocumentAdvertisementViewer(
    Passkey, CGRect frame, const std::shared_ptr<UIViewController>& viewController,
    const std::shared_ptr<ZuDocumentAdvertisementViewerUpdateHandler>& updateHandler)
    : UIView(frame), viewController_(viewController), updateHandler_(updateHandler) {
  setHidden(true);
}

// The timer blocks hold the view weakly and would do nothing after this, but a scheduled timer
// would otherwise stay scheduled until it fired.
ZuDocumentAdvertisementViewer::~ZuDocumentAdvertisementViewer() {
  if (timer_) timer_->invalidate();
  if (forcedCloseTimer_) forcedCloseTimer_->invalidate();
}

// Uses shared_from_this, so it cannot be called from the constructor.
void ZuDocumentAdvertisementViewer::makeDocumentViewer() {
  const CGRect own{0, 0, frame().size.width, frame().size.height};
  auto style = ZuDocumentViewerStyle::defaultStyle();
  style->setIsAdvertisement(true);
  auto viewer = ZuDocumentViewer::
      initWithFrameFolderDocumentIdDocumentInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewControllerStyle(
          own, document_->folderDocumentId(), document_, {}, false, true, false, nullptr, style);
  viewer->registerUpdateHandler(std::make_shared<ZuWeakDocumentViewerUpdateHandler<ZuDocumentAdvertisementViewer>>(
      std::static_pointer_cast<ZuDocumentAdvertisementViewer>(shared_from_this())));
  // Below the badge, in the place of the one it replaces.
  if (documentViewer_) {
    // The old viewer marks the place for the new one, so it is removed only after the insertion.
    insertSubviewAboveSubview(viewer, documentViewer_);
    documentViewer_->removeFromSuperview();
  } else {
    addSubview(viewer);
  }
  documentViewer_ = std::move(viewer);
}

void ZuDocumentAdvertisementViewer::loadImages(const std::shared_ptr<ZuDocumentManager>& documentManager) {
  imagesRequested_ = true;
  std::weak_ptr<ZuDocumentAdvertisementViewer> weak =
      std::static_pointer_cast<ZuDocumentAdvertisementViewer>(shared_from_this());
  documentManager->loadImagesForDocumentOnDocumentImagesLoaded(document_, [weak](bool) {
    auto self = weak.lock();
    if (!self) return;
    self->imagesRequested_ = false;
    self->makeDocumentViewer();
    // Called directly because the new viewer got its handler only after it was made, and a layout
    // finished before that would go unheard. If the viewer reports as well, timerStarted_ prevents
    // a second start.
    self->onUIRefreshFinished();
  });
}

void ZuDocumentAdvertisementViewer::show() {
  if (!document_ || forcedClose_) return;
  setBarsHidden(true);
  UIView::animateWithDurationAnimations(kAdvertisementFadeSeconds, [this] { setHidden(false); });
  if (imagesLoading()) return;  // the countdown starts from onUIRefreshFinished
  // The renderer wrote the usage trace of the document when it was made: a
  // second one here would count one showing twice.
  if (timerStarted_) return;
  // A countdown that onUIRefreshFinished has already begun is not restarted; it goes on from its
  // current number.
  resetTimer(true);
}

void ZuDocumentAdvertisementViewer::hide() {
  UIView::animateWithDurationAnimations(kAdvertisementFadeSeconds, [this] { setHidden(true); });
  setBarsHidden(false);
  if (auto handler = updateHandler_.lock()) handler->onAdvertisementShown();
}

void ZuDocumentAdvertisementViewer::hideAndClose() {
  // Set before hide, so that a handler calling show from onAdvertisementShown gets nothing.
  forcedClose_ = true;
  hide();
}

void ZuDocumentAdvertisementViewer::onUIRefreshFinished() {
  if (!imagesLoading() && !timerStarted_) resetTimer(true);
}

// Schedules a single step and drops the pending one, so at most one is waiting. Started at 0
// seconds with 3, the badge shows 2 after one second, 1 after two and 0 after three, when
// checkTimeShown hides the view. With restart false the count is kept.
void ZuDocumentAdvertisementViewer::resetTimer(bool restart) {
  timerStarted_ = true;
  if (timer_) timer_->invalidate();
  if (restart) {
    timerCount_ = kTimerMaxCount;
    timerLabel_->setText(std::to_string(timerCount_));
    timerView_->setHidden(false);
  }
  std::weak_ptr<ZuDocumentAdvertisementViewer> weak =
      std::static_pointer_cast<ZuDocumentAdvertisementViewer>(shared_from_this());
  timer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(kAdvertisementTick, false, [weak](NSTimer&) {
    if (auto self = weak.lock()) self->checkTimeShown();
  });
}

void ZuDocumentAdvertisementViewer::checkTimeShown() {
  --timerCount_;
  timerLabel_->setText(std::to_string(timerCount_));
  if (timerCount_ > 0) {
    resetTimer(false);
    return;
  }
  hide();
  if (timer_) timer_->invalidate();
  // Lets a later show begin again at 3, as long as the forced close has not come.
  timerStarted_ = false;
}

bool ZuDocumentAdvertisementViewer::imagesLoading() const {
  auto renderer = documentViewer_ ? documentViewer_->activeRenderer() : nullptr;
  return imagesRequested_ || (renderer && renderer->imagesLoading());
}

void ZuDocumentAdvertisementViewer::setBarsHidden(bool hidden) {
  auto screen = viewController_.lock();
  // Without a screen or a navigation controller only the status bar is changed.
  if (auto navigation = screen ? screen->navigationController() : nullptr) navigation->setNavigationBarHidden(hidden);
  // The status bar comes back once, and only when this view hid it: the
  // forced close after the countdown's end must not uncover a status bar
  // that a banner hides meanwhile.
  auto application = UIApplication::sharedApplication();
  // A status bar that was already hidden is left alone and not recorded. Otherwise the countdown's
  // end finds hidStatusBar_ true, clears it and brings the bar back; the forced close 5 seconds
  // after creation then finds it false and leaves the bar as it is.
  if (hidden && !application->isStatusBarHidden()) {
    application->setStatusBarHidden(true);
    hidStatusBar_ = true;
  } else if (!hidden && std::exchange(hidStatusBar_, false)) {
    application->setStatusBarHidden(false);
  }
}
