#pragma once
// ZuDocumentAdvertisementViewer: a full-screen advertisement. It picks an
// advertisement of a document type through the document store's choice
// (spending one showing), covers the screen with it and counts down from 3
// in a small round badge, one second a step, once the images that the device
// lacked are downloaded; at 0 it hides itself and tells its handler.
// Whatever happens, it closes 5 seconds after it was made.
//
//   auto ad = ZuDocumentAdvertisementViewer::initWithFrameViewControllerDocumentManagerDocumentTypeCodeDocumentLanguagesUpdateHandler(
//       window->bounds(), nullptr, documents, "AdStartup", {1}, appDelegate);
//   window->addSubview(ad);
//   ad->show();                 // nothing when no advertisement was eligible
//
// The view stays in its superview, hidden; the caller removes it if it
// wants to. Its timers end with it, so its superview keeps it until the
// forced close. Main loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"

class NSTimer;
class UILabel;
class UIViewController;
class ZuDocument;
class ZuDocumentAdvertisementViewerUpdateHandler;
class ZuDocumentManager;
class ZuDocumentViewer;
class ZuLoadingView;

class ZuDocumentAdvertisementViewer : public UIView {
  struct Passkey {};

 public:
  // An empty language list means only documents for every language (99999).
  static std::shared_ptr<ZuDocumentAdvertisementViewer>
  initWithFrameViewControllerDocumentManagerDocumentTypeCodeDocumentLanguagesUpdateHandler(
      CGRect frame, const std::shared_ptr<UIViewController>& viewController,
      const std::shared_ptr<ZuDocumentManager>& documentManager, const std::string& documentTypeCode,
      std::vector<std::int32_t> documentLanguages,
      const std::shared_ptr<ZuDocumentAdvertisementViewerUpdateHandler>& updateHandler);
  static std::shared_ptr<ZuDocumentAdvertisementViewer>
  initWithFrameViewControllerDocumentManagerDocumentTypeCodeUpdateHandler(
      CGRect frame, const std::shared_ptr<UIViewController>& viewController,
      const std::shared_ptr<ZuDocumentManager>& documentManager, const std::string& documentTypeCode,
      const std::shared_ptr<ZuDocumentAdvertisementViewerUpdateHandler>& updateHandler);

  ZuDocumentAdvertisementViewer(Passkey, CGRect frame, const std::shared_ptr<UIViewController>& viewController,
                                const std::shared_ptr<ZuDocumentAdvertisementViewerUpdateHandler>& updateHandler);
  ~ZuDocumentAdvertisementViewer() override;

  // Shows the advertisement and, once its images are in, starts the
  // countdown. Nothing without an advertisement or after the forced close.
  void show();
  // Hides the view, brings the screen's navigation bar back and tells the
  // handler.
  void hide();
  // The forced close: from now on show does nothing.
  void hideAndClose();
  // The document viewer laid out its document: starts the countdown when
  // the images are in and none runs.
  void onUIRefreshFinished();
  // Starts the next one-second step; `restart` begins again at 3.
  void resetTimer(bool restart);
  // One step of the countdown.
  void checkTimeShown();

  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }
  const std::shared_ptr<UIView>& timerView() const { return timerView_; }
  const std::shared_ptr<UILabel>& timerLabel() const { return timerLabel_; }
  bool timerStarted() const { return timerStarted_; }
  bool forcedClose() const { return forcedClose_; }

 private:
  static constexpr std::int32_t kTimerMaxCount = 3;

  bool imagesLoading() const;
  // The screen's navigation bar and the status bar: the advertisement covers the whole screen.
  void setBarsHidden(bool hidden);
  // The document viewer of the document, in the place of the one before.
  void makeDocumentViewer();
  // Downloads the document's images; once in, the viewer is made again with
  // them and the countdown may start.
  void loadImages(const std::shared_ptr<ZuDocumentManager>& documentManager);

  std::weak_ptr<UIViewController> viewController_;
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  std::shared_ptr<ZuLoadingView> loadingView_;
  std::shared_ptr<UIView> timerView_;
  std::shared_ptr<UILabel> timerLabel_;
  std::int32_t timerCount_ = 0;
  std::shared_ptr<NSTimer> timer_;
  std::shared_ptr<NSTimer> forcedCloseTimer_;
  bool timerStarted_ = false;
  std::weak_ptr<ZuDocumentAdvertisementViewerUpdateHandler> updateHandler_;
  bool forcedClose_ = false;
  bool imagesRequested_ = false;
  bool hidStatusBar_ = false;
};
