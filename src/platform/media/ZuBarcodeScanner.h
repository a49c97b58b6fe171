#pragma once
// ZuBarcodeScanner: the camera reading machine-readable codes, with a live
// preview in a view. It asks for the camera (the person's answer is
// ZuDeviceMedia's), scans once started, and hands the codes a test shows
// it (recognise) to its result block.
//
//   auto scanner = std::make_shared<ZuBarcodeScanner>(view);
//   ZuBarcodeScanner::requestCameraPermissionWithSuccess([scanner](bool granted) {
//     if (granted) scanner->startScanningWithResultBlock([](const std::vector<std::string>& codes) { ... });
//   });
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSError.h"

class UIView;

class ZuBarcodeScanner {
 public:
  using ResultBlock = std::function<void(const std::vector<std::string>& codes)>;

  explicit ZuBarcodeScanner(std::weak_ptr<UIView> previewView) : previewView_(std::move(previewView)) {}

  // Calls back on the next pass of the main loop: YES when the camera may
  // be used.
  static void requestCameraPermissionWithSuccess(std::function<void(bool granted)> success);

  // Starts scanning; the failure when the device has no camera.
  std::optional<NSError> startScanningWithResultBlock(ResultBlock block);
  void stopScanning();
  bool isScanning() const { return scanning_; }
  std::shared_ptr<UIView> previewView() const { return previewView_.lock(); }

  // The camera sees these codes: the result block gets them while scanning.
  void recognise(const std::vector<std::string>& codes);

 private:
  std::weak_ptr<UIView> previewView_;
  ResultBlock resultBlock_;
  bool scanning_ = false;
};
