#pragma once
// ZuFolderDocumentObjectsTableViewDrillDown: the screens a tap on a record
// list's row opens: with a nested configuration, the photo pager over the
// tapped section's records (a nested configuration of one photo item) or
// the nested list of the record's children; without, the record's form.
//
//   if (auto next = DrillDown::nestedScreenWithConfigRecordSectionRecordsIndex(nested, *config, record, rows, 2))
//     navigation->pushViewControllerAnimated(next, true);
//
// Main loop only.

#include <cstdint>
#include <memory>
#include <vector>

class UIViewController;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectsTableViewConfig;
class ZuFolderDocumentObjectsTableViewConfigItem;
class ZuOrganisationDocument;

class ZuFolderDocumentObjectsTableViewDrillDown {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;

  // The screen of the nested configuration for the tapped record: the
  // nested configuration starts over, and a nested list gets the drill path
  // one record longer, the record as parent and, for a single item, the
  // records the record embeds.
  static std::shared_ptr<UIViewController> nestedScreenWithConfigRecordSectionRecordsIndex(
      const std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig>& nested,
      const ZuFolderDocumentObjectsTableViewConfig& config, const std::shared_ptr<ZuFolderDocumentObject>& record,
      const Records& sectionRecords, std::int64_t index);
  // The record's form, with its values, its read-only flag, the parent's id
  // and the record's file-sharing id where the item names one.
  static std::shared_ptr<ZuOrganisationDocument> recordFormWithRecordConfigItemParent(
      const ZuFolderDocumentObject& record, const ZuFolderDocumentObjectsTableViewConfigItem& item,
      const std::shared_ptr<ZuFolderDocumentObject>& parent);
};
