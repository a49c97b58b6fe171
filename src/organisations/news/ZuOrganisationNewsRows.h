#pragma once
// ZuOrganisationNewsRows: the rows the content overview shows, made from
// what the screen hands over: the strip of selected tags, a folder in the
// cell the folder type asks for, and a document's tile in a reusable cell,
// with their heights. The bundle's content keys ("ContentTitleNumberOfLines",
// "ContentNewVersionIndicator", "ContentTitleAlignmentTop") shape the tiles.
//
//   auto cell = ZuOrganisationNewsRows::reusedDocumentCell(table);
//   cell->contentView()->addSubview(ZuOrganisationNewsRows::documentTile(width, document, store, 2));
//
// Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/uikit/CGGeometry.h"

class UITableView;
class UITableViewCell;
class UIView;
class ZuDocument;
class ZuDocumentListDocumentView;
class ZuDocumentManager;
class ZuFolderInfo;

class ZuOrganisationNewsRows {
 public:
  static constexpr CGFloat kDocumentRowHeight = 90;
  static constexpr CGFloat kFolderRowHeight = 80;

  ZuOrganisationNewsRows() = delete;

  // The row that holds the strip of selected tags (none: an empty row).
  static std::shared_ptr<UITableViewCell> tagStripCell(const std::shared_ptr<UIView>& strip);
  // A folder's row in the cell of the listed folders' type (`listTypeCode`),
  // whose help button hands on the folder's header document id.
  static std::shared_ptr<UITableViewCell> folderCell(UITableView& table, const ZuFolderInfo& folder,
                                                     const std::string& listTypeCode, std::int32_t imageFormat,
                                                     std::function<void(const std::string&)> onShowHelpDocument);
  static CGFloat folderRowHeight(const std::string& listTypeCode);
  // The table's reusable document cell, emptied of what its last document
  // put there.
  static std::shared_ptr<UITableViewCell> reusedDocumentCell(UITableView& table);
  static std::shared_ptr<ZuDocumentListDocumentView> documentTile(CGFloat width,
                                                                  const std::shared_ptr<ZuDocument>& document,
                                                                  const std::shared_ptr<ZuDocumentManager>& store,
                                                                  std::int32_t imageFormat);
  // A document tile's row: taller by 5 points a configured title line.
  static CGFloat documentRowHeight();

  // The bundle's value of a content key: a flag (`absent` without one), an
  // integer (from a number or a text of one).
  static bool bundleFlag(std::string_view key, bool absent);
  static std::optional<std::int64_t> bundleInteger(std::string_view key);
};
