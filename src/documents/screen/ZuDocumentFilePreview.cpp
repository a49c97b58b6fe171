/*
 * Shows a local file in the platform's preview and follows it to its end as the delegate.
 * Presenting sets up a new interaction controller, which calls back for the view controller to
 * present from and again when the preview closes.
 */
#include "documents/screen/ZuDocumentFilePreview.h"

#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"

bool ZuDocumentFilePreview::previewFileWithFilePathFileName(const std::string& path, const std::string& fileName) {
  if (host_.expired() || path.empty()) return false;
  const std::string name = fileName.empty() ? "File" : fileName;
  const auto dot = name.rfind('.');
  documents_ = UIDocumentInteractionController::interactionControllerWithURL("file://" + path);
  // Only the last extension goes: "Plan.v2.pdf" becomes "Plan.v2", while ".profile" keeps its
  // name, since cutting at a leading dot would leave nothing.
  documents_->setName(dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
  documents_->setDelegate(weak_from_this());
  return documents_->presentPreviewAnimated(true);
}

std::shared_ptr<UIViewController> ZuDocumentFilePreview::documentInteractionControllerViewControllerForPreview(
    UIDocumentInteractionController& /*controller*/) {
  auto host = host_.lock();
  if (!host) return nullptr;
  viewingDocument_ = true;
  if (auto navigation = host->navigationController()) return navigation;
  return host;
}

void ZuDocumentFilePreview::documentInteractionControllerDidEndPreview(UIDocumentInteractionController& controller) {
  controller.setDelegate({});
  viewingDocument_ = false;
  if (!endsInPortrait_) return;
  UIDevice::setOrientation(1);
  // Comes last because this may free the very controller the parameter refers to.
  documents_.reset();
}
