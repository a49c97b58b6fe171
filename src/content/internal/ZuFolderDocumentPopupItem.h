#pragma once
// ZuFolderDocumentPopupItem: a folder document as a row of the list popup,
// shown by its document name.

#include <memory>
#include <string>
#include <utility>

#include "content/ZuFolderDocument.h"
#include "ui/ZuTableViewPopup.h"

class ZuFolderDocumentPopupItem : public ZuTableViewPopup::Item {
 public:
  explicit ZuFolderDocumentPopupItem(std::shared_ptr<ZuFolderDocument> folderDocument)
      : folderDocument_(std::move(folderDocument)) {}

  std::string documentName() const override { return folderDocument_->documentName(); }
  const std::shared_ptr<ZuFolderDocument>& folderDocument() const { return folderDocument_; }

 private:
  std::shared_ptr<ZuFolderDocument> folderDocument_;
};
