#pragma once
// ZuDocumentFilePreview: the document screen's preview of local files. It
// holds the platform's preview of the file shown last (`documents`), is its
// delegate, presents it from the host's navigation controller (the host
// itself without one) and knows whether a preview is on screen.
//
//   auto preview = std::make_shared<ZuDocumentFilePreview>(host);
//   preview->previewFileWithFilePathFileName("/home/Documents/3__Plan.pdf", "Plan.pdf");   // titled "Plan"
//
// The file browsers' preview (`endsInPortrait`) may turn the device: when it
// ends the device is turned back to portrait and the preview let go.
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/uikit/UIDocumentInteractionController.h"

class UIViewController;

class ZuDocumentFilePreview : public UIDocumentInteractionControllerDelegate,
                              public std::enable_shared_from_this<ZuDocumentFilePreview> {
 public:
  explicit ZuDocumentFilePreview(std::weak_ptr<UIViewController> host, bool endsInPortrait = false)
      : host_(std::move(host)), endsInPortrait_(endsInPortrait) {}

  // Presents the file under its name without extension ("File" for an
  // empty name). NO, showing nothing, without a host or a path.
  bool previewFileWithFilePathFileName(const std::string& path, const std::string& fileName);
  // YES from the preview's start until its end.
  bool viewingDocument() const { return viewingDocument_; }
  // The preview of the file shown last, until the next one (until it ends
  // when it ends in portrait).
  const std::shared_ptr<UIDocumentInteractionController>& documents() const { return documents_; }

  std::shared_ptr<UIViewController> documentInteractionControllerViewControllerForPreview(
      UIDocumentInteractionController& controller) override;
  void documentInteractionControllerDidEndPreview(UIDocumentInteractionController& controller) override;

 private:
  std::weak_ptr<UIViewController> host_;
  std::shared_ptr<UIDocumentInteractionController> documents_;
  bool viewingDocument_ = false;
  bool endsInPortrait_ = false;
};
