#pragma once
// ZuDocumentListFolderView: the fixed-layout row of a folder in a document
// list or on the folder-files screen: an image by the list's image format,
// the title and description, the unread count as a badge, an optional help
// button that opens the folder's header document, and a disclosure arrow.
// It draws what it is given once; a list shows a change by a new row.
//
//   auto row = std::make_shared<ZuDocumentListFolderView>(CGRect{0, 0, 320, 80}, nullptr, 2, "News",
//       "What happens", 12, 3, false, true, headerDocumentId);
//   row->setOnShowHelpDocument([](const std::string& id) { open(id); });
//
// Image formats: 0 none (a given image is dropped), 1 a rectangle
// ("IconFolder" by default), 2 a square and 3 a circle
// ("folder-list-icon-square"); any other draws no image.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

class ZuDocumentListFolderView : public UIView {
 public:
  using OnShowHelpDocument = std::function<void(const std::string& folderHeaderDocumentId)>;

  // A folder of a document list, or of the folder-files screen with
  // `fileView`. The document count does not change the row.
  ZuDocumentListFolderView(CGRect frame, std::shared_ptr<UIImage> image, std::int32_t imageFormat,
                           const std::string& title, const std::string& description, std::int32_t documentCount,
                           std::int32_t unreadCount, bool fileView, bool showHeaderDocumentAsHelp,
                           const std::optional<std::string>& folderHeaderDocumentId);
  // A folder of the folder-files screen: a rectangle image, no badge and no
  // help. The file count does not change the row.
  ZuDocumentListFolderView(CGRect frame, std::shared_ptr<UIImage> image, const std::string& title,
                           const std::string& description, std::int32_t fileCount);

  const OnShowHelpDocument& onShowHelpDocument() const { return onShowHelpDocument_; }
  void setOnShowHelpDocument(OnShowHelpDocument block) { onShowHelpDocument_ = std::move(block); }

  // The help button; none without one.
  const std::shared_ptr<UIButton>& helpButton() const { return helpButton_; }

  // Attaches the help button's action, which needs the row's own pointer.
  void didMoveToSuperview() override;

 private:
  void showHelpDocument();

  OnShowHelpDocument onShowHelpDocument_;
  std::string folderHeaderDocumentId_;
  std::shared_ptr<UIButton> helpButton_;
  bool actionAttached_ = false;
};
