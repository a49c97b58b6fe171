#pragma once
// ZuTableViewManager: the cell factory of record lists: turns a list's cell
// type number into a table cell for one record. The numbers are those of
// the configurable cell (0, ZuFolderDocumentObjectDynamicTableViewCell) and
// of the editions' row cells, which the app's services make
// (ZuAppServices::makeRecordRow); where an edition number has no row, it
// shows the plain record cell (ZuFolderDocumentObjectCell) with the record's
// first two texts. Any other number gives no cell, and the list shows a
// plain "DefaultCell". The Calvio edition also has rows of its own for
// three types of document in a folder's content overview, which the app's
// services make (ZuAppServices::makeDocumentRow); without them each shows
// the plain record cell with the document's name, at the edition row's
// height.
//
//   auto cell = ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObjectCellConfig(
//       0, *tableView, "TableViewCellIdentifier", indexPath, record, item->cellConfig);

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/NSIndexPath.h"

class UITableView;
class UITableViewCell;
class ZuDocument;
class ZuFolderInfo;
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

  // The edition's own row for a document of a folder (which it does not
  // read), made fresh for every call: in the Calvio edition for vacancies,
  // contact persons and knowledge-base articles; none otherwise.
  static std::shared_ptr<UITableViewCell> getTableViewCellWithFolderInfoDocument(
      const std::shared_ptr<ZuFolderInfo>& folderInfo, const std::shared_ptr<ZuDocument>& document);
  // That row's height; 0 where there is no such row.
  static CGFloat getTableViewCellHeightWithFolderInfoDocument(const std::shared_ptr<ZuFolderInfo>& folderInfo,
                                                             const std::shared_ptr<ZuDocument>& document);
};
