#pragma once
// ZuTableViewManager: the cell factory of record lists: turns a list's cell
// type number into a table cell for one record. The numbers are those of
// the configurable cell (0, ZuFolderDocumentObjectDynamicTableViewCell) and
// of the editions' row cells; until those cells exist, each edition number
// shows the plain record cell (ZuFolderDocumentObjectCell) with the record's
// first two texts. Any other number gives no cell, and the list shows a
// plain "DefaultCell".
//
//   auto cell = ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObjectCellConfig(
//       0, *tableView, "TableViewCellIdentifier", indexPath, record, item->cellConfig);

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/NSIndexPath.h"

class UITableView;
class UITableViewCell;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectDynamicTableViewCellConfig;

class ZuTableViewManager {
 public:
  ZuTableViewManager() = delete;

  // Whether the number names a cell.
  static bool isKnownCellType(std::int32_t type);
  // A reused cell of the identifier, else a new one without selection
  // style on the item background, which for type 0 takes the configuration
  // (a reused cell keeps the one it was made with); the record handed to it
  // either way. None for an unknown type.
  static std::shared_ptr<UITableViewCell>
  getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObjectCellConfig(
      std::int32_t type, UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath,
      const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject,
      const std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig>& cellConfig);
  // The same without a configuration.
  static std::shared_ptr<UITableViewCell> getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
      std::int32_t type, UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath,
      const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject);
};
