#pragma once
// ZuDocumentListDocumentView: the fixed-layout row of one document in a
// document list: an image by the list's image format, the title with its
// "$InsertProperty" commands filled from a record, the description (the
// first list text of the document), a dot while the document is unread and
// a small coloured label with the document type's label text. It draws what
// it is given once; a list shows a change by a new row.
//
//   auto row = std::make_shared<ZuDocumentListDocumentView>(CGRect{0, 0, 320, 90}, folderDocumentId, nullptr,
//       record, store, 1, true, 2, false);
//
// Image formats: 0 none (a given image is dropped), 1 a rectangle, 2 a
// square and 3 a circle, each with its own default image; any other draws
// an image view of zero size.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIView.h"

class ZuDocument;
class ZuDocumentManager;
class ZuFolderDocumentObject;

class ZuDocumentListDocumentView : public UIView {
 public:
  // A row of a document: the given one, else the store's copy of the folder
  // document, else the one the store loads (the row stays empty until then,
  // and for good when the load fails). The record fills the title commands.
  ZuDocumentListDocumentView(CGRect frame, const std::string& folderDocumentId, std::shared_ptr<ZuDocument> document,
                             std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject,
                             std::shared_ptr<ZuDocumentManager> documentManager, std::int32_t imageFormat,
                             bool showUnreadIndicator, std::int32_t titleNumberOfLines, bool titleVerticalAlignTop);
  // A row from ready values: the title as given; no image gives the
  // format's default.
  ZuDocumentListDocumentView(CGRect frame, std::shared_ptr<UIImage> image,
                             std::optional<std::chrono::system_clock::time_point> publishDate, std::string title,
                             std::string description, bool itemRead, std::string itemLabelCode = "",
                             std::string itemLabelColor = "", std::int32_t imageFormat = 1);

  // The text of the document's first list text element; "" without one.
  std::string getDescription() const;

  // A small spinner at the right, made on first use.
  void showLoadingIndicator();
  void hideLoadingIndicator();

  const std::shared_ptr<ZuDocument>& document() const { return document_; }

 private:
  void fillFromDocument();
  void updateView();
  // The picture of the document's list topics, loaded into the image view
  // over the placeholder.
  void loadListImage(const char* placeholderImageName);

  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject_;
  CGRect frame_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UIImage> image_;
  std::optional<std::chrono::system_clock::time_point> publishDate_;
  std::string title_;
  std::string description_;
  bool showUnreadIndicator_ = true;
  bool itemRead_ = true;
  std::string labelCode_;
  std::string labelColor_;
  std::int32_t imageFormat_ = 1;
  std::int32_t titleNumberOfLines_ = 2;
  bool titleVerticalAlignTop_ = false;
  std::shared_ptr<UIActivityIndicatorView> activityIndicatorView_;
  std::shared_ptr<bool> aliveToken_ = std::make_shared<bool>(true);
};
