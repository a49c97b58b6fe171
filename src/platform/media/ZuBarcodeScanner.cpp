/*
 * Gates codes on their way to one result block: they pass only between a successful start and the
 * stop.
 */
#include "platform/media/ZuBarcodeScanner.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/ZuDeviceMedia.h"

void ZuBarcodeScanner::requestCameraPermissionWithSuccess(std::function<void(bool granted)> success) {
  const bool granted = ZuDeviceMedia::shared()->cameraAuthorizationStatus() == ZuDeviceMedia::AuthorizationStatus::Authorized;
  // The status is read at the call, so a change before the loop passes does not alter the answer.
  NSRunLoop::mainRunLoop()->postTask([success = std::move(success), granted] { success(granted); });
}

std::optional<NSError> ZuBarcodeScanner::startScanningWithResultBlock(ResultBlock block) {
  if (!ZuDeviceMedia::shared()->hasCamera()) return NSError("ZuBarcodeScanner", 1, "The device has no camera.");
  resultBlock_ = std::move(block);
  scanning_ = true;
  return std::nullopt;
}

void ZuBarcodeScanner::stopScanning() {
  scanning_ = false;
  resultBlock_ = nullptr;
}

void ZuBarcodeScanner::recognise(const std::vector<std::string>& codes) {
  if (!scanning_ || codes.empty() || !resultBlock_) return;
  // A copy, because the block may call stopScanning(), which clears resultBlock_ while it runs.
  auto block = resultBlock_;
  block(codes);
}
