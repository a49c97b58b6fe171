/*
 * Builds cells, tiles and row heights from its arguments, the app settings and the bundle's info
 * dictionary, and keeps no state between calls. A folder's cell and its height both ask the
 * settings about the same list type code, and a document's tile and its row height both read the
 * same title line key, so the two halves of each pair have to change together. A document row
 * takes two steps: the reusable cell is fetched and cleared first, then a new tile goes into its
 * content view.
 */
#include "organisations/news/ZuOrganisationNewsRows.h"

#include <optional>
#include <string_view>
#include <vector>

#include "app/content/ZuFolderCell.h"
#include "content/ZuFolderInfo.h"
#include "documents/ZuDocument.h"
#include "documents/lists/ZuDocumentListDocumentView.h"
#include "documents/lists/ZuDocumentListFolderTableViewCell.h"
#include "organisations/ZuDocumentAdvertisementListView.h"
#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITableView.h"
#include "settings/ZuVapraSettings.h"

// A key that is present decides by its own value, even where `absent` is true.
bool ZuOrganisationNewsRows::bundleFlag(std::string_view key, bool absent) {
  auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
  return value ? ZuVapraSettings::boolValueOf(*value) : absent;
}

// A real number is cut towards zero, so 2.9 gives 2. A text is read up to its first character that
// is no digit, so "3 lines" gives 3.
std::optional<std::int64_t> ZuOrganisationNewsRows::bundleInteger(std::string_view key) {
  auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
  if (!value) return std::nullopt;
  if (const auto* number = value->getIf<std::int64_t>()) return *number;
  if (const auto* real = value->getIf<double>()) return static_cast<std::int64_t>(*real);
  if (const auto* text = value->getIf<std::string>()) {
    try {
      return std::stoll(*text);
    } catch (const std::exception&) {
      // stoll throws for a text that does not begin with a number and for one beyond 64 bits; both
      // count as no value, and the callers fall back on their defaults.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::shared_ptr<UITableViewCell> ZuOrganisationNewsRows::tagStripCell(const std::shared_ptr<UIView>& strip) {
  auto cell = std::make_shared<UITableViewCell>();
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  cell->setBackgroundColor(UIColor::clearColor());
  if (strip) cell->contentView()->addSubview(strip);
  return cell;
}

std::shared_ptr<UITableViewCell> ZuOrganisationNewsRows::folderCell(
    UITableView& table, const ZuFolderInfo& folder, const std::string& listTypeCode, std::int32_t imageFormat,
    std::function<void(const std::string&)> onShowHelpDocument) {
  if (ZuVapraSettings::getFolderTableViewCellTypeWithFolderTypeCode(listTypeCode) == 1) {
    auto cell = std::make_shared<ZuDocumentListFolderTableViewCell>();
    cell->setFolderInfo(folder);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<ZuFolderCell>(table.dequeueReusableCellWithIdentifier("FolderCell"));
  if (!cell) cell = std::make_shared<ZuFolderCell>();
  // The mark-all-read setting of the list's type decides whether an unread count shows; without it
  // the cell gets 0. The header-as-help setting below goes by the folder's own type instead.
  const bool counts = ZuVapraSettings::shouldShowMarkAllReadButtonWithFolderTypeCode(listTypeCode);
  cell->setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
      nullptr, imageFormat, folder.folderName, "", folder.folderDocumentAggregatedCount,
      counts ? folder.aggregatedUnreadDocumentCount() : 0,
      ZuVapraSettings::shouldShowHeaderDocumentAsHelpWithFolderTypeCode(folder.folderTypeCode),
      folder.folderHeaderDocumentId);
  // Set on every call, since a dequeued cell may still hold the callback of the row it served
  // before.
  cell->setOnShowHelpDocument(std::move(onShowHelpDocument));
  return cell;
}

// Has to make the same choice as folderCell, or a cell would stand in a row of the other kind's
// height.
CGFloat ZuOrganisationNewsRows::folderRowHeight(const std::string& listTypeCode) {
  return ZuVapraSettings::getFolderTableViewCellTypeWithFolderTypeCode(listTypeCode) == 1
             ? ZuDocumentListFolderTableViewCell::defaultHeight()
             : kFolderRowHeight;
}

std::shared_ptr<UITableViewCell> ZuOrganisationNewsRows::reusedDocumentCell(UITableView& table) {
  auto cell = table.dequeueReusableCellWithIdentifier("cell");
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColor::whiteColor());
  }
  // Walks a copy of the subviews, because each removal changes the content view's own list. A
  // further kind of row view has to be named here too, or it would pile up in reused cells.
  for (const auto& old : std::vector<std::shared_ptr<UIView>>(cell->contentView()->subviews())) {
    if (std::dynamic_pointer_cast<ZuDocumentAdvertisementListView>(old) ||
        std::dynamic_pointer_cast<ZuDocumentListDocumentView>(old)) {
      old->removeFromSuperview();
    }
  }
  return cell;
}

std::shared_ptr<ZuDocumentListDocumentView> ZuOrganisationNewsRows::documentTile(
    CGFloat width, const std::shared_ptr<ZuDocument>& document, const std::shared_ptr<ZuDocumentManager>& store,
    std::int32_t imageFormat) {
  return std::make_shared<ZuDocumentListDocumentView>(
      CGRect{0, 0, width, kDocumentRowHeight}, document->folderDocumentId(), document, nullptr, store, imageFormat,
      bundleFlag("ContentNewVersionIndicator", true), static_cast<std::int32_t>(bundleInteger("ContentTitleNumberOfLines").value_or(2)),
      bundleFlag("ContentTitleAlignmentTop", false));
}

// Without the key, or with 0, the row is 90 high; 3 lines give 90 + 5 * 3 = 105.
CGFloat ZuOrganisationNewsRows::documentRowHeight() {
  const auto lines = bundleInteger("ContentTitleNumberOfLines");
  if (lines && *lines != 0) return kDocumentRowHeight + 5 * static_cast<CGFloat>(*lines);
  return kDocumentRowHeight;
}
