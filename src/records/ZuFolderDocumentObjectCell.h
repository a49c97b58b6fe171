#pragma once
// ZuFolderDocumentObjectCell: a record's row: a title over a description.
//
//   auto cell = std::make_shared<ZuFolderDocumentObjectCell>("Broken window", "Main office", "cell");
//   cell->setCellTitle("Wet floor");

#include <optional>
#include <string>

#include "platform/uikit/UITableViewCell.h"

class ZuFolderDocumentObjectCell : public UITableViewCell {
 public:
  ZuFolderDocumentObjectCell(const std::optional<std::string>& title, const std::optional<std::string>& description,
                             std::optional<std::string> reuseIdentifier);

  void setCellTitle(const std::optional<std::string>& title);
  void setCellDescription(const std::optional<std::string>& description);
};
