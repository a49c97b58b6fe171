#pragma once
// ZuFolderDocumentObjectCell: a record's row: a title over a description of
// at most two lines, 15 points in from the cell's edges. Each label is made
// with its first text, as wide as the cell is then; an accessory narrows
// both to leave it room.
//
//   auto cell = std::make_shared<ZuFolderDocumentObjectCell>("Broken window", "Main office", "cell");
//   cell->setCellTitle("Wet floor");
//   cell->setAccessoryView(spinner);      // the labels end before it

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITableViewCell.h"

class UILabel;
class ZuFolderDocumentObject;

class ZuFolderDocumentObjectCell : public UITableViewCell {
 public:
  ZuFolderDocumentObjectCell(const std::optional<std::string>& title, const std::optional<std::string>& description,
                             std::optional<std::string> reuseIdentifier);

  const std::optional<std::string>& cellTitle() const { return cellTitle_; }
  void setCellTitle(const std::optional<std::string>& title);
  const std::optional<std::string>& cellDescription() const { return cellDescription_; }
  void setCellDescription(const std::optional<std::string>& description);
  void setAccessoryView(std::shared_ptr<UIView> view) override;
  // The record's first two values with a text as title and description.
  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record);
  // Room for the title and one line of description, more for a second line.
  CGSize systemLayoutSizeFittingSize(CGSize targetSize) override;

  // Empty until their first text.
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UILabel>& descriptionLabel() const { return descriptionLabel_; }

 private:
  // The cell's width less the insets on both sides.
  CGFloat labelWidth() const;

  std::optional<std::string> cellTitle_;
  std::optional<std::string> cellDescription_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> descriptionLabel_;
};
