#pragma once
// ZuDocumentBarcodeScannerViewController: the screen that reads one code
// with the camera for a text input, titled "Scan". Once shown it asks for
// the camera; refused, it reports neither code nor error and closes; a
// scanner that cannot start reports its error and stays; the first code
// seen is reported and the screen closes.
//
//   auto scanner = std::make_shared<ZuDocumentBarcodeScannerViewController>(
//       [](const std::optional<std::string>& code, const std::optional<NSError>& error) { ... });
//   navigationController->pushViewControllerAnimated(scanner, true);
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSError.h"
#include "platform/media/ZuBarcodeScanner.h"
#include "ui/ZuViewController.h"

class ZuDocumentBarcodeScannerViewController : public ZuViewController {
 public:
  using DidScanBlock = std::function<void(const std::optional<std::string>& code, const std::optional<NSError>& error)>;

  explicit ZuDocumentBarcodeScannerViewController(DidScanBlock didScanBlock) : didScanBlock_(std::move(didScanBlock)) {}

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void closeScanner();

  const std::shared_ptr<ZuBarcodeScanner>& scanner() const { return scanner_; }

 private:
  void report(const std::optional<std::string>& code, const std::optional<NSError>& error);

  DidScanBlock didScanBlock_;
  std::shared_ptr<ZuBarcodeScanner> scanner_;
};
