#pragma once
// ZuPraskoCrossedTableViewCell: a crossed match of a record list (cell type
// 22): the matched member's picture, name, function and how long ago the
// match was made.
//
//   row->setFolderDocumentObject(match);   // "Sven Mulder", "Designer", "2 days ago"
//
// Main loop only.

#include <memory>

#include "editions/prasko/ZuPraskoMemberTableViewCell.h"

class ZuPraskoCrossedTableViewCell : public ZuPraskoMemberTableViewCell {
 public:
  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
};
