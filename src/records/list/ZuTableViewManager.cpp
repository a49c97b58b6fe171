#include "records/list/ZuTableViewManager.h"

#include <algorithm>
#include <array>

#include "documents/ZuDocument.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObjectCell.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCell.h"
#include "records/list/ZuJovRankingTableViewCell.h"
#include "records/list/ZuRecordTableViewCell.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"

namespace {

// The configurable cell, then the editions' cells: projects (1 to 5),
// timeline and matching (20 to 22), inspections (40 to 42), orders (50),
// measurements (60, 61) and the rally club (70 to 73).
constexpr std::array<std::int32_t, 19> kRecordCellTypes = {0,  1,  2,  3,  4,  5,  20, 21, 22, 40,
                                                           41, 42, 50, 60, 61, 70, 71, 72, 73};

constexpr std::int32_t kRankingCellType = 71;

void prepareNewRecordCell(UITableViewCell& cell) {
  cell.setSelectionStyle(UITableViewCellSelectionStyle::None);
  cell.setBackgroundColor(KemColor::defaultItemBackgroundColor());
}

// The height of the Calvio edition's row for the document's type; 0 where it has none.
CGFloat calvioDocumentRowHeight(const std::shared_ptr<ZuDocument>& document) {
  if (!document || !ZuVapraSettings::isCalvioApp()) return 0;
  const std::string& type = document->documentTypeCode();
  if (type == "Vacancy") return 174;
  if (type == "ContactPerson") return 112;
  if (type == "KnowledgeBase") return 83;
  return 0;
}

// The reused row when it is the edition's row of that type, else a new one
// from the app's services; none where no edition has one.
std::shared_ptr<ZuRecordTableViewCell> editionRow(std::int32_t type, const std::shared_ptr<UITableViewCell>& reused) {
  auto row = std::dynamic_pointer_cast<ZuRecordTableViewCell>(reused);
  if (row && row->cellType() == type) return row;
  auto services = ZuAppServices::installed();
  row = std::dynamic_pointer_cast<ZuRecordTableViewCell>(services ? services->makeRecordRow(type) : nullptr);
  if (!row) return nullptr;
  row->setCellType(type);
  prepareNewRecordCell(*row);
  return row;
}

}  // namespace

bool ZuTableViewManager::isKnownCellType(std::int32_t type) {
  return std::find(kRecordCellTypes.begin(), kRecordCellTypes.end(), type) != kRecordCellTypes.end();
}

std::shared_ptr<UITableViewCell>
ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObjectCellConfig(
    std::int32_t type, UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath,
    const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject,
    const std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig>& cellConfig) {
  if (!isKnownCellType(type)) return nullptr;
  auto reused = tableView.dequeueReusableCellWithIdentifier(identifier);
  if (type == 0) {
    auto cell = std::dynamic_pointer_cast<ZuFolderDocumentObjectDynamicTableViewCell>(reused);
    if (!cell) {
      cell = std::make_shared<ZuFolderDocumentObjectDynamicTableViewCell>(identifier);
      prepareNewRecordCell(*cell);
    }
    // A cell of another list's layout takes this one's.
    if (cellConfig && cell->cellConfig() != cellConfig) cell->setCellConfig(cellConfig);
    cell->setFolderDocumentObject(folderDocumentObject);
    return cell;
  }
  if (type == kRankingCellType) {
    // The ranking row shows its place in the list, so it takes the row too.
    auto cell = std::dynamic_pointer_cast<ZuJovRankingTableViewCell>(reused);
    if (!cell) {
      cell = std::make_shared<ZuJovRankingTableViewCell>(identifier);
      prepareNewRecordCell(*cell);
    }
    cell->setFolderDocumentObjectIndexPath(folderDocumentObject, indexPath);
    return cell;
  }
  if (auto row = editionRow(type, reused)) {
    row->setFolderDocumentObject(folderDocumentObject);
    return row;
  }
  auto cell = std::dynamic_pointer_cast<ZuFolderDocumentObjectCell>(reused);
  if (!cell) {
    cell = std::make_shared<ZuFolderDocumentObjectCell>(std::nullopt, std::nullopt, identifier);
    prepareNewRecordCell(*cell);
  }
  cell->setFolderDocumentObject(folderDocumentObject);
  return cell;
}

std::shared_ptr<UITableViewCell>
ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
    std::int32_t type, UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath,
    const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject) {
  return getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObjectCellConfig(
      type, tableView, identifier, indexPath, folderDocumentObject, nullptr);
}

std::shared_ptr<UITableViewCell> ZuTableViewManager::getTableViewCellWithFolderInfoDocument(
    const std::shared_ptr<ZuFolderInfo>& /*folderInfo*/, const std::shared_ptr<ZuDocument>& document) {
  if (calvioDocumentRowHeight(document) <= 0) return nullptr;
  auto services = ZuAppServices::installed();
  std::shared_ptr<UITableViewCell> cell = services ? services->makeDocumentRow(document) : nullptr;
  // Without the edition's rows (an app without its editions) the plain record row stands in.
  if (!cell) cell = std::make_shared<ZuFolderDocumentObjectCell>(document->documentName(), std::nullopt, std::nullopt);
  prepareNewRecordCell(*cell);
  return cell;
}

CGFloat ZuTableViewManager::getTableViewCellHeightWithFolderInfoDocument(
    const std::shared_ptr<ZuFolderInfo>& /*folderInfo*/, const std::shared_ptr<ZuDocument>& document) {
  return calvioDocumentRowHeight(document);
}
