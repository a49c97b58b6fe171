#include "records/ZuFolderDocumentObjectCell.h"

#include <utility>

#include "platform/uikit/UILabel.h"

ZuFolderDocumentObjectCell::ZuFolderDocumentObjectCell(const std::optional<std::string>& title,
                                                       const std::optional<std::string>& description,
                                                       std::optional<std::string> reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Subtitle, std::move(reuseIdentifier)) {
  detailTextLabel()->setNumberOfLines(2);
  setCellTitle(title);
  setCellDescription(description);
}

void ZuFolderDocumentObjectCell::setCellTitle(const std::optional<std::string>& title) {
  textLabel()->setText(title.value_or(""));
}

void ZuFolderDocumentObjectCell::setCellDescription(const std::optional<std::string>& description) {
  detailTextLabel()->setText(description.value_or(""));
}
