#pragma once
// ZuDocumentPickerViewController: the system document picker with its
// selection callback attached, so that a file input need not be its
// delegate. A pick hands the callback the first chosen file's path (further
// ones are ignored, an empty pick hands nothing), as does older systems'
// one-file report; a cancel calls nothing.
//
//   auto picker = ZuDocumentPickerViewController::initWithDocumentTypesInModeOnDocumentSelected(
//       {"public.content"}, UIDocumentPickerMode::Import, [](const std::string& path) { ... });
//   host->presentViewControllerAnimatedCompletion(picker, true, nullptr);
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIDocumentPickerViewController.h"

class ZuDocumentPickerViewController : public UIDocumentPickerViewController, public UIDocumentPickerDelegate {
 public:
  using OnDocumentSelected = std::function<void(const std::string& path)>;

  // The picker, its own delegate.
  static std::shared_ptr<ZuDocumentPickerViewController> initWithDocumentTypesInModeOnDocumentSelected(
      std::vector<std::string> documentTypes, UIDocumentPickerMode mode, OnDocumentSelected onDocumentSelected);
  ZuDocumentPickerViewController(std::vector<std::string> documentTypes, UIDocumentPickerMode mode,
                                 OnDocumentSelected onDocumentSelected)
      : UIDocumentPickerViewController(std::move(documentTypes), mode),
        onDocumentSelected_(std::move(onDocumentSelected)) {}

  void documentPickerDidPickDocumentsAtURLs(UIDocumentPickerViewController& picker,
                                            const std::vector<std::string>& paths) override;
  void documentPickerDidPickDocumentAtURL(UIDocumentPickerViewController& picker, const std::string& path) override;

 private:
  OnDocumentSelected onDocumentSelected_;
};
