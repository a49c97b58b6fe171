/*
 * Runs one scan from the screen's appearance to its closing. The scanner is made when the view
 * loads, permission is asked when the screen appears, and scanning starts only from the granted
 * answer. Leaving the screen stops the camera whichever way it is left.
 */
#include "documents/media/ZuDocumentBarcodeScannerViewController.h"

#include "platform/uikit/UINavigationController.h"

void ZuDocumentBarcodeScannerViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  setTitle("Scan");
  scanner_ = std::make_shared<ZuBarcodeScanner>(view());
}

void ZuDocumentBarcodeScannerViewController::viewDidAppear(bool animated) {
  ZuViewController::viewDidAppear(animated);
  // Both callbacks can arrive after the screen has gone, so they hold it weakly and do nothing
  // then.
  std::weak_ptr<ZuDocumentBarcodeScannerViewController> weak =
      std::static_pointer_cast<ZuDocumentBarcodeScannerViewController>(shared_from_this());
  ZuBarcodeScanner::requestCameraPermissionWithSuccess([weak](bool granted) {
    auto self = weak.lock();
    if (!self || !self->scanner_) return;
    if (!granted) {
      self->report(std::nullopt, std::nullopt);
      return self->closeScanner();
    }
    auto failure = self->scanner_->startScanningWithResultBlock([weak](const std::vector<std::string>& codes) {
      auto scanning = weak.lock();
      if (!scanning) return;
      // Stopping comes before reporting, so the scanner is already halted when the host's block
      // runs and the closing animation starts.
      scanning->scanner_->stopScanning();
      scanning->report(codes.front(), std::nullopt);
      scanning->closeScanner();
    });
    if (failure) self->report(std::nullopt, failure);
  });
}

void ZuDocumentBarcodeScannerViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (scanner_) scanner_->stopScanning();
}

void ZuDocumentBarcodeScannerViewController::closeScanner() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ZuDocumentBarcodeScannerViewController::report(const std::optional<std::string>& code,
                                                    const std::optional<NSError>& error) {
  if (didScanBlock_) didScanBlock_(code, error);
}
