#pragma once
// ZuFolderCell: the row that shows one folder in a folder list: a picture in
// the folder type's list image format, the name, a two-line description, the
// unread count as a badge, a disclosure arrow and, for help folders, a help
// button that opens the header document, or else the header document's list
// text as the description. Laid out in code on every fill.
//
//   auto cell = std::make_shared<ZuFolderCell>();
//   cell->setOnShowHelpDocument([](const std::string& folderDocumentId) { open(folderDocumentId); });
//   cell->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
//       nullptr, 2, "News", "", 3, 1, true, "{D1}");
//
// Without the help flag the cell shows the header document's cached copy at
// once and asks the composition root's document store for its version, and
// for the document when the copy is missing or older; it is held weakly
// meanwhile, and an answer for an earlier fill is dropped. Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

class ZuDocument;

class ZuFolderCell : public UITableViewCell {
 public:
  using OnShowHelpDocument = std::function<void(const std::string& folderDocumentId)>;

  // Default style, reuse identifier "FolderCell", no selection style, no
  // accessory, white background, no separator inset.
  ZuFolderCell();

  // Rebuilds the content view. `imageFormat`: 0 none, 1 wide, 2 square, 3
  // circular; any other keeps the previous picture area. The document count
  // is not shown; a badge shows an unread count above 0.
  void setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
      std::shared_ptr<UIImage> image, std::int32_t imageFormat, const std::string& title,
      const std::string& description, std::int32_t documentCount, std::int32_t unreadCount,
      bool showHeaderDocumentAsHelp, const std::optional<std::string>& folderHeaderDocumentId);

  // The first "List" topic's texts become the description (a later one
  // wins) and its pictures the folder picture, filling the picture area,
  // once downloaded (the document store downloads them at twice the area's
  // size); nothing happens for none.
  void updateViewWithHeaderDocument(const std::shared_ptr<ZuDocument>& document);

  const std::shared_ptr<UIImageView>& folderImageImageView() const { return folderImageImageView_; }
  const std::shared_ptr<UILabel>& folderTitleLabel() const { return folderTitleLabel_; }
  const std::shared_ptr<UILabel>& folderDescriptionLabel() const { return folderDescriptionLabel_; }
  CGRect imageFrame() const { return imageFrame_; }
  void setOnShowHelpDocument(OnShowHelpDocument onShowHelpDocument) { onShowHelpDocument_ = std::move(onShowHelpDocument); }

 private:
  void showHelpDocument();
  void showHeaderDocumentWithFolderDocumentId(const std::string& folderDocumentId);
  // Shows the stored picture of the element now, then asks the store to
  // download a missing or older one and shows that when it came.
  void showListImageWithDocumentElementId(const std::shared_ptr<ZuDocument>& document, const std::string& elementId);
  // Nothing while the store has no picture of the element.
  void showStoredListImageWithDocumentElementId(const std::string& elementId);

  std::shared_ptr<UIImageView> folderImageImageView_;
  std::shared_ptr<UILabel> folderTitleLabel_;
  std::shared_ptr<UILabel> folderDescriptionLabel_;
  CGRect imageFrame_ = CGRectZero;
  std::string helpDocumentId_;
  // The header document of the last fill shown in the cell; "" for none.
  std::string headerDocumentId_;
  OnShowHelpDocument onShowHelpDocument_;
};
